#!/usr/bin/env python3
"""Tests of the design report: the curve between its points and which figures it flags."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "levels"))
import design_report as R  # noqa: E402

TARGETS = {"safeAtLeast": 0.9, "starsCurve": [[1, 0.95], [5, 0.95], [46, 0.42]], "starsBand": 0.15,
           "holdWithinTap": 0.15}


def line(human, outcome="won", stars=3):
    return {"human": human, "outcome": outcome, "stars": stars, "narrowestMargin": 0.1, "slack": 1.0}


def rows(level, tap_safe, tap_stars, hold_safe, hold_stars):
    return [{"level": level, "mode": "tap", "safe": tap_safe, "stars": tap_stars},
            {"level": level, "mode": "hold", "safe": hold_safe, "stars": hold_stars}]


class Curve(unittest.TestCase):
    def test_straight_between_points_and_flat_beyond(self):
        for level, chance in [(0, 0.95), (1, 0.95), (5, 0.95), (46, 0.42), (50, 0.42)]:
            self.assertAlmostEqual(R.curve_at(TARGETS["starsCurve"], level), chance)
        self.assertAlmostEqual(R.curve_at(TARGETS["starsCurve"], 25.5), 0.95 - 0.53 / 2)

    def test_the_committed_file_has_every_key_the_checks_read(self):
        with open(os.path.join(HERE, "..", "..", "tools", "levels", "human_targets.json")) as f:
            targets = json.load(f)
        for key in ("spread", "safeAtLeast", "starsCurve", "starsBand", "holdWithinTap", "jitter"):
            self.assertIn(key, targets)
        levels = [p[0] for p in targets["starsCurve"]]
        self.assertEqual(levels, sorted(levels))


class Flags(unittest.TestCase):
    def flags(self, *row_args):
        _, failures = R.report({"rows": rows(*row_args)}, TARGETS)
        return failures

    def test_figures_inside_the_targets_pass(self):
        self.assertEqual(self.flags(5, line(0.97), line(0.9), line(0.95), line(0.85)), [])

    def test_each_way_of_missing_a_target_is_named(self):
        cases = [
            ((5, line(0.85), line(0.9), line(0.95), line(0.85)), ["L_5 safe tap"]),
            ((5, line(0.97, "lost"), line(0.9), line(0.95), line(0.85)), ["L_5 safe tap"]),
            ((5, line(0.97), line(0.9, stars=2), line(0.95), line(0.85)), ["L_5 3* tap"]),
            ((46, line(0.97), line(0.65), line(0.95), line(0.52)), ["L_46 3* tap"]),
            ((46, line(0.97), line(0.56), line(0.95), line(0.25)), ["L_46 3* hold", "L_46 hold-tap"]),
            ((5, None, line(0.9), line(0.95), None), ["L_5 safe tap", "L_5 3* hold"]),
        ]
        for args, expected in cases:
            self.assertEqual(self.flags(*args), expected, args)


class Traffic(unittest.TestCase):
    def level(self, number, lanes, extras="-"):
        return R.generate.parse_row(number, f"lone road | snow | 30/3 | - | 10: {lanes} | {extras}")

    def test_density_counts_the_vehicles_crossing_the_line_of_fire_each_second(self):
        # A forward lane of 120 units holds six cars 20 units apart; at 1 (5 units a second) one
        # passes every 4 s. A reversed lane is 60 x 2.13 units long and holds four cars and four
        # trucks 28.9 units a pair; at 2 they pass 8 x 10 / 127.8 a second.
        cases = [(">1 C17.5", 6 * 5 / 120, "C"), (">1 C17.5, <2 C10 T10", 6 * 5 / 120 + 8 * 10 / 127.8, "CT")]
        for lanes, expected, mix in cases:
            with self.subTest(lanes=lanes):
                self.assertAlmostEqual(R.traffic(self.level(1, lanes))[0], expected)
                self.assertEqual(R.traffic(self.level(1, lanes))[1], mix)

    def test_a_fall_of_the_running_mean_is_flagged_but_a_breather_may_dip(self):
        dense, thin = ">2 C6", ">1 C17.5"
        levels = [self.level(n, dense) for n in range(1, 6)]
        levels += [self.level(6, thin, "breather"), self.level(7, dense), self.level(8, thin)]
        trend = R.density_trend(levels)
        self.assertEqual([n for n, (_, _, _, falls) in trend.items() if falls], [8])
        self.assertIsNone(trend[6][2])
        self.assertAlmostEqual(trend[7][2], trend[5][2])
        failures = R.report({"rows": rows(8, line(0.97), line(0.9), line(0.95), line(0.85))}, TARGETS, trend)[1]
        self.assertEqual(failures, ["L_8 density"])


if __name__ == "__main__":
    unittest.main()
