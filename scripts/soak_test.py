#!/usr/bin/env python3
"""The soak's invariants catch what they name: a small sound game state passes, and each fault
made in it is reported under its own invariant and no other."""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402  (after the path)
import soak_checks  # noqa: E402


def sound_dump(frame=60, time=1.0):
    def heart(k):
        name = "Health" if k == 0 else "Health(Clone)" + ("" if k == 1 else f"[{k - 1}]")
        return {f"Grid/{name}/HealthIcon": {"position": [k, 0, 0], "activeInHierarchy": True,
                                            "components": {"Image": {"color": [1, 1, 1, 1.0 if k < 2 else 0.2]}}}}

    objects = {
        "GameController": {"position": [0, 0, 0], "components": {"WSKGameController": {
            "enemiesLeft": 1, "currentWaypoint": "Route/Gate", "playerMoving": False, "isGameOver": False,
            "isPaused": False}}},
        "Route/Gate": {"position": [0, 0, 5], "components": {"WSKWaypoint": {
            "enemies": [{"enemy": "Grunt"}, {"enemy": "Dead"}]}}},
        "Grunt": {"position": [1, 0, 9], "components": {"WSKEnemy": {"isDead": False, "health": 3.0}}},
        "Dead": {"position": [2, 0, 9], "components": {"WSKEnemy": {"isDead": True, "health": 0.0}}},
        "Player": {"position": [0, 1.6, 0], "components": {"WSKPlayer": {
            "health": 2, "healthMax": 3, "score": 100, "hitCount": 2.0, "shotCount": 3.0, "isDead": False,
            "weapons": ["Pistol"], "weaponIndex": 0, "healthGrid": "Grid"}}},
        "Pistol": {"position": [0, 0, 0], "components": {"WSKWeapon": {"ammoCount": 5, "ammo": 8}}},
        "Grid": {"position": [16, 700, 0], "components": {}},
    }
    for k in range(3):
        objects.update(heart(k))
    return {"frame": frame, "time": time, "objects": objects}


def sound_summary(dump):
    player = dump["objects"]["Player"]["components"]["WSKPlayer"]
    return {"frames": dump["frame"], "outcome": "running",
            "players": [{"path": "Player", "score": player["score"], "health": player["health"],
                         "shots": player["shotCount"], "hits": player["hitCount"]}],
            "bot": {"waypoint": "Gate"}}


def checked(dumps, trace="", summary=None):
    game = soak.Game("Level1", "1", 1, None, False, 600, 60)
    result = soak_checks.Result()
    checker = soak_checks.Checker(game, result)
    checker.trace(trace)
    for dump in dumps:
        checker.dump(dump, 5.0)
    checker.summary(summary if summary is not None else sound_summary(dumps[-1]), dumps[-1])
    return {name: len(messages) for name, messages in result.violations.items()}


def player(dump):
    return dump["objects"]["Player"]["components"]["WSKPlayer"]


def later(dump, seconds=1.0):
    moved = copy.deepcopy(dump)
    moved["frame"] += round(seconds * 60)
    moved["time"] += seconds
    moved["objects"]["Grunt"]["components"]["WSKEnemy"]["health"] -= 0.5  # the game goes on
    return moved


class SoakInvariantsTest(unittest.TestCase):
    def test_a_sound_game_breaks_nothing(self):
        first = sound_dump()
        self.assertEqual(checked([first, later(first)]), {})

    def test_each_fault_is_reported_under_its_invariant(self):
        def more_hits_than_shots(d):
            player(d)["hitCount"] = 4.0

        def null_position(d):
            d["objects"]["Grunt"]["position"] = [None, 0, 9]

        def miscounted(d):
            d["objects"]["GameController"]["components"]["WSKGameController"]["enemiesLeft"] = 2

        def score_falls(d):
            player(d)["score"] = 50

        def bullets_lost_unfired(d):
            d["objects"]["Pistol"]["components"]["WSKWeapon"]["ammoCount"] = 3

        def paused_at_full_speed(d):
            d["objects"]["GameController"]["components"]["WSKGameController"]["isPaused"] = True

        def many_objects(d):
            for k in range(200):
                d["objects"][f"Spark{k}"] = {"position": [0, 0, 0], "components": {}}

        def heart_dim(d):
            d["objects"]["Grid/Health(Clone)/HealthIcon"]["components"]["Image"]["color"][3] = 0.2

        faults = [("bounds", more_hits_than_shots), ("finite", null_position), ("enemiesLeft", miscounted),
                  ("monotonic", score_falls), ("monotonic", bullets_lost_unfired), ("timeScale", paused_at_full_speed),
                  ("objects", many_objects), ("hearts", heart_dim)]
        for invariant, fault in faults:
            with self.subTest(fault=fault.__name__):
                first = sound_dump()
                second = later(first)
                fault(second)
                self.assertEqual(list(checked([first, second])), [invariant])

    def test_a_slow_motion_that_never_ends_and_a_game_that_stands_still(self):
        first = sound_dump()
        slowed = '{"frame": 30, "time": 0.5, "event": "time scale set", "scale": 0.4}\n'
        self.assertEqual(checked([first, later(first, 10)], trace=slowed), {"timeScale": 1})
        still = copy.deepcopy(first)
        still["frame"], still["time"] = 60 + 31 * 60, 32.0
        self.assertEqual(checked([first, still]), {"progress": 1})

    def test_a_summary_that_differs_from_the_final_dump(self):
        first = sound_dump()
        self.assertEqual(checked([first], summary=sound_summary(first) | {"outcome": "victory"}), {"summary": 1})
        wrong = sound_summary(first)
        wrong["players"][0]["score"] = 101
        self.assertEqual(checked([first], summary=wrong), {"summary": 1})

    def test_non_finite_numbers_in_a_trace(self):
        first = sound_dump()
        line = '{"frame": 5, "time": NaN, "event": "sound played", "volume": 1}\n'
        self.assertEqual(checked([first], trace=line), {"finite": 1})


if __name__ == "__main__":
    unittest.main()
