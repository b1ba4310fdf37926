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


if __name__ == "__main__":
    unittest.main()
