#!/usr/bin/env bash
# Runs the test suite on a private Xvfb screen; extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/scripts/on-test-screen.sh" ctest --test-dir "$root/build" --output-on-failure "$@"
