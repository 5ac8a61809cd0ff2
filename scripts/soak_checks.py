"""The soak's invariants: one game's dumps, trace and summary checked, each violation with the
command that shows it (scripts/soak.py plays the games)."""

import json
import math
from dataclasses import dataclass, field

INVARIANTS = {
    "runs": "every run exits with 0 and writes JSON lines that read",
    "finite": "every number in dumps, traces and summaries is finite",
    "bounds": "health, score, ammunition, hits and shots within their bounds",
    "monotonic": "score, hits and shots never fall; ammunition falls only by shots; the dead stay dead",
    "enemiesLeft": "at an engaged waypoint, enemiesLeft is the number of its enemies still alive",
    "objects": "the number of objects stays bounded",
    "timeScale": "the time scale stays within 0 to 1, is 0 while paused, and is back at 1 after slow motion",
    "progress": "a running game never stands still for 30 s (waypoint, scores, shots, health, enemies)",
    "summary": "the summary matches the final dump",
    "deterministic": "the same command twice writes the same bytes",
    "observers": "summaries, dumps and traces are the same with and without the other observers",
    "hearts": "each player's lit hearts, while shown, are its health",
}

STALL_SECONDS = 30
HEART_CLIP_SECONDS = 0.5  # a heart's clip is 0.3 s long; its dump is read after it settled
LIT_ALPHA = 0.5


@dataclass
class Result:
    frames: int = 0
    dumps: int = 0
    trace_lines: int = 0
    violations: dict = field(default_factory=dict)  # invariant -> [message]

    def add(self, invariant, message):
        self.violations.setdefault(invariant, []).append(message)


def reproduce(game, frame=None):
    """The command that shows a violation: the game, with a dump at `frame` and a trace."""
    options = game.options()
    if frame is not None:
        options += ["--dump-at", str(frame)]
    return "waystrike " + " ".join(options) + " --trace trace.jsonl"


def strict_json(text):
    """Parses a JSON line; NaN and infinities, which JSON has not, come back as nan."""
    return json.loads(text, parse_constant=lambda _: math.nan)


def leaves(value, path=""):
    if isinstance(value, dict):
        for key, inner in value.items():
            yield from leaves(inner, f"{path}/{key}")
    elif isinstance(value, list):
        for index, inner in enumerate(value):
            yield from leaves(inner, f"{path}/{index}")
    else:
        yield path, value


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


