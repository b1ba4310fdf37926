#!/usr/bin/env python3
"""The campaign measured for a person: per level and mode, the chance that someone whose timing is
off by about 60 ms (normal spread) lands the safe line (a win) and the stars line (three stars),
the narrowest margin of each and the three-star slack, against the curve and thresholds of
tools/levels/human_targets.json; and from the level table the traffic a person meets, its density
and its mix of vehicles. Prints a table and draws the curve over the campaign into a PNG
(ImageMagick).

    tools/levels/design_report.py [--build DIR] [--jobs N] [--input FILE] [--save FILE] [--png FILE]

Without --input it runs `kestrava-autoplay --all --plans --json` from the build directory (every
core unless --jobs says otherwise); --save keeps that JSON for a later --input.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
sys.path.insert(0, HERE)
import generate  # noqa: E402

# World units per second a vehicle drives for each 1 of its vehicleSpeed.
UNITS_PER_SPEED = 5.0
# The traffic's density is judged by its mean over this many levels, the breathers left out.
DENSITY_WINDOW = 5


def traffic(level):
    """The traffic a person meets on a level of the table: (density, mix). The density is the number
    of vehicles that cross the line of fire per second, summed over every lane: what a player sees
    pass in front of the barrel and times the shots against, growing with each lane's speed, with
    how closely its vehicles follow each other and with the number of lanes. The mix is the kinds of
    vehicle on the level, in the table's letters (C car, V van, B bus, T truck)."""
    density, kinds = 0.0, set()
    for road in level["roads"]:
        for lane in road["lanes"]:
            z = road["z"] + (1 if lane["reversed"] else -1)
            half = generate.lane_half(z)
            length = half * (1 + (generate.REVERSED_WRAP if lane["reversed"] else 1))
            vehicles = generate.lane_vehicles(lane, z, 0)
            density += len(vehicles) * lane["speed"] * UNITS_PER_SPEED / length
            kinds |= {kind for kind, _, _, _ in vehicles}
    return density, "".join(k for k in generate.VEHICLES if k in kinds)


def density_trend(levels):
    """Per level number: (density, mix, running mean, falls). The running mean is over the last
    DENSITY_WINDOW levels that are not breathers; it must never fall, so each level is at least as
    dense as the one that leaves the window. A breather may dip below the trend and has no mean."""
    trend, window, previous = {}, [], None
    for level in levels:
        density, mix = traffic(level)
        if level["breather"]:
            trend[level["number"]] = (density, mix, None, False)
            continue
        window = (window + [density])[-DENSITY_WINDOW:]
        mean = sum(window) / len(window)
        trend[level["number"]] = (density, mix, mean, previous is not None and mean < previous - 1e-9)
        previous = mean
    return trend


def curve_at(curve, level):
    """The curve's chance at a level: straight lines between its points, flat beyond the ends."""
    if level <= curve[0][0]:
        return curve[0][1]
    for (l0, c0), (l1, c1) in zip(curve, curve[1:]):
        if level <= l1:
            return c0 + (c1 - c0) * (level - l0) / (l1 - l0) if l1 > l0 else c1
    return curve[-1][1]


def chance(line):
    return line["human"] if line else None


def pct(value):
    return "   -  " if value is None else f"{value * 100:5.1f}%"


def by_level(rows):
    levels = {}
    for row in rows:
        levels.setdefault(row["level"], {})[row["mode"]] = row
    return levels


