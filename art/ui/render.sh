#!/usr/bin/env bash
# Renders the interface pictures (icons, the logo) from the SVG sources beside this script into
# assets/ui/. Needs rsvg-convert (Debian's librsvg2-bin) and the Comfortaa font (fonts-comfortaa) for
# the logo; playing and testing need neither, since the PNG files are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../assets/ui"
mkdir -p "$out"
for svg in "$here"/*.svg; do
    name="$(basename "$svg" .svg)"
    if [ "$name" = logo ]; then
        rsvg-convert -w 1024 -h 320 "$svg" -o "$out/$name.png"
    else
        rsvg-convert -w 128 -h 128 "$svg" -o "$out/$name.png"
    fi
    echo "$out/$name.png"
done
