#!/usr/bin/env python3
"""Writes the demo levels, content/Level1.scene.json and content/Level1Coop.scene.json, the third
level content/Depot.scene.json, and the templates they use: the first two share their route,
enemies and props (demo_levels/world.py) and differ only in the players and their interfaces;
the Depot has a setting of its own (demo_levels/depot.py).

Usage: python3 scripts/make-demo-levels.py [--check]   (from anywhere; writes into content/, or with
--check only compares it, as a test does)
Edit the description here, not the written files, and run it again."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from demo_levels import depot, effects, interface, world  # noqa: E402
from demo_levels.format import dumps  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


# The screen the levels are made for, 16:9: a phone held upright keeps its horizontal view.
DESIGN_ASPECT = round(16 / 9, 7)


def key(time, value):
    return {"time": time, "value": value}


def track(prop, keys, path=""):
    return {"path": path, "property": prop, "keys": keys}


# The generated pictures and sounds (tools/assets), each declared in an asset file of its own
# so that levels and templates alike find them by name in the content folder.
SPRITES = ["crosshair", "crosshair-rifle", "heart", "heart-p2", "ammo-pistol", "rifleAmmo", "medkitIcon", "grenadeIcon", "starIcon",
           "rankNone", "rankBronze", "rankSilver", "rankGold", "rankPlatinum", "arrow", "splash", "claw", "button"]
TEXTURE_SPRITES = ["vignette", "shoot-hint"]
SOUNDS = ["shot-pistol", "shot-rifle", "empty", "reload", "hurt", "hit", "explosion", "pickup", "button"]
# The sounds are compressed (Ogg Vorbis): the web page downloads them.
MUSIC = "music-loop"


def shared_assets():
    files = {"sprites/" + name: {"image": "sprites/" + name + ".png"} for name in SPRITES}
    files.update({"sounds/" + name: {"file": "sounds/" + name + ".ogg"} for name in SOUNDS + [MUSIC]})
    # Pictures of tools/assets that the interface shows as sprites.
    files.update({"sprites/" + name: {"image": "textures/" + name + ".png"} for name in TEXTURE_SPRITES})
    files.update({"clips/" + name: clip for name, clip in effects.clips().items()})
    files["clips/MessageFade"] = {"length": 2.5, "tracks": [track("alpha", [key(0, [0]), key(0.4, [1]), key(2, [1]),
                                                                             key(2.5, [0])])]}
    return files


def assets():
    scale = lambda name, length, big: {name: {"length": length, "tracks": [track("localScale", [  # noqa: E731
        key(0, [big, big, 1]), key(length, [1, 1, 1])])]}}
    clips = {}
    for name, length, big in [("HealthGain", 0.3, 1.5), ("AmmoReload", 0.2, 0.2), ("AmmoShoot", 0.15, 1.6),
                              ("CrosshairKick", 0.12, 1.4), ("ScorePulse", 0.2, 1.3)]:
        clips.update(scale(name, length, big))
    # The heart and bullet rows: a lost heart and a spent bullet fade to the spent look (alpha 0.2,
    # which the player's rows also set), a gained heart and a reloaded bullet back to whole.
    for name, whole in [("HealthGain", True), ("AmmoReload", True), ("AmmoShoot", False)]:
        length = clips[name]["length"]
        fade = [key(0, [0.2]), key(length, [1])] if whole else [key(0, [1]), key(length, [0.2])]
        clips[name]["tracks"].insert(0, track("alpha", fade))
    clips["HealthLose"] = {"length": 0.3, "tracks": [track("alpha", [key(0, [1]), key(0.3, [0.2])])]}
    clips["HurtFade"] = {"length": 0.6, "tracks": [track("alpha", [key(0, [0.85]), key(0.6, [0])])]}
    # Clips on player 1 (the route's start and end clips): the head bobs while the body travels.
    clips["Stride"] = {"length": 1.2, "tracks": [track("localPosition", [
        key(0, [0, 0, 0]), key(0.3, [0, 0.12, 0]), key(0.6, [0, 0, 0]), key(0.9, [0, 0.12, 0]),
        key(1.2, [0, 0, 0])], "Head")]}
    clips["Land"] = {"length": 0.4, "tracks": [track("localPosition", [
        key(0, [0, -0.25, 0]), key(0.4, [0, 0, 0])], "Head")]}
    return {"clips": clips}


def weapons(extra=()):
    common = {"ammoShootAnimation": "AmmoShoot", "ammoReloadAnimation": "AmmoReload", "soundEmpty": "empty",
              "soundReload": "reload"}
    return {"id": "weapons", "name": "Weapons", "children": [
        {"id": "pistol", "name": "Pistol", "components": [dict(
            {"type": "WSKWeapon", "weaponName": "Pistol", "ammo": 8, "fireRate": 0.2, "hitRange": 60,
             "damage": 1, "ammoIcon": "ammo-pistol", "crosshair": "crosshair", "soundShoot": "shot-pistol"},
            **common)]},
        {"id": "rifle", "name": "Rifle", "components": [dict(
            {"type": "WSKWeapon", "weaponName": "Rifle", "ammo": 12, "autoFire": True, "fireRate": 0.1,
             "hitRange": 80, "damage": 1, "recoil": [2, 4], "pelletsPerShot": 1, "shotSpread": 0.01,
             "ammoIcon": "rifleAmmo", "crosshair": "crosshair-rifle", "soundShoot": "shot-rifle"},
            **common)]},
        *[{"id": id_, "name": name, "components": [dict(fields, **common)]} for id_, name, fields in extra],
    ]}


def held_weapons(setting):
    """On the camera: the model in player 1's hand follows the selected weapon (the pistol's
    own, or the long gun's for any other)."""
    return {"type": "WSKHeldWeapons", "player": "#player", "muzzleFlash": "@templates/muzzle-flash",
            "models": [{"weapon": "#" + weapon, "model": "#heldPistol" if weapon == "pistol" else "#heldRifle"}
                       for weapon in setting.PLAYER_WEAPONS]}