class Checker:
    """The invariants on one game's dumps, trace and summary."""

    def __init__(self, game, result):
        self.game = game
        self.result = result
        self.numeric = set()  # leaf paths seen holding numbers: a null there later is a non-finite value
        self.previous = None
        self.first_objects = None
        self.still_since = None  # (frame, time, state) while nothing moves on
        self.scale_events = []   # (frame, scale)
        self.heart_clips = []    # times a heart's clip played
        self.reported = set()

    def fail(self, invariant, frame, message, shown_by=None):
        # One report per invariant and game: the first shows the way in.
        if invariant in self.reported:
            self.result.add(invariant, None)
            return
        self.reported.add(invariant)
        where = f" at frame {frame}" if frame is not None else ""
        self.result.add(invariant, f"{invariant}{where}: {message}\n  reproduce: {shown_by or reproduce(self.game, frame)}")

    # --- the trace ---
    def trace(self, text):
        for line in text.splitlines():
            self.result.trace_lines += 1
            event = strict_json(line)
            for path, value in leaves(event):
                if is_number(value) and not math.isfinite(value):
                    self.fail("finite", event.get("frame"), f"trace {event.get('event')} {path} is {value}")
            kind = event.get("event")
            if kind == "time scale set":
                scale = event.get("scale")
                if not is_number(scale):
                    self.fail("finite", event["frame"], f"time scale set to {scale}")
                    continue
                if not 0 <= scale <= 1:
                    self.fail("timeScale", event["frame"], f"time scale set to {scale}")
                self.scale_events.append((event["frame"], scale))
            elif kind == "clip played" and str(event.get("object", "")).endswith("/HealthIcon"):
                self.heart_clips.append(event["time"])

    def scale_at(self, frame):
        scale, since = 1.0, 0
        for at, value in self.scale_events:
            if at > frame:
                break
            if value < 1 <= scale:
                since = at
            scale = value
        return scale, since

    # --- dumps ---
    def dump(self, dump, slow_motion_limit):
        self.result.dumps += 1
        frame = dump["frame"]
        objects = dump["objects"]
        for path, value in leaves(dump):
            if is_number(value):
                if not math.isfinite(value):
                    self.fail("finite", frame, f"{path} is {value}")
                self.numeric.add(path)
            elif value is None and path in self.numeric:
                self.fail("finite", frame, f"{path} is null (not a finite number) where it held a number")
        if self.first_objects is None:
            self.first_objects = len(objects)
        elif len(objects) > 3 * self.first_objects + 100:
            self.fail("objects", frame, f"{len(objects)} objects, {self.first_objects} in the first dump")
        controller = component_of(objects, "WSKGameController")
        players = [(path, c) for path, c in components(objects, "WSKPlayer")]
        for path, player in players:
            self.player_bounds(frame, objects, path, player)
        if self.previous is not None:
            self.monotonic(frame, objects, players)
        if controller is not None:
            self.enemies_left(frame, objects, controller)
            self.time_scale(frame, controller, slow_motion_limit)
            self.progress(dump, objects, controller, players)
            self.hearts(dump, objects, players)
        self.previous = dump

    def player_bounds(self, frame, objects, path, player):
        health, top = player["health"], player["healthMax"]
        if not 0 <= health <= max(top, 0):
            self.fail("bounds", frame, f"{path} health {health} of {top}")
        if player["score"] < 0:
            self.fail("bounds", frame, f"{path} score {player['score']}")
        if not 0 <= player["hitCount"] <= player["shotCount"]:
            self.fail("bounds", frame, f"{path} hits {player['hitCount']} of {player['shotCount']} shots")
        if player["isDead"] and health != 0:
            self.fail("bounds", frame, f"{path} is dead with health {health}")
        for weapon_path in player["weapons"]:
            weapon = component_at(objects, weapon_path, "WSKWeapon")
            if weapon is not None and not 0 <= weapon["ammoCount"] <= weapon["ammo"]:
                self.fail("bounds", frame, f"{weapon_path} holds {weapon['ammoCount']} of {weapon['ammo']}")

    def monotonic(self, frame, objects, players):
        before = self.previous["objects"]
        for path, player in players:
            old = component_at(before, path, "WSKPlayer")
            if old is None:
                continue
            for name in ("score", "hitCount", "shotCount"):
                if player[name] < old[name]:
                    self.fail("monotonic", frame, f"{path} {name} fell from {old[name]} to {player[name]}")
            if old["isDead"] and (not player["isDead"] or player["health"] > 0):
                self.fail("monotonic", frame, f"{path} was dead and has health {player['health']}")
            shots = player["shotCount"] - old["shotCount"]
            for weapon_path in player["weapons"]:
                weapon, was = component_at(objects, weapon_path, "WSKWeapon"), component_at(before, weapon_path, "WSKWeapon")
                if weapon is not None and was is not None and was["ammoCount"] - weapon["ammoCount"] > shots:
                    self.fail("monotonic", frame, f"{weapon_path} lost {was['ammoCount'] - weapon['ammoCount']} "
                                                  f"bullets over {shots:g} shots of {path}")

    def enemies_left(self, frame, objects, controller):
        left = controller["enemiesLeft"]
        if left < 0:
            self.fail("enemiesLeft", frame, f"enemiesLeft {left}")
        waypoint = component_at(objects, controller["currentWaypoint"], "WSKWaypoint")
        if waypoint is None or not waypoint["enemies"] or controller["playerMoving"] or controller["isGameOver"]:
            return
        alive = 0
        for entry in waypoint["enemies"]:
            enemy = component_at(objects, entry["enemy"], "WSKEnemy")
            alive += 1 if enemy is None or not enemy["isDead"] else 0
        if left != alive:
            self.fail("enemiesLeft", frame, f"enemiesLeft {left} at {controller['currentWaypoint']}, "
                                            f"where {alive} enemies are alive")

    def time_scale(self, frame, controller, limit):
        scale, since = self.scale_at(frame)
        if controller["isPaused"]:
            if scale != 0:
                self.fail("timeScale", frame, f"paused with the time scale at {scale}")
            return
        if scale < 1 and (frame - since) * self.game.step() > limit:
            self.fail("timeScale", frame, f"time scale {scale} since frame {since}")

    def progress(self, dump, objects, controller, players):
        if controller["isGameOver"] or controller["isPaused"]:
            self.still_since = None
            return
        enemies = sum(c["health"] for _, c in components(objects, "WSKEnemy"))
        ammo = sum(w["ammoCount"] for _, w in components(objects, "WSKWeapon"))
        state = (controller["currentWaypoint"], enemies, ammo,
                 tuple((p["score"], p["shotCount"], p["health"], p["weaponIndex"]) for _, p in players))
        if self.still_since is None or self.still_since[2] != state:
            self.still_since = (dump["frame"], dump["time"], state)
            return
        if dump["time"] - self.still_since[1] >= STALL_SECONDS:
            self.fail("progress", dump["frame"], f"nothing changed since frame {self.still_since[0]} "
                                                 f"at {controller['currentWaypoint']}")

    def hearts(self, dump, objects, players):
        if any(dump["time"] - HEART_CLIP_SECONDS <= at <= dump["time"] for at in self.heart_clips):
            return
        for path, player in players:
            grid = player["healthGrid"]
            if grid is None:
                continue
            icons = [key for key in objects if key.startswith(grid + "/") and key.endswith("/HealthIcon")
                     and key.count("/") == grid.count("/") + 2]
            if not all(objects[key]["activeInHierarchy"] for key in icons):
                continue  # a row off the screen (the end screen has replaced the game's) shows nothing
            lit = [alpha_of(objects[key]) >= LIT_ALPHA for key in icons]
            shown = [k < player["health"] for k in range(len(icons))]
            if icons and lit != shown:
                self.fail("hearts", dump["frame"], f"{path} health {player['health']}: hearts lit "
                                                   + "".join("#" if on else "." for on in lit))

    # --- the summary ---
    def summary(self, summary, final):
        frame = summary["frames"]
        self.result.frames += frame
        for path, value in leaves(summary):
            if value is None and path.split("/")[-1] in ("score", "health", "shots", "hits", "frames"):
                self.fail("finite", frame, f"summary {path} is null")
        if final is None or final["frame"] != frame:
            self.fail("summary", frame, "no dump at the summary's last frame")
            return
        objects = final["objects"]
        for entry in summary["players"]:
            player = component_at(objects, entry["path"], "WSKPlayer")
            if player is None:
                self.fail("summary", frame, f"no player {entry['path']} in the final dump")
                continue
            for key, name in (("score", "score"), ("health", "health"), ("shots", "shotCount"), ("hits", "hitCount")):
                if key in entry and entry[key] != player[name]:
                    self.fail("summary", frame, f"{entry['path']} {key} {entry[key]}, the dump {player[name]}")
        controller = component_of(objects, "WSKGameController")
        if controller is not None and (summary["outcome"] != "running") != controller["isGameOver"]:
            self.fail("summary", frame, f"outcome {summary['outcome']} with isGameOver {controller['isGameOver']}")
        waypoint = summary.get("bot", {}).get("waypoint")
        current = controller["currentWaypoint"] if controller else None
        if current is not None and waypoint != current.split("/")[-1].split("[")[0]:
            self.fail("summary", frame, f"bot waypoint {waypoint}, the dump {current}")


def components(objects, kind):
    for path, entry in objects.items():
        component = entry["components"].get(kind)
        if component is not None:
            yield path, component


def component_of(objects, kind):
    return next((c for _, c in components(objects, kind)), None)


def component_at(objects, path, kind):
    entry = objects.get(path) if path else None
    return entry["components"].get(kind) if entry else None


def alpha_of(entry):
    image = entry["components"].get("Image")
    return image["color"][3] if image else 1