def report(data, targets, trend=None):
    """The table and the failures against the targets, as lines of text. trend (density_trend's
    answer) adds the traffic's columns and flags a level where its running mean falls."""
    curve = targets["starsCurve"]
    band, safe_at_least, hold_within = targets["starsBand"], targets["safeAtLeast"], targets["holdWithinTap"]
    trend = trend or {}
    out = [f"{'level':<6} {'safe tap':>8} {'hold':>7} | {'3* tap':>7} {'hold':>7} {'curve':>7} {'off tap':>8} "
           f"{'hold':>6} {'h-t':>6} | {'narrowest tap/hold (s)':>22} | {'slack tap/hold (s)':>18} | "
           f"{'veh/s':>5} {'mean':>5} {'mix':<4}  flags"]
    failures = []
    for level, modes in sorted(by_level(data["rows"]).items()):
        tap, hold = modes.get("tap", {}), modes.get("hold", {})
        aim = curve_at(curve, level)
        flags = []
        for name, row in (("tap", tap), ("hold", hold)):
            safe, stars = row.get("safe"), row.get("stars")
            if not safe or safe["outcome"] != "won" or safe["human"] < safe_at_least:
                flags.append(f"safe {name}")
            if not stars or stars["outcome"] != "won" or stars["stars"] != 3 or abs(stars["human"] - aim) > band:
                flags.append(f"3* {name}")
        ts, hs = chance(tap.get("stars")), chance(hold.get("stars"))
        if ts is not None and hs is not None and abs(hs - ts) > hold_within:
            flags.append("hold-tap")
        density, mix, mean, falls = trend.get(level, (None, "", None, False))
        if falls:
            flags.append("density")
        failures += [f"L_{level} {f}" for f in flags]

        def num(line, key):
            return f"{line[key]:.3f}" if line else "-"

        def off(value):
            return "   -  " if value is None else f"{(value - aim) * 100:+6.1f}"
        narrow = f"{num(tap.get('safe'), 'narrowestMargin')}/{num(hold.get('safe'), 'narrowestMargin')}"
        slack = f"{num(tap.get('stars'), 'slack')}/{num(hold.get('stars'), 'slack')}"
        gap = "   -  " if ts is None or hs is None else f"{(hs - ts) * 100:+6.1f}"
        rate = "-" if density is None else f"{density:.2f}"
        running = "-" if mean is None else f"{mean:.2f}"
        out.append(f"L_{level:<4} {pct(chance(tap.get('safe'))):>8} {pct(chance(hold.get('safe'))):>7} | "
                   f"{pct(ts):>7} {pct(hs):>7} {pct(aim):>7} {off(ts):>8} {off(hs):>6} {gap:>6} | "
                   f"{narrow:>22} | {slack:>18} | {rate:>5} {running:>5} {mix:<4}  {' '.join(flags)}")
    return out, failures


# The top of the plot's right-hand scale, for the traffic's density (vehicles a second).
DENSITY_SCALE = 4.0


