#!/usr/bin/env bash
# Renders the bundled images under resources/images/ from their SVG sources in
# resources/images/src/. The output is reproducible: metadata and time stamps
# are stripped, so running it again on unchanged sources gives the same bytes.
#
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/resources/images/src"
out="$root/resources/images"

for tool in rsvg-convert convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make-images: '$tool' not found (install librsvg2-bin and imagemagick)" >&2
        exit 1
    fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Rasterises src/<name>.svg at <size> x <size> into $tmp/<name>.png.
render() {
    local name=$1 size=$2
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$tmp/$name.png" "$src/$name.svg"
}

# Writes an 8-bit RGBA PNG without text chunks or time stamps.
write_png() {
    local in=$1 outfile=$2
    convert "$in" -strip -define png:exclude-chunks=date,time PNG32:"$outfile"
}

# Title bar buttons, light glyphs for the dark title bar.
for name in close max normal mini setup; do
    render "$name" 24
    write_png "$tmp/$name.png" "$out/$name.png"
done

# Dialog close mark, message box icon and About picture.
render close_dialog 14
write_png "$tmp/close_dialog.png" "$out/close_dialog.png"
render page_process 64
write_png "$tmp/page_process.png" "$out/page_process.png"
render about_icon 200
write_png "$tmp/about_icon.png" "$out/about_icon.png"

# Title bar logo: a Windows icon file with a single 16 x 16 image.
render logo_m_t 16
convert "$tmp/logo_m_t.png" -strip -define png:exclude-chunks=date,time ICO:"$out/logo_m_t.ico"

# Application icon for the window and the desktop's hicolor theme, one PNG
# per size a desktop asks for; the SVG itself serves the other sizes.
mkdir -p "$out/icons"
for size in 16 22 24 32 48 64 128 256; do
    render logo_m_t "$size"
    write_png "$tmp/logo_m_t.png" "$out/icons/$size.png"
done

# Window background strip: 1 x 100, the title bar colour.
convert -size 1x100 xc:'#2f373d' -strip -define png:exclude-chunks=date,time \
    PNG24:"$out/title_bg.png"

echo "make-images: images written to $out"