def muzzle(id_, length):
    """Where a held gun's shots leave it: the muzzle flash is copied here."""
    return {"id": id_, "name": "Muzzle", "position": [0, 0.02, length]}


def player(id_, name, number, interface_id=None, setting=world):
    fields = {"type": "WSKPlayer", "health": 6, "weapons": ["#" + w for w in setting.PLAYER_WEAPONS],
              "items": [None, None],
              "soundHurt": "hurt", "soundHit": "hit"}
    if number == 1:
        fields["playerHead"] = "#head"
        fields.update(setting.PLAYER_FIELDS)
    else:
        fields.update({"shootButton": "Fire1Player2", "reloadButton": "Fire2Player2",
                       # No hide input: cover moves the view both players share, so it is player 1's.
                       "hideButton": "",
                       "useItemButton": "UseItemPlayer2", "nextItemButton": "NextItemPlayer2",
                       "nextWeaponButton": "NextWeaponPlayer2", "playerInterface": "#" + interface_id})
    obj = {"id": id_, "name": name,
           "components": [fields, {"type": "Collider", "shape": "capsule", "radius": 0.4, "height": 1.8,
                                   "enabled": False},
                          {"type": "RigidBody", "isKinematic": True}]}
    if number == 1:
        obj["components"].append({"type": "ClipPlayer", "clips": ["Stride", "Land"], "playAutomatically": False})
        obj["children"] = [{"id": "head", "name": "Head", "children": [
            {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
             "components": [{"type": "Camera", "fieldOfView": 60, "designAspect": DESIGN_ASPECT, **setting.SKY}, {"type": "WSKCameraShake"},
                            {"type": "AudioListener"}, held_weapons(setting)],
             "children": [{"id": "heldPistol", "name": "HeldPistol", "position": [0.3, -0.28, 0.9],
                           "components": [{"type": "Renderer", "model": "models/pistol.gltf"}],
                           "children": [muzzle("pistolMuzzle", 0.23)]},
                          {"id": "heldRifle", "name": "HeldRifle", "position": [0.28, -0.3, 0.95], "active": False,
                           "components": [{"type": "Renderer", "model": "models/rifle.gltf"}],
                           "children": [muzzle("rifleMuzzle", 0.4)]}]}]}]
    return obj


RANKS = [("rankBronze", 0, "BRONZE"), ("rankSilver", 4000, "SILVER"), ("rankGold", 6500, "GOLD"),
         ("rankPlatinum", 8500, "PLATINUM")]


def level(scene, two_players, setting=world):
    """A level of `setting` (a module: its route, enemies, props, sky and the players' weapons)."""
    controller = {"type": "WSKGameController", "playerObject": "#player", "currentWaypoint": setting.START,
                  "waypointArrow": "@templates/arrow", "gameCanvas": "#gameCanvas", "pauseCanvas": "#pauseCanvas",
                  "victoryCanvas": "#victoryCanvas", "gameOverCanvas": "#gameOverCanvas",
                  "accuracyBonus": 1000, "healthBonus": 1000, "completionBonus": 1000,
                  "gameEndRanks": [{"rankScore": score, "rankIcon": icon, "rankName": name}
                                   for icon, score, name in RANKS]}
    players = [player("player", "Player", 1, setting=setting)]
    if two_players:
        controller["player2Object"] = "#player2"
        players.append(player("player2", "Player2", 2, "p2Interface"))
    objects = [
        {"id": "controller", "name": "GameController", "components": [controller]},
        effects.slow_motion_cue(),
        {"id": "sound", "name": "Sound", "tag": "Sound", "components": [{"type": "AudioSource"}]},
        {"id": "music", "name": "Music", "tag": "Music",
         "components": [{"type": "AudioSource", "clip": "music-loop", "loop": True, "playOnStart": True,
                         "volume": 0.5},
                        {"type": "WSKGlobalMusic"}]},
        {"id": "slowMotion", "name": "SlowMotion",
         "components": [{"type": "WSKSlowMotion", "targetSpeed": 0.4, "endTime": 1.5, "playOnEnabled": False,
                         "cue": "#slowMotionCue"}]},
        world.exit_sign(setting.EXIT),
        *players,
        weapons(setting.EXTRA_WEAPONS),
        world.attacks(),
        setting.route(),
        *setting.enemies(),
        *setting.props(),
        interface.game_canvas(["p1", "p2"] if two_players else ["p1"]),
        *interface.screens(two_players),
    ]
    return {"$schema": "../build/level.schema.json", "scene": scene, "assets": assets(), "objects": objects}


