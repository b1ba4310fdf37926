"""The web page's app icons: a gold tank on the game's dark ground. Run:
python3 tools/art/web_icons.py (writes web/icons/). "any" icons have rounded corners; the
maskable one fills its square and keeps the tank inside the central safe circle."""
import os

from spritekit import Sprite, circle, polygon, rounded_box, segment, union

GROUND = (0x10 / 255, 0x14 / 255, 0x18 / 255, 1)
GOLD = (0xf0 / 255, 0xb4 / 255, 0x29 / 255, 1)
TRACK = (0x2a / 255, 0x31 / 255, 0x38 / 255, 1)
WHEEL = (0x8a / 255, 0x94 / 255, 0x9c / 255, 1)
ICONS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "web", "icons"))


def scaled(shape, scale, shift):
    """A shape drawn in a 128-unit square, placed at `scale` pixels per unit, centred by `shift`."""
    return lambda x, y: shape((x - shift) / scale, (y - shift) / scale) * scale


def tank():
    hull = union(rounded_box(64, 58, 40, 11, 5), polygon([(22, 62), (106, 62), (98, 72), (30, 72)]))
    turret = union(rounded_box(58, 80, 20, 10, 7), segment(70, 82, 110, 88, 3.2))
    return hull, turret


def draw(name, size, maskable):
    s = Sprite(size, size)
    scale = size / 128 * (0.72 if maskable else 0.9)
    shift = (size - 128 * scale) / 2
    s.fill((lambda x, y: -1.0) if maskable else rounded_box(size / 2, size / 2, size / 2, size / 2, size * 0.18), GROUND)
    hull, turret = tank()
    s.glow(size / 2, size * 0.45, size * 0.48, (GOLD[0], GOLD[1], GOLD[2], 0.22))
    s.fill(scaled(rounded_box(64, 42, 46, 10, 10), scale, shift), TRACK)
    for wx in (26, 43, 60, 77, 94):
        s.fill(scaled(circle(wx + 6, 42, 6), scale, shift), WHEEL)
    s.fill(scaled(hull, scale, shift), GOLD)
    s.fill(scaled(turret, scale, shift), GOLD)
    s.save(os.path.relpath(os.path.join(ICONS, name), os.path.join(os.path.dirname(__file__), "..", "..", "content")))


draw("icon-192", 192, False)
draw("icon-512", 512, False)
draw("icon-maskable-512", 512, True)
