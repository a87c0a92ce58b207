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
export QT_QPA_PLATFORM=xcb
export QT_XCB_GL_INTEGRATION=none
# The preview logs every rendered page; the tests would drown in it.
export QT_LOGGING_RULES="qt.qpa.xcb.warning=false;nodrel.preview.debug=false"

xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --test-dir "$root/build" --output-on-failure "$@"
