"""Small drawing kit for the game's interface sprites: shapes as signed distances in pixels,
antialiased by coverage, written as RGBA PNGs with nothing but the standard library.

A sprite set is one script beside this file (sprites_<set>.py) that imports it, draws its
pictures and saves them under content/Sprites/<Set>/. Sprites are drawn white or grey where the
game tints them with the image's colour.
"""
import math
import os
import struct
import zlib

CONTENT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


# ---- signed distances (negative inside), in pixels ----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = clamp((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points):
    """Convex or not, any simple polygon: distance to the edges, signed by the even-odd rule."""
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            h = clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy))
            best = min(best, math.hypot(x - ax - vx * h, y - ay - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, r, thickness, start_deg, end_deg):
    """A ring between two angles (degrees, counter-clockwise from +x, y up), with round ends."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(y - cy, x - cx) % (2 * math.pi)
        lo, hi = a0 % (2 * math.pi), (a0 % (2 * math.pi)) + (a1 - a0)
        if lo <= a <= hi or lo <= a + 2 * math.pi <= hi:
            return abs(math.hypot(x - cx, y - cy) - r) - thickness
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - thickness
    return d


def union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def star_points(cx, cy, outer, inner, tips=5):
    pts = []
    for i in range(tips * 2):
        a = math.pi / 2 + i * math.pi / tips
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- pictures ----

class Sprite:
    """An RGBA picture with y up (row 0 at the bottom), composited front to back by `fill`."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, distance, color, grow=0.0):
        """Paints the shape (distance < 0) over what is there, in `color` (r, g, b, a 0..1)."""
        r, g, b, a = color
        for y in range(self.height):
            for x in range(self.width):
                cover = clamp(0.5 - (distance(x + 0.5, y + 0.5) - grow)) * a
                if cover <= 0:
                    continue
                p = self.pixels[y * self.width + x]
                out_a = cover + p[3] * (1 - cover)
                for i, c in enumerate((r, g, b)):
                    p[i] = (c * cover + p[i] * p[3] * (1 - cover)) / out_a
                p[3] = out_a

    def glow(self, cx, cy, radius, color):
        """A soft round glow that fades to nothing at `radius`."""
        r, g, b, a = color
        for y in range(self.height):
            for x in range(self.width):
                t = clamp(1 - math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius)
                cover = t ** 1.5 * a
                p = self.pixels[y * self.width + x]
                out_a = cover + p[3] * (1 - cover)
                if out_a > 0:
                    for i, c in enumerate((r, g, b)):
                        p[i] = (c * cover + p[i] * p[3] * (1 - cover)) / out_a
                p[3] = out_a

    def save(self, resource_path):
        """Writes content/<resource_path>.png (rows top first, as PNGs store them)."""
        path = os.path.join(CONTENT, resource_path + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = bytearray()
        for y in reversed(range(self.height)):
            raw.append(0)
            for x in range(self.width):
                raw.extend(int(round(clamp(v) * 255)) for v in self.pixels[y * self.width + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)
        print("wrote", os.path.relpath(path, CONTENT))
