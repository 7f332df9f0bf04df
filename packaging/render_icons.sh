#!/usr/bin/env bash
# Renders the PNG icon sizes from icons/velkor.svg (needs rsvg-convert from
# librsvg2-bin). Run it after changing the drawing and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" velkor.svg -o "hicolor/${size}x${size}/apps/velkor.png"
done
