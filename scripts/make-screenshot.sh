#!/usr/bin/env bash
# Makes docs/screenshot.png from the program as it is now: docs/screenshot.md
# opened in a window filling a private 1280x800 screen, once the preview,
# the colours, the spelling and the counts are in. `make screenshot` runs it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/nodrel"
out="$root/docs/screenshot.png"

if [ -z "${NODREL_ON_SCREEN:-}" ]; then
    exec env NODREL_ON_SCREEN=1 NODREL_SCREEN=1280x800 "$root/scripts/on-test-screen.sh" "$0" "$@"
fi

cd "$root/docs"
"$program" screenshot.md &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
xdotool search --sync --name "^screenshot.md - Nodrel$" >/dev/null
# The preview, the spelling and the counts come after the first paint.
sleep 4
import -window root "$out"
echo "screenshot: wrote $out"
