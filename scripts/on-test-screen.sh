#!/usr/bin/env bash
# Runs a command on a private Xvfb screen of 1920x1080 (or NODREL_SCREEN), with runtime, data and
# settings folders of its own that go when it ends: the tests and the
# benchmark leave nothing in the user's data or configuration.
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

export XDG_RUNTIME_DIR="$runtime"
# Recovery files of the programs run stay out of the user's data.
export XDG_DATA_HOME="$runtime/data"
# So do their settings: every run starts without any.
export XDG_CONFIG_HOME="$runtime/config"
export QT_QPA_PLATFORM=xcb
export QT_XCB_GL_INTEGRATION=none
export QT_LOGGING_RULES="qt.qpa.xcb.warning=false"

# -noreset: by default the server resets whenever its last client leaves,
# and a program started at that moment cannot connect.
xvfb-run -a -s "-screen 0 ${NODREL_SCREEN:-1920x1080}x24 -nolisten tcp -noreset" "$@"
