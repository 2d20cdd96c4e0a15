#!/bin/sh
# Wraps a square PNG of at most 256 pixels into a Windows icon file as its one image.
#   png-to-ico.sh in.png out.ico
set -eu
in="$1" out="$2"
mkdir -p "$(dirname "$out")"
# Width and height from the PNG's IHDR chunk (big-endian, bytes 16-23); 256 is written as 0.
width=$(od -An -tu1 -j16 -N4 "$in" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
height=$(od -An -tu1 -j20 -N4 "$in" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
size=$(wc -c <"$in")
byte() { printf "\\$(printf '%03o' "$1")"; }
le16() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
    le16 0; le16 1; le16 1                          # reserved, type icon, one image
    byte $((width & 255)); byte $((height & 255))   # the image's size
    byte 0; byte 0                                  # no palette, reserved
    le16 1; le16 32                                 # colour planes, bits per pixel
    le32 "$size"; le32 22                           # the PNG's length and where it starts
    cat "$in"
} >"$out"
