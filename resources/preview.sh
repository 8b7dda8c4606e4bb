#!/bin/sh
# Renders every picture of the window to PNG, at its real size and enlarged
# eight times (pixel for pixel), into one contact sheet per kind.
#   resources/preview.sh [output folder]      (default: /tmp/zapfel-preview)
# Needs ImageMagick's convert; uses rsvg-convert for the drawing when present.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-/tmp/zapfel-preview}
mkdir -p "$out"

# ImageMagick's own SVG renderer fills shapes about one pixel too wide, so it draws
# at eight times the density and the real size is averaged down from that.
render() { # svg png-real png-x8
    if command -v rsvg-convert >/dev/null 2>&1; then
        rsvg-convert -b none -o "$2" "$1"
        convert "$2" -filter point -resize 800% "$3"
    else
        convert -background none -density 768 "$1" "$3"
        convert "$3" -filter box -resize 12.5% "$2"
    fi
}

for f in "$here"/*.svg; do
    n=$(basename "$f" .svg)
    render "$f" "$out/$n.png" "$out/${n}_x8.png"
done

# contact sheets on the window's button-face grey
sheet() { # name files...
    name=$1; shift
    convert -background '#d4d0c8' "$@" -bordercolor '#d4d0c8' -border 4 +append -border 4 "$out/$name"
}
cd "$out"
sheet glyphs.png glyph_*[a-z].png
sheet glyphs_x8.png glyph_*_x8.png
sheet pictures.png zapfel.png image1_cyclist.png image2_chainring.png image3_sprocket.png image4_sprocket_small.png
sheet pictures_x8.png zapfel_x8.png image2_chainring_x8.png image3_sprocket_x8.png image4_sprocket_small_x8.png
convert image1_cyclist.png -filter point -resize 400% -background '#d4d0c8' -flatten cyclist_x4.png
convert image1_cyclist_x8.png -background '#d4d0c8' -flatten cyclist_x8.png
echo "written to $out"
