"""Feedback of the demo levels: the muzzle flash, the hit spark, the bullet mark, the slow-motion
cue, and the clips they play (written to content/clips, so that
templates and levels alike find them by name)."""

from demo_levels.interface import SCREEN_CANVAS
from demo_levels.world import color


def key(time, value):
    return {"time": time, "value": value}


def track(prop, keys, path=""):
    return {"path": path, "property": prop, "keys": keys}


def clips():
    def scale(length, start, end):  # local scales, as the object takes them
        return {"length": length, "tracks": [track("localScale", [key(0, [start] * 3), key(length, [end] * 3)])]}
    return {
        "SparkBurst": scale(0.18, 0.4, 0.05),
        "PuffGrow": scale(0.5, 0.12, 0.4),
        # A pickup turns once in two seconds and bobs, to stand out from the scenery.
        "PickupSpin": {"length": 2, "wrapMode": "loop", "tracks": [
            track("localRotation", [key(0, [0, 0, 0]), key(2, [0, 360, 0])], "Model"),
            track("localPosition", [key(0, [0, 0, 0]), key(1, [0, 0.12, 0]), key(2, [0, 0, 0])], "Model")]},
        # The mark over a pickup that says a shot takes it: it beats like a pulse.
        "HintPulse": {"length": 0.8, "wrapMode": "loop", "tracks": [
            track("localScale", [key(0, [1, 1, 1]), key(0.4, [1.25, 1.25, 1]), key(0.8, [1, 1, 1])])]},
    }


def quad(texture, rgba, emission=None):
    return {"type": "Renderer", "shape": "quad", "texture": "textures/" + texture + ".png",
            "colors": color(rgba, emission)}


def templates():
    return {
        # Copied at the held gun's muzzle for each shot (WSKHeldWeapons).
        "muzzle-flash": {"id": "muzzleFlash", "name": "MuzzleFlash", "scale": [0.32, 0.32, 0.32],
                         "components": [quad("flash", [1, 0.95, 0.8, 0.98], [1, 0.7, 0.3, 1]),
                                        {"type": "WSKRemoveAfterTime", "removeAfterTime": 0.05}]},
        "spark": {"id": "spark", "name": "Spark", "scale": [0.22, 0.22, 0.22],
                  "components": [{"type": "Renderer", "shape": "sphere",
                                  "colors": color([1, 0.85, 0.3, 0.9], [1, 0.6, 0.15, 1])},
                                 {"type": "ClipPlayer", "clip": "SparkBurst"},
                                 {"type": "WSKRemoveAfterTime", "removeAfterTime": 0.18}]},
        # The mark a shot leaves: a textured decal just off the surface, shrinking away after 2 s.
        "hole": {"id": "hole", "name": "Hole", "scale": [0.16, 0.16, 0.16],
                 "components": [{"type": "WSKBulletHole", "scaleOutDelay": 2, "scaleOutSpeed": 2},
                                {"type": "WSKRemoveAfterTime", "removeAfterTime": 6}],
                 "children": [{"id": "mark", "name": "Mark", "position": [0, 0, 0.1],
                               "components": [quad("bullet-hole", [1, 1, 1, 0.99])]}]},
    }


def slow_motion_cue():
    """Shown by the slow motion while time runs slow: blue edges over the view and a word. Its
    canvas stays on from the start, so that it is drawn under the game's interface."""
    fill = {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return {"id": "slowMotionCanvas", "name": "SlowMotionCanvas", "components": [dict(SCREEN_CANVAS)],
            "children": [{"id": "slowMotionCue", "name": "SlowMotionCue", "active": False,
                          "components": [fill],
                          "children": [{"id": "vignette", "name": "Vignette",
                                        "components": [fill, {"type": "Image", "sprite": "vignette",
                                                              "color": [1, 1, 1, 1], "blocksPointer": False}]},
                                       {"id": "slowWords", "name": "Text",
                                        "components": [{"type": "Rect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                        "anchoredPosition": [0, 110], "size": [400, 40]},
                                                       {"type": "Text", "text": "SLOW MOTION", "fontSize": 26,
                                                        "alignment": "middleCenter", "color": [0.6, 0.85, 1, 0.9],
                                                        "blocksPointer": False}]}]}]}