def plot(data, targets, path, trend=None):
    """The campaign's chances against the curve, drawn with ImageMagick; with trend (density_trend's
    answer) also the traffic's density and its running mean on a right-hand scale."""
    width, height, left, right, top, bottom = 1200, 560, 70, 70, 40, 60
    levels = sorted(by_level(data["rows"]).items())
    first, last = levels[0][0], levels[-1][0]

    def x(level):
        return left + (level - first) * (width - left - right) / max(1, last - first)

    def y(value):
        return top + (1 - value) * (height - top - bottom)

    draw = []
    curve = targets["starsCurve"]
    band = targets["starsBand"]
    upper = [f"{x(l):.1f},{y(min(1, curve_at(curve, l) + band)):.1f}" for l in range(first, last + 1)]
    lower = [f"{x(l):.1f},{y(max(0, curve_at(curve, l) - band)):.1f}" for l in range(last, first - 1, -1)]
    draw += ["-fill", "#e4ecf7", "-stroke", "none", "-draw", "polygon " + " ".join(upper + lower)]
    for v in range(0, 101, 10):
        draw += ["-stroke", "#d0d0d0", "-strokewidth", "1", "-draw", f"line {left},{y(v / 100):.1f} {width - right},{y(v / 100):.1f}"]
        draw += ["-stroke", "none", "-fill", "#404040", "-draw", f"text 20,{y(v / 100) + 5:.1f} '{v}%'"]
    for l in range(first, last + 1):
        if l == first or l % 5 == 0:
            draw += ["-stroke", "none", "-fill", "#404040", "-draw", f"text {x(l) - 10:.1f},{height - bottom + 22} 'L_{l}'"]
    safe_line = targets["safeAtLeast"]
    draw += ["-stroke", "#2e7d32", "-strokewidth", "1", "-draw", f"line {left},{y(safe_line):.1f} {width - right},{y(safe_line):.1f}"]
    draw += ["-fill", "none", "-stroke", "#1f4e9a", "-strokewidth", "2"]
    for l in range(first, last):
        draw += ["-draw", f"line {x(l):.1f},{y(curve_at(curve, l)):.1f} {x(l + 1):.1f},{y(curve_at(curve, l + 1)):.1f}"]
    series = [("stars", "tap", "#d62728", 3), ("stars", "hold", "#ff9f1c", 3), ("safe", "tap", "#2ca02c", 1),
              ("safe", "hold", "#8c564b", 1)]
    for kind, mode, colour, stroke in series:
        points = [(l, chance(m.get(mode, {}).get(kind))) for l, m in levels]
        points = [f"{x(l):.1f},{y(v):.1f}" for l, v in points if v is not None]
        # Segment by segment: ImageMagick closes a thick polyline.
        draw += ["-fill", "none", "-stroke", colour, "-strokewidth", str(stroke)]
        for a, b in zip(points, points[1:]):
            draw += ["-draw", f"line {a} {b}"]
        for p in points:
            px, py = (float(c) for c in p.split(","))
            draw += ["-fill", colour, "-stroke", "none", "-draw", f"circle {px:.1f},{py:.1f} {px + 2.5:.1f},{py:.1f}"]
    if trend:
        grey = "#7a7a7a"
        for v in range(0, int(DENSITY_SCALE) + 1):
            draw += ["-stroke", "none", "-fill", grey, "-draw", f"text {width - right + 8},{y(v / DENSITY_SCALE) + 5:.1f} '{v}/s'"]
        means = [(l, trend[l][2]) for l, _ in levels if l in trend and trend[l][2] is not None]
        draw += ["-fill", "none", "-stroke", grey, "-strokewidth", "2"]
        for (l0, m0), (l1, m1) in zip(means, means[1:]):
            draw += ["-draw", f"line {x(l0):.1f},{y(m0 / DENSITY_SCALE):.1f} {x(l1):.1f},{y(m1 / DENSITY_SCALE):.1f}"]
        for l, _ in levels:
            if l in trend:
                px, py = x(l), y(trend[l][0] / DENSITY_SCALE)
                draw += ["-fill", "white", "-stroke", grey, "-strokewidth", "1",
                         "-draw", f"rectangle {px - 2.5:.1f},{py - 2.5:.1f} {px + 2.5:.1f},{py + 2.5:.1f}"]
    legend = [("three stars, tapping", "#d62728"), ("three stars, holding", "#ff9f1c"), ("safe, tapping", "#2ca02c"),
              ("safe, holding", "#8c564b"), ("curve (band shaded)", "#1f4e9a"), (f"safe threshold {safe_line * 100:.0f}%", "#2e7d32")]
    if trend:
        legend.append(("vehicles/s, mean (right)", "#7a7a7a"))
    for i, (text, colour) in enumerate(legend):
        lx = left + 10 + i * (185 if not trend else 155)
        draw += ["-fill", colour, "-stroke", "none", "-draw", f"rectangle {lx},18 {lx + 14},30",
                 "-fill", "#202020", "-draw", f"text {lx + 20},29 '{text}'"]
    command = ["convert", "-size", f"{width}x{height}", "xc:white", "-pointsize", "13"]
    if os.path.exists(FONT):
        command += ["-font", FONT]
    subprocess.run(command + draw + [path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--jobs", type=int)
    parser.add_argument("--input", help="a saved `kestrava-autoplay --all --plans --json` document")
    parser.add_argument("--save", help="keep the measured JSON here")
    parser.add_argument("--targets", default=os.path.join(HERE, "human_targets.json"))
    parser.add_argument("--png", help="draw the curve into this PNG")
    args = parser.parse_args()
    with open(args.targets) as f:
        targets = json.load(f)
    if args.input:
        with open(args.input) as f:
            data = json.load(f)
    else:
        command = [os.path.join(args.build, "kestrava-autoplay"), "--all", "--plans", "--json"]
        if args.jobs:
            command += ["--jobs", str(args.jobs)]
        data = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    if args.save:
        with open(args.save, "w") as f:
            json.dump(data, f, indent=1)
    trend = density_trend(generate.read_table())
    lines, failures = report(data, targets, trend)
    print("\n".join(lines))
    print(f"{len(failures)} figures outside the targets" + (": " + ", ".join(failures) if failures else ""))
    if args.png:
        plot(data, targets, args.png, trend)
        print(f"curve drawn into {args.png}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