def templates():
    def effect(id_, name, scale, rgba, emission, seconds, extra=()):
        return {"id": id_, "name": name, "scale": [scale] * 3,
                "components": [{"type": "Renderer", "shape": "sphere", "colors": world.color(rgba, emission)},
                               *extra, {"type": "WSKRemoveAfterTime", "removeAfterTime": seconds}]}
    # The arrow lies tilted back on the ground ahead, so that its point runs along the branch, with
    # the branch's name standing above it (the route sets the label's text).
    arrow = {"id": "arrow", "name": "Arrow",
             "components": [{"type": "WSKWaypointArrow", "pickupEffect": "@templates/route/arrow-flash"},
                            {"type": "Collider", "center": [0, -1.2, 4.5], "size": [1.6, 0.6, 1.6]}],
             "children": [{"id": "sign", "name": "Sign", "position": [0, -1.4, 4.5], "rotation": [72, 0, 0],
                           "scale": [0.013, 0.013, 0.013],
                           "components": [{"type": "Canvas", "mode": "world"}, {"type": "Rect", "size": [100, 100]}],
                           "children": [{"id": "picture", "name": "Picture",
                                         "components": [interface.FILL,
                                                        {"type": "Image", "sprite": "arrow", "color": [1, 1, 1, 1]}]}]},
                          {"id": "label", "name": "Label", "position": [0, -0.55, 4.5], "scale": [0.005, 0.005, 0.005],
                           "components": [{"type": "Canvas", "mode": "world"}, {"type": "Rect", "size": [300, 60]},
                                          {"type": "Text", "text": "", "fontSize": 40, "alignment": "middleCenter",
                                           "color": [1, 0.95, 0.6, 1]}]}]}
    return {
        **effects.templates(),
        "arrow": arrow,
        "blast": effect("blast", "Blast", 1.2, [1, 0.5, 0.1, 0.8], [1, 0.4, 0, 1], 0.4,
                        [{"type": "WSKPlaySound", "sound": "explosion"}]),
        "spit": {"id": "spit", "name": "Spit", "scale": [0.25, 0.25, 0.25],
                 "components": [{"type": "WSKProjectile", "speedRange": [9, 11], "hitEffect": "@templates/spark"},
                                {"type": "Renderer", "shape": "sphere",
                                 "colors": world.color([0.4, 0.9, 0.2, 1], [0.2, 0.6, 0.1, 1])},
                                {"type": "WSKRemoveAfterTime", "removeAfterTime": 4}]},
        "glob": {"id": "glob", "name": "Glob", "scale": [0.35, 0.35, 0.35],
                 "components": [{"type": "WSKProjectile", "speedRange": [7, 8], "throwUpwards": 3,
                                 "gravityModifier": 0.35, "hitEffect": "@templates/spark"},
                                {"type": "Renderer", "shape": "sphere",
                                 "colors": world.color([0.7, 0.3, 0.9, 1], [0.4, 0.1, 0.6, 1])},
                                {"type": "WSKRemoveAfterTime", "removeAfterTime": 4}]},
        "message-gate": interface.message_template("message", "CLEAR THE GATE"),
        "message-crossroads": interface.message_template("message", "CHOOSE YOUR PATH"),
        "message-brute": interface.message_template("message", "THE BRUTE"),
        "message-depot": interface.message_template("message", "THE DEPOT AT NIGHT"),
        "message-junction": interface.message_template("message", "THREE WAYS OUT"),
        "message-foreman": interface.message_template("message", "THE FOREMAN"),
    }


def files():
    """Every file the generator makes, by its path in the content folder."""
    made = {"Level1.scene.json": level("Level1", False), "Level1Coop.scene.json": level("Level1Coop", True),
            "Depot.scene.json": level("Depot", False, depot)}
    made.update({name + ".json": asset for name, asset in shared_assets().items()})
    made.update({"templates/" + name + ".template.json": template for name, template in templates().items()})
    return {path: dumps(document) + "\n" for path, document in made.items()}


def main():
    # --check: write nothing, and fail naming each file of content/ that differs from what the
    # generator makes (an edit of the written file, or a generator changed without running it).
    check = sys.argv[1:] == ["--check"]
    stale = []
    for path, text in files().items():
        target = os.path.join(CONTENT, path)
        if check:
            with open(target) as present:
                if present.read() != text:
                    stale.append(path)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as out:
            out.write(text)
    for path in stale:
        print(f"content/{path} differs from what scripts/make-demo-levels.py writes: edit the generator and run it")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
