"""The power button's icons and its disabled background, white for tinting. Run:
python3 tools/art/sprites_power.py (writes content/Sprites/Power/)."""
from spritekit import Sprite, arc, circle, polygon, rounded_box, segment, subtract, union

WHITE = (1, 1, 1, 1)


def save(name, shape, size=128):
    s = Sprite(size, size)
    s.fill(shape, WHITE)
    s.save("Sprites/Power/" + name)


def crosshair():
    return union(arc(64, 64, 36, 6, 0, 360), segment(64, 8, 64, 40, 6), segment(64, 88, 64, 120, 6),
                 segment(8, 64, 40, 64, 6), segment(88, 64, 120, 64, 6), circle(64, 64, 7))


def grenade():
    return union(circle(64, 54, 38), rounded_box(64, 98, 14, 10, 4), segment(78, 104, 102, 90, 5))


def bolt(dx=0):
    return polygon([(70 + dx, 120), (30 + dx, 58), (60 + dx, 58), (50 + dx, 8), (98 + dx, 74), (66 + dx, 74)])


def boost2():
    return union(polygon([(16, 30), (60, 64), (16, 98), (16, 78), (36, 64), (16, 50)]),
                 polygon([(60, 30), (104, 64), (60, 98), (60, 78), (80, 64), (60, 50)]))


def sniper():
    return union(arc(64, 64, 44, 5, 0, 360), segment(64, 28, 64, 52, 4), segment(64, 76, 64, 100, 4),
                 segment(28, 64, 52, 64, 4), segment(76, 64, 100, 64, 4))


def nuke():
    blades = [polygon([(64, 64), (64 + 52 * c1, 64 + 52 * s1), (64 + 52 * c2, 64 + 52 * s2)])
              for c1, s1, c2, s2 in ((0.0, 1.0, 0.866, 0.5), (0.866, -0.5, 0.0, -1.0), (-0.866, -0.5, -0.866, 0.5))]
    return union(subtract(union(*blades), circle(64, 64, 18)), circle(64, 64, 11))


def frost():
    return union(segment(64, 10, 64, 118, 6), segment(17, 37, 111, 91, 6), segment(17, 91, 111, 37, 6),
                 circle(64, 64, 12))


def door(arrow_in):
    frame = subtract(rounded_box(78, 64, 34, 52, 8), rounded_box(78, 64, 24, 42, 4))
    shaft = segment(12, 64, 58, 64, 6)
    head = polygon([(64, 64), (44, 84), (44, 44)]) if arrow_in else polygon([(6, 64), (26, 84), (26, 44)])
    return union(frame, shaft, head)


def ring():
    return subtract(circle(64, 64, 62), circle(64, 64, 52))


if __name__ == "__main__":
    save("crosshair", crosshair())
    save("grenade", grenade())
    save("boost", bolt())
    save("boost2", boost2())
    save("sniper", sniper())
    save("nuke", nuke())
    save("frost", frost())
    save("enter", door(True))
    save("exit", door(False))
    save("disabled", ring())
