"""The upgrades panel's line icons, white for tinting. Run: python3 tools/art/sprites_upgrades.py
(writes content/Sprites/UI/upgrade_*.png)."""
from spritekit import Sprite, circle, polygon, rounded_box, star_points, subtract, union

WHITE = (1, 1, 1, 1)


def chevron(y):
    # Pointing up, its tip at (64, y); y grows upwards in the sprite's coordinates.
    return polygon([(64, y), (116, y - 46), (96, y - 46), (64, y - 18), (32, y - 46), (12, y - 46)])


def rate():
    # Two chevrons: shots coming faster.
    s = Sprite(128, 128)
    s.fill(union(chevron(118), chevron(68)), WHITE)
    s.save("Sprites/UI/upgrade_rate")


def damage():
    # A burst.
    s = Sprite(128, 128)
    s.fill(polygon(star_points(64, 64, 60, 26, 8)), WHITE)
    s.save("Sprites/UI/upgrade_damage")


def turret():
    # A tank from the side: hull, turret and barrel.
    s = Sprite(128, 128)
    s.fill(union(rounded_box(60, 36, 54, 16, 10), rounded_box(56, 66, 26, 16, 12), rounded_box(98, 70, 26, 5, 3)),
           WHITE)
    s.save("Sprites/UI/upgrade_turret")


def coins():
    # A coin with a raised rim.
    s = Sprite(128, 128)
    s.fill(union(subtract(circle(64, 64, 60), circle(64, 64, 46)), circle(64, 64, 38)), WHITE)
    s.save("Sprites/UI/upgrade_coins")


if __name__ == "__main__":
    rate()
    damage()
    turret()
    coins()
