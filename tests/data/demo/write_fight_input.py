#!/usr/bin/env python3
"""Writes the input script that plays the demo level's fight: it aims at every target in turn
and shoots it, reloading when the pistol is empty.

The script is found by playing: the level runs headless up to the frame reached so far, the
dump of that frame says where the camera and the targets are, and the next shot aims at the
first target still standing, at the pixel where the camera sees it. Runs are deterministic, so
the finished script replays the same fight. Run it again whenever the level changes:

    python3 tests/data/demo/write_fight_input.py build/default/waystrike content/inputs/level1-fight.input.json
"""
import json
import math
import subprocess
import sys
import tempfile

SCENE = "Fight"
CONTENT = "content"
CAMERA = "Player/Head/Main Camera"
WEAPON = "Weapons/Pistol(Clone)"
SCREEN = (1280, 720)
DT = 1 / 60
LAST_FRAME = 3600
# What to shoot, in order, and the object to aim at on each: the barrel while the first enemies
# walk out, then the enemies, the second one in the head for its bonus.
TARGETS = [("Barrel", "Barrel"), ("Grunt1", "Grunt1"), ("Grunt2", "Grunt2/Head"), ("Grunt3", "Grunt3"),
           ("Drone", "Drone")]
# Frames to wait between looks at the level when there is nothing to shoot.
IDLE_STEP = 10
# Frames between shots: a player's pace rather than the pistol's, so that the enemies get to
# strike before they fall.
SHOT_GAP = 30


def rotate(q, v):
    """Rotates the vector v by the unit quaternion q = (w, x, y, z)."""
    w, x, y, z = q
    vx, vy, vz = v
    # t = 2 q_vec × v; v' = v + w t + q_vec × t
    tx, ty, tz = 2 * (y * vz - z * vy), 2 * (z * vx - x * vz), 2 * (x * vy - y * vx)
    return (vx + w * tx + (y * tz - z * ty), vy + w * ty + (z * tx - x * tz), vz + w * tz + (x * ty - y * tx))


def from_euler(degrees):
    """The engine's Euler rotation: roll, then pitch, then yaw (R = Ry·Rx·Rz)."""
    def axis(angle, index):
        half = math.radians(angle) / 2
        q = [math.cos(half), 0.0, 0.0, 0.0]
        q[1 + index] = math.sin(half)
        return q

    def multiply(a, b):
        aw, ax, ay, az = a
        bw, bx, by, bz = b
        return [aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
                aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw]

    pitch, yaw, roll = degrees
    return multiply(multiply(axis(yaw, 1), axis(pitch, 0)), axis(roll, 2))


def screen_point(camera, point, field_of_view):
    """Where the camera sees `point`, in pixels from the bottom-left, or None behind it."""
    q = from_euler(camera["rotation"])
    inverse = (q[0], -q[1], -q[2], -q[3])
    local = rotate(inverse, [p - c for p, c in zip(point, camera["position"])])
    if local[2] <= 0.5:
        return None
    half_height = math.tan(math.radians(field_of_view) / 2)
    half_width = half_height * SCREEN[0] / SCREEN[1]
    x = (local[0] / (local[2] * half_width) + 1) / 2 * SCREEN[0]
    y = (local[1] / (local[2] * half_height) + 1) / 2 * SCREEN[1]
    if not (0 < x < SCREEN[0] and 0 < y < SCREEN[1]):
        return None
    return [round(x, 1), round(y, 1)]


class Fight:
    def __init__(self, binary):
        self.binary = binary
        self.events = []
        self.clicked = False
        self.last_frame = 0

    def script(self):
        return {"dt": DT, "events": sorted(self.events, key=lambda e: e["frame"])}

    def dump(self, frame):
        """The dump after `frame` of the fight so far, and the run's summary."""
        with tempfile.NamedTemporaryFile("w", suffix=".input.json") as script:
            json.dump(self.script(), script)
            script.flush()
            run = subprocess.run([self.binary, "run", SCENE, "--content", CONTENT, "--input", script.name,
                                  "--frames", str(frame), "--dump-at", str(frame)],
                                 check=True, capture_output=True, text=True)
        lines = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
        return lines[0]["objects"], lines[-1]["summary"]

    def aim(self, objects):
        """The pixel of the first target standing in view, or None."""
        camera = objects[CAMERA]
        field_of_view = camera["components"]["Camera"]["fieldOfView"]
        for path, aim_path in TARGETS:
            target = objects.get(path)
            if target is None or not target["active"]:
                continue
            health = next(iter(target["components"].values()))
            if health.get("isDead"):
                continue
            pixel = screen_point(camera, objects[aim_path]["position"], field_of_view)
            if pixel is not None:
                return pixel
        return None

    def press(self, frame, button):
        self.events += [{"frame": frame, "down": button}, {"frame": frame + 1, "up": button}]

    def play(self):
        frame = 2
        while frame < LAST_FRAME:
            objects, summary = self.dump(frame)
            if summary["outcome"] != "running":
                break
            weapon = objects[WEAPON]["components"]["WSKWeapon"]
            pixel = self.aim(objects)
            if weapon["ammoCount"] < 1:
                self.press(frame + 1, "Fire2")
                frame += 2
            elif pixel is not None and weapon["fireRateCount"] >= weapon["fireRate"]:
                self.events.append({"frame": frame + 1, "pointer": pixel})
                if not self.clicked:
                    # From the first click on, the pointer drives the crosshair.
                    self.events += [{"frame": frame + 1, "mouse": "down"}, {"frame": frame + 2, "mouse": "up"}]
                    self.clicked = True
                self.press(frame + 1, "Fire1")
                frame += SHOT_GAP
            else:
                frame += 1 if pixel is not None else IDLE_STEP
        # The end screen comes a moment after the game ends.
        self.last_frame = frame + 60
        return self.dump(self.last_frame)[1]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: write_fight_input.py WAYSTRIKE_BINARY OUTPUT.input.json")
    fight = Fight(sys.argv[1])
    summary = fight.play()
    script = fight.script()
    with open(sys.argv[2], "w") as out:
        # One event a line, so that a change of the fight reads as a change of a few lines.
        lines = ",\n    ".join(json.dumps(event) for event in script["events"])
        out.write(f'{{\n  "dt": {DT},\n  "events": [\n    {lines}\n  ]\n}}\n')
    print(f"{fight.last_frame} frames:", json.dumps(summary))


if __name__ == "__main__":
    main()
