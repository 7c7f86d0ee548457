#!/usr/bin/env bash
# Writes the small BMP and TIFF images of graphics/tests/data with tools that
# are not ours: ImageMagick (convert, BMP3 and OS/2 BMP2 output) for the BMP files and
# libtiff-tools (ppm2tiff, tiffcp) for the TIFF files, all made from the same
# text pictures below, so the tests can check that every file decodes to the
# picture. Run by hand when the fixtures must change; the output is committed.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/graphics/tests/data"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The pictures. 7 x 5, 35 different colours: an 8-bit palette when ImageMagick indexes it,
# rows of 21 bytes (padded to 24) at 24 bits.
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
# Binary PPM and PGM (ppm2tiff reads no other), top row first.
def write_ppm(name, width, height, pixel):
    data = bytes(c for y in range(height) for x in range(width) for c in pixel(x, y))
    with open(f"{work}/{name}.ppm", "wb") as f:
        f.write(f"P6\n{width} {height}\n255\n".encode() + data)
def write_pgm(name, width, height, value):
    data = bytes(value(x, y) for y in range(height) for x in range(width))
    with open(f"{work}/{name}.pgm", "wb") as f:
        f.write(f"P5\n{width} {height}\n255\n".encode() + data)
write_ppm("picture_7x5", 7, 5, lambda x, y: (36 * x + 10, 50 * y + 5, 255 - 25 * x - 12 * y))
# 15 colours: ImageMagick writes a 4-bit palette.
write_ppm("picture_5x3", 5, 3, lambda x, y: (60 * x, 120 * y, 200 - 40 * x + 10 * y))
# 2 colours: a 1-bit palette.
write_ppm("picture_9x2", 9, 2, lambda x, y: (250, 200, 0) if (x + y) % 3 == 0 else (0, 40, 90))
write_pgm("grey_5x3", 5, 3, lambda x, y: 17 * (x + 5 * y))
PY

convert "$work/picture_7x5.ppm" -type TrueColor BMP3:"$out/rgb24_7x5.bmp"
convert "$work/picture_7x5.ppm" -type Palette -compress none BMP3:"$out/pal8_7x5.bmp"
convert "$work/picture_7x5.ppm" -type Palette -compress RLE BMP3:"$out/rle8_7x5.bmp"
convert "$work/picture_5x3.ppm" -type TrueColor BMP3:"$out/rgb24_5x3.bmp"
convert "$work/picture_5x3.ppm" -type Palette BMP3:"$out/pal4_5x3.bmp"
convert "$work/picture_5x3.ppm" -type Palette BMP2:"$out/core4_5x3.bmp"  # OS/2 12-byte header
convert "$work/picture_9x2.ppm" -type Palette BMP3:"$out/pal1_9x2.bmp"
convert "$work/grey_5x3.pgm" -type Palette BMP3:"$out/grey4_5x3.bmp"

ppm2tiff "$work/picture_7x5.ppm" "$work/base_7x5.tif"
tiffcp -c none "$work/base_7x5.tif" "$out/rgb_7x5.tif"
tiffcp -c lzw "$work/base_7x5.tif" "$out/rgb_lzw_7x5.tif"
tiffcp -c zip -t -w 16 -l 16 "$work/base_7x5.tif" "$out/rgb_tiled_7x5.tif"
# A palette TIFF: ImageMagick indexes the picture, libtiff rewrites it.
convert "$work/picture_7x5.ppm" -type Palette "$work/pal_7x5.tif"
tiffcp -c lzw "$work/pal_7x5.tif" "$out/pal_7x5.tif"
ppm2tiff "$work/grey_5x3.pgm" "$work/grey_5x3.tif"
tiffcp -c lzw "$work/grey_5x3.tif" "$out/grey_5x3.tif"

for f in "$out"/*.bmp "$out"/*.tif; do
  printf '%s %s bytes\n' "$(basename "$f")" "$(stat -c %s "$f")"
done
