"""The in-level interface's sprites: rounded panels and buttons (sliced), the glyphs of the HUD and
the end screens. Run: python3 tools/art/sprites_level_ui.py (writes content/Sprites/UI/)."""
from spritekit import (Sprite, arc, circle, polygon, rounded_box, segment, star_points, subtract, union)

WHITE = (1, 1, 1, 1)
SHADE = (0.78, 0.78, 0.78, 1)


def panel():
    # 64 x 64 with a 24-pixel corner radius: drawn sliced with sliceBorder 24.
    s = Sprite(64, 64)
    s.fill(rounded_box(32, 32, 31, 31, 24), WHITE)
    s.save("Sprites/UI/rounded")


def panel_outlined():
    # A lighter rim round a white face, for buttons: sliced with sliceBorder 24.
    s = Sprite(64, 64)
    s.fill(rounded_box(32, 32, 31, 31, 24), SHADE)
    s.fill(rounded_box(32, 34, 27, 27, 20), WHITE)
    s.save("Sprites/UI/button")


def disc():
    s = Sprite(128, 128)
    s.fill(circle(64, 64, 62), WHITE)
    s.save("Sprites/UI/circle")


def check():
    s = Sprite(128, 128)
    s.fill(union(segment(22, 64, 52, 32, 12), segment(52, 32, 106, 96, 12)), WHITE)
    s.save("Sprites/UI/check")


def close():
    s = Sprite(128, 128)
    s.fill(union(segment(32, 32, 96, 96, 11), segment(32, 96, 96, 32, 11)), WHITE)
    s.save("Sprites/UI/close")


def retry():
    s = Sprite(128, 128)
    s.fill(arc(64, 60, 38, 10, 110, 400), WHITE)
    # The arrow head at the arc's open end, pointing on round the circle.
    s.fill(polygon([(44, 118), (46, 72), (84, 98)]), WHITE)
    s.save("Sprites/UI/retry")


def next_arrow():
    s = Sprite(128, 128)
    s.fill(union(segment(22, 64, 88, 64, 11), polygon([(64, 104), (112, 64), (64, 24)])), WHITE)
    s.save("Sprites/UI/next")


def level_grid():
    s = Sprite(128, 128)
    cells = [rounded_box(28 + 36 * i, 28 + 36 * j, 14, 14, 5) for i in range(3) for j in range(3)]
    s.fill(union(*cells), WHITE)
    s.save("Sprites/UI/levels")


def clock():
    s = Sprite(128, 128)
    s.fill(subtract(circle(64, 64, 58), circle(64, 64, 46)), WHITE)
    s.fill(union(segment(64, 64, 64, 100, 7), segment(64, 64, 88, 52, 7)), WHITE)
    s.save("Sprites/UI/clock")


def coin():
    s = Sprite(128, 128)
    s.fill(circle(64, 64, 60), SHADE)
    s.fill(circle(64, 66, 50), WHITE)
    s.fill(subtract(circle(64, 66, 40), circle(64, 66, 33)), SHADE)
    s.save("Sprites/UI/coin")


def star():
    s = Sprite(128, 128)
    s.fill(polygon(star_points(64, 60, 62, 26)), WHITE, grow=2)
    s.save("Sprites/UI/star")


def star_glow():
    s = Sprite(128, 128)
    s.glow(64, 64, 64, WHITE)
    s.save("Sprites/UI/glow")


if __name__ == "__main__":
    for draw in (panel, panel_outlined, disc, check, close, retry, next_arrow, level_grid, clock, coin, star, star_glow):
        draw()
