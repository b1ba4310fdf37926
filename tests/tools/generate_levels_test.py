#!/usr/bin/env python3
"""Tests of the level generator: the table's language, lane placement, the readability check."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))
import generate as G  # noqa: E402


def row(text):
    return G.parse_row(99, text)


class TableLanguage(unittest.TestCase):
    def test_a_row_gives_its_tanks_roads_and_lanes(self):
        level = row("lone road | snow | 30/4.5 | 13/2,20/3 | 7: >1.2 C8 B10 @-4, <0.9 V6 x2 | hint")
        self.assertEqual(level["theme"], "snow")
        self.assertEqual(level["boss"], (30, 4.5))
        self.assertEqual(level["escorts"], [(13, 2), (20, 3)])
        near, far = level["roads"][0]["lanes"]
        self.assertEqual((near["reversed"], near["speed"], near["start"]), (False, 1.2, -4))
        self.assertEqual(near["pattern"], [("C", 8), ("B", 10)])
        self.assertEqual((far["reversed"], far["count"]), (True, 2))
        self.assertTrue(level["tutorial"])
        self.assertFalse(level["breather"])
        self.assertTrue(row("lone road | snow | 30/3 | - | 7: >1 C8 | breather")["breather"])

    def test_mistakes_are_named(self):
        cases = [
            ("lone road | lava | 30/3 | - | 7: >1 C8 | -", "unknown theme"),
            ("lone road | snow | 30 | - | 7: >1 C8 | -", "Z/HITPOINTS"),
            ("lone road | snow | 30/3 | - | 7: 1 C8 | -", "starts with >"),
            ("lone road | snow | 30/3 | - | 7: >1 Q8 | -", "\"Q8\""),
            ("lone road | snow | 30/3 | - | 7: >1 | -", "at least one vehicle"),
            ("lone road | snow | 30/3 | - | 7: >1 C8 | fog", "unknown extra"),
            ("lone road | snow | 30/3 | - | 7: >1 C8 | spawn(-12,6:1,2)", "unknown extra"),
            ("lone road | snow | 30/3 | - | 7: >1 C8", "expected 6 columns"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(G.TableError) as caught:
                    row(text)
                self.assertIn(message, str(caught.exception))
                self.assertIn("level 99", str(caught.exception))


class LanePlacement(unittest.TestCase):
    def positions(self, lane_text):
        lane = G.parse_lane(lane_text, "test")
        return [x for _, x, _, _ in G.lane_vehicles(lane, 6, 0)], lane

    def test_a_lane_is_filled_once_round_without_overlaps(self):
        for text in (">1 C8 B10 @0", "<1 C3 T12 V5 @20", ">1.5 C2 C2 C2 C26 @-50"):
            with self.subTest(lane=text):
                xs, lane = self.positions(text)
                low = -G.ROAD_HALF
                high = (G.REVERSED_WRAP if lane["reversed"] else 1) * G.ROAD_HALF
                self.assertTrue(all(low <= x < high for x in xs), xs)
                kinds = [k for k, _, _, _ in G.lane_vehicles(lane, 6, 0)]
                length = high - low
                # Every gap round the loop is at least the smallest of the pattern, the seam's included.
                order = sorted(zip(xs, kinds))
                smallest = min(g for _, g in lane["pattern"])
                for (xa, ka), (xb, kb) in zip(order, order[1:] + [(order[0][0] + length, order[0][1])]):
                    clearance = xb - xa - G.VEHICLES[ka][2] / 2 - G.VEHICLES[kb][2] / 2
                    self.assertGreaterEqual(clearance + 1e-6, smallest, (xa, xb))

    def test_the_first_vehicle_starts_where_the_lane_says_and_the_rest_follow_behind(self):
        forward, _ = self.positions(">1 C10 x3 @2")
        self.assertEqual([round(x, 3) for x in forward], [2, -10.5, -23])
        backward, _ = self.positions("<1 C10 x3 @2")
        self.assertEqual([round(x, 3) for x in backward], [2, 14.5, 27])


class Readability(unittest.TestCase):
    def test_tanks_show_over_the_lane_in_front_and_never_stand_on_a_lane(self):
        cases = [
            ("lone road | meadow | 30/3 | 13.5/2 | 7: >1 C8, <1 B8 | -", None),
            ("lone road | meadow | 30/3 | 11.5/2 | 7: >1 C8, <1 B8 | -", "hides behind the lane at z 8"),
            ("lone road | meadow | 30/3 | 11.5/2 | 7: >1 C8, <1 C8 | -", None),
            ("lone road | meadow | 30/3 | 8.5/2 | 7: <1 C8 | -", "stands on the lane at z 8"),
            ("lone road | meadow | 12.5/3 | - | 7: >1 C8, <1 T8 | -", "the boss at z 12.5 hides"),
            ("lone road | meadow | 12.5/3 | - | 7: >1 T8, <1 C8 | -", None),
            # A lane of mixed vehicles hides as much as its tallest one, wherever it comes in the pattern.
            ("lone road | meadow | 30/3 | 11.5/2 | 7: >1 C8, <1 C8 B8 | -", "hides behind the lane at z 8"),
            ("lone road | meadow | 30/3 | 11.5/2 | 7: >1 C8, <1 B8 C8 C8 | -", "hides behind the lane at z 8"),
            ("lone road | meadow | 30/3 | 11.5/2 | 7: >1 C8 B8, <1 C8 | -", None),
        ]
        for text, problem in cases:
            with self.subTest(text=text):
                if problem is None:
                    G.check_readable(row(text))
                else:
                    with self.assertRaises(G.TableError) as caught:
                        G.check_readable(row(text))
                    self.assertIn(problem, str(caught.exception))


class TankLooks(unittest.TestCase):
    def test_a_tank_looks_as_tough_as_its_hit_points(self):
        cases = [
            ("escort", 1, "prefabs/Tanks/EnemyTank", 1), ("escort", 2, "prefabs/Tanks/EnemyTank", None),
            ("escort", 3, "prefabs/Tanks/EnemyTankArmoured", None), ("escort", 3.2, "prefabs/Tanks/EnemyTankArmoured", 3.2),
            ("escort", 4.5, "prefabs/Tanks/EnemyTankHeavy", 4.5),
            ("boss", 3, "prefabs/Tanks/BossTank", None), ("boss", 5, "prefabs/Tanks/BossTankArmoured", None),
            ("boss", 6.4, "prefabs/Tanks/BossTankArmoured", 6.4), ("boss", 9, "prefabs/Tanks/BossTankHeavy", 9),
        ]
        for kind, hitpoints, prefab, written in cases:
            with self.subTest(kind=kind, hitpoints=hitpoints):
                obj = G.tank_object(kind, "T", 20, hitpoints)
                self.assertEqual(obj["prefab"], prefab)
                self.assertEqual(obj["set"].get("PlayerCharacter.hitpointsMax"), written)

    def test_every_tier_template_exists_with_the_hit_points_it_stands_for(self):
        for tiers in G.TANK_TIERS.values():
            for _, (prefab, hitpoints) in tiers:
                with self.subTest(prefab=prefab):
                    with open(os.path.join(G.ROOT, "content", prefab + ".json"), encoding="utf-8") as f:
                        root = json.load(f)["root"]
                    character = [c for c in root["components"] if c["type"] == "PlayerCharacter"][0]
                    self.assertEqual(character.get("hitpointsMax", 3 if "Boss" in prefab else 2), hitpoints)


class Scenes(unittest.TestCase):
    def test_every_level_holds_the_shared_objects_and_its_own_row(self):
        for level in G.read_table():
            scene = G.build_scene(level)
            names = [o.get("name") or o.get("prefab") for o in scene["objects"]]
            for shared in ("Sun", "Main Camera", "PlayerTank", "BossTank", "prefabs/UI/GameUI", "GarbageObjects", "InputManager",
                           "LevelManager", "prefabs/Audio/AudioManager"):
                self.assertEqual(names.count(shared), 1, f"L_{level['number']}: {shared}")
            prefabs = [o.get("prefab") for o in scene["objects"]]
            for path in ("prefabs/UI/GameUI", "prefabs/Audio/AudioManager"):
                self.assertIn(path, prefabs, f"L_{level['number']}")
            self.assertEqual(names.count("Tutorial"), 1 if level["tutorial"] else 0)
            self.assertEqual(len([n for n in names if n and n.startswith("EnemyTank")]), len(level["escorts"]))

    def test_a_layout_runs_for_at_most_three_levels_in_a_row(self):
        def levels(*layouts):
            return [dict(row(f"{name} | meadow | 30/3 | - | 7: >1 C8 | -"), number=i) for i, name in enumerate(layouts, 1)]
        G.check_variety(levels("a", "a", "a", "b", "a", "a", "a"))
        with self.assertRaises(G.TableError) as caught:
            G.check_variety(levels("b", "a", "a", "a", "a"))
        self.assertIn("level 5", str(caught.exception))
        with self.assertRaises(G.TableError):
            row("Lone Road | meadow | 30/3 | - | 7: >1 C8 | -")

    def test_the_table_has_the_campaigns_46_levels_in_order(self):
        self.assertEqual([lv["number"] for lv in G.read_table()], list(range(1, 47)))


if __name__ == "__main__":
    unittest.main()
