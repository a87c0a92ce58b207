#!/usr/bin/env bash
# Runs the test suite on a private Xvfb screen of 1920x1080; extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

export XDG_RUNTIME_DIR="$runtime"
# Recovery files of the programs under test stay out of the user's data.
export XDG_DATA_HOME="$runtime/data"
# So do their settings: every run starts without any.
export XDG_CONFIG_HOME="$runtime/config"
export QT_QPA_PLATFORM=xcb
export QT_XCB_GL_INTEGRATION=none
export QT_LOGGING_RULES="qt.qpa.xcb.warning=false"

# -noreset: by default the server resets whenever its last client leaves,
# and a program the tests start at that moment cannot connect.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
    ctest --test-dir "$root/build" --output-on-failure "$@"
