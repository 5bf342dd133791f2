#!/usr/bin/env bash
# Draws the about window's four pictures with ImageMagick. The JPEGs are
# baseline (not progressive): the window decodes them with OleLoadPicture.
# Run from anywhere; writes beside this script.
#   background.jpg      380x250  title gradient, white middle, blue wave at the bottom
#   bar.jpg             368x4    rainbow gradient, the growing bar
#   close_inactive.jpg  52x25    退出 in dark lettering
#   close_active.jpg    52x25    退出 in red lettering
set -euo pipefail
cd "$(dirname "$0")"

font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
jpeg=(-strip -interlace none -sampling-factor 4:2:0 -quality 92)

# A closed polygon under a sine wave from x=0 to x=380: base y, amplitude, wavelength, phase.
wave() {
  awk -v base="$1" -v amp="$2" -v len="$3" -v phase="$4" 'BEGIN {
    printf "0,250 ";
    for (x = 0; x <= 380; x += 4) printf "%d,%.1f ", x, base + amp * sin(6.2832 * x / len + phase);
    printf "380,250";
  }'
}

# Background: an orange-to-yellow strip behind the 24-pixel title strip with a
# soft edge below it, white in the middle, two overlapping blue waves along the bottom.
convert -size 380x250 xc:white \
  \( -size 380x26 gradient:'#f07818'-'#fbd84a' -rotate -90 -resize 380x26! \) -geometry +0+0 -composite \
  \( -size 380x4 gradient:'#f6b040'-white \) -geometry +0+26 -composite \
  -fill '#cfe3f7' -draw "polygon $(wave 214 5 190 0.0)" \
  -fill '#7fb1e6' -draw "polygon $(wave 224 6 250 1.9)" \
  -fill '#2f6fc0' -draw "polygon $(wave 236 4 160 3.5)" \
  -fill none -stroke '#f0f0f0' -strokewidth 1 -draw "line 8,196 375,196" \
  "${jpeg[@]}" background.jpg

# The bar: the colours of the rainbow blended across 368 pixels.
convert xc:'#e8202a' xc:'#f58a1f' xc:'#f6d21c' xc:'#3cb54a' xc:'#1fb5c9' xc:'#2a5fd0' xc:'#8a3fc8' \
  +append -filter Triangle -resize '368x4!' "${jpeg[@]}" bar.jpg

# The close picture: a light rounded button with 退出 in the given colour, on
# the part of the background it covers (the box stands at 320,209) so its
# corners blend in.
close_picture() {
  convert background.jpg -crop 52x25+320+209 +repage \
    -fill '#f4f8fd' -stroke "$2" -strokewidth 1 -draw 'roundrectangle 1,1 50,23 6,6' \
    -stroke none -fill "$1" -font "$font" -pointsize 14 -gravity center -annotate +0+0 '退出' \
    "${jpeg[@]}" "$3"
}
close_picture '#303030' '#8a8a8a' close_inactive.jpg
close_picture '#d81010' '#d81010' close_active.jpg
