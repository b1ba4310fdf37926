#!/bin/sh
# Draws the upgrades panel's icons: white shapes on transparency, tinted by the images that show
# them. Writes content/Sprites/UI/upgrade_*.png; run from the repository root.
set -e
out=content/Sprites/UI
mkdir -p "$out"
draw() {  # name, ImageMagick drawing primitives
  convert -size 96x96 xc:none -fill white -stroke none -draw "$2" "$out/upgrade_$1.png"
}
# Attack rate: two chevrons pointing up, fire coming fast.
draw rate "polygon 48,8 88,44 72,44 48,22 24,44 8,44 polygon 48,48 88,84 72,84 48,62 24,84 8,84"
# Attack damage: an eight-pointed burst.
draw damage "polygon 48,4 57,31 82,14 65,39 92,48 65,57 82,82 57,65 48,92 39,65 14,82 31,57 4,48 31,39 14,14 39,31"
# Turret: hull, turret and barrel seen from the side.
draw turret "roundrectangle 6,60 90,84 8,8 roundrectangle 24,38 66,62 10,10 rectangle 60,44 94,52"
# Coin rewards: a coin with a raised rim.
convert -size 96x96 xc:none -fill white -draw "circle 48,48 48,6" -fill none -stroke black -strokewidth 5 \
  -draw "circle 48,48 48,20" -alpha set -channel A -fx "u.r>0.5?u.a:0" +channel -fill white -colorize 100 \
  "$out/upgrade_coins.png"
