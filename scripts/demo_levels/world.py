"""The demo route and everything placed along it: waypoints, enemies with their attacks, barrels,
pickups, cover and the scenery. Positions in scene units, rotations in degrees."""


def color(rgba, emission=None):
    colors = [{"property": "_Color", "color": rgba}]
    if emission:
        colors.append({"property": "_EmissionColor", "color": emission})
    return colors


def body(shape, rgba, model=None, texture=None, texture_size=0, drawn=None, **collider):
    """A collider and a renderer of one shape: "cube" draws what a "box" collider holds; the window
    draws `model` (content/models, from tools/models) instead of the shape when given, or the
    `drawn` shape; `texture` (content/textures, from tools/assets) repeats every `texture_size`
    units, or covers each face once when 0."""
    solid = "box" if shape == "cube" else shape
    renderer = {"type": "Renderer", "shape": drawn or shape, "colors": color(rgba)}
    if model:
        renderer["model"] = "models/" + model + ".gltf"
    if texture:
        renderer["texture"] = "textures/" + texture + ".png"
        if texture_size:
            renderer["textureSize"] = texture_size
    return [{"type": "Collider", "shape": solid, **collider}, renderer]


ATTACK_STATES = [
    {"name": "Spawn", "length": 0.4},
    {"name": "Attack", "length": 0.8, "events": [{"time": 0.4, "call": "ExecuteAttack"}]},
    {"name": "Slam", "length": 1.0, "events": [{"time": 0.6, "call": "ExecuteAttack"}]},
    {"name": "Lob", "length": 0.9, "events": [{"time": 0.45, "call": "ExecuteAttack"}]},
]

SPARK = "@templates/spark"

START = "#gate"
EXIT = (8, 3.4, 90)
# A clear day: pale at the horizon, into which the far end of the route fades, blue overhead.
SKY = {"backgroundColor": [0.75, 0.8, 0.86, 1], "skyColor": [0.3, 0.5, 0.85, 1], "fogDistance": 45}
PLAYER_WEAPONS = ["pistol", "rifle"]
PLAYER_FIELDS = {}  # player 1's own, beside the weapons
EXTRA_WEAPONS = ()


def attacks():
    def attack(id_, name, **fields):
        return {"id": id_, "name": name, "components": [{"type": "WSKAttackType", **fields}]}
    return {"id": "attacks", "name": "Attacks", "children": [
        attack("claw", "Claw", attackDamage=1, attackRange=2.2, attackSpeed=1.5, hurtEffect="claw"),
        attack("slam", "Slam", attackAnimation="Slam", attackDamage=2, attackRange=2.6, attackSpeed=1.2,
               hurtEffect="claw"),
        attack("spit", "Spit", projectile="@templates/spit", attackDamage=1, attackRange=0.8, hurtEffect="splash"),
        attack("lob", "Lob", attackAnimation="Lob", projectile="@templates/glob", attackDamage=2, attackRange=1.0,
               hurtEffect="splash"),
    ]}


def helmet(rgba):
    """The head's helmet: the body's colour, lighter, so that head and body read as one figure."""
    return [min(1.0, c * 1.25 + 0.1) for c in rgba[:3]] + [1]


def enemy(id_, name, pos, health, bonus, attack_list, rgba, delay=(1.5, 2.5), random=False, head=None, bar=False,
          muzzle=None, shape="capsule", movers=(), rotation=None):
    """An enemy: its body collider is one damage area; `head` = (damage, bonus multiplier) adds a
    head collider with an area of its own; `bar` a world-space health bar above it."""
    areas = [{"hitArea": "#" + id_, "damageEffect": SPARK}]
    children = []
    if head:
        areas.append({"hitArea": "#" + id_ + "Head", "damageMultiplier": head[0], "bonusMultiplier": head[1],
                      "damageEffect": SPARK})
        children.append({"id": id_ + "Head", "name": "Head", "position": [0, 1.3, 0], "scale": [0.6, 0.6, 0.6],
                         "components": body("sphere", helmet(rgba), "grunt-head", radius=0.5)})
    if muzzle:
        children.append({"id": id_ + "Muzzle", "name": "Muzzle", "position": list(muzzle)})
    fields = {"type": "WSKEnemy", "health": health, "bonus": bonus, "flashObject": "#" + id_,
              "attackTypes": ["#" + a for a in attack_list], "attackDelayRange": list(delay), "damageAreas": areas}
    if random:
        fields["randomAttackType"] = True
    if muzzle:
        fields["muzzles"] = ["#" + id_ + "Muzzle"]
    if bar:
        fields["healthBar"] = "#" + id_ + "Bar"
        children.append(health_bar(id_ + "Bar", 1.9 if head else 1.4))
    collider = {"radius": 0.5, "height": 2} if shape == "capsule" else {"radius": 0.6}
    model = "drone" if shape == "sphere" else "grunt-body" if head else "grunt"
    obj = {"id": id_, "name": name, "position": list(pos),
           "components": [fields, *movers, *body(shape, rgba, model, **collider),
                          {"type": "Animator", "states": ATTACK_STATES}]}
    if rotation:
        obj["rotation"] = rotation
    if children:
        obj["children"] = children
    return obj


def health_bar(id_, height):
    fill = {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return {"id": id_, "name": "HealthBar", "position": [0, height, 0], "scale": [0.01, 0.01, 0.01],
            "components": [{"type": "Canvas", "mode": "world"}, {"type": "Rect", "size": [100, 14]}],
            "children": [{"id": id_ + "Empty", "name": "Empty",
                          "components": [fill, {"type": "Image", "color": [0.15, 0.15, 0.15, 0.9]}],
                          "children": [{"id": id_ + "Full", "name": "Full",
                                        "components": [fill, {"type": "Image", "color": [0.9, 0.15, 0.1, 1]}]}]}]}


def barrel(id_, pos, drop, chance=1.0):
    return {"id": id_, "name": "Barrel" + id_[-1], "position": list(pos), "scale": [0.7, 0.9, 0.7],
            "components": [{"type": "WSKDestroyable", "health": 1, "bonus": 25, "flashObject": "#" + id_,
                            "dropChance": chance, "dropOffset": 0.1, "itemDrops": [drop],
                            "deathEffect": "@templates/blast", "damageAreas": [{"hitArea": "#" + id_}]},
                           *body("cube", [1, 1, 1, 1], texture="barrel", drawn="cylinder")]}


def placed(id_, template, pos, overrides=None):
    """A copy of one of the kit's templates (content/templates/...), placed here."""
    obj = {"id": id_, "template": "templates/" + template, "position": list(pos)}
    if overrides:
        obj["overrides"] = overrides
    return obj


def waypoint(id_, name, pos, rot=0, **fields):
    return {"id": id_, "name": name, "position": [pos[0], 1.6, pos[1]], "rotation": [0, rot, 0],
            "components": [{"type": "WSKWaypoint", **fields}]}


def spawns(*pairs):
    return [{"enemy": "#" + enemy_id, "spawnDelay": delay} for enemy_id, delay in pairs]


def route():
    """Eleven waypoints, children of "Route" in route order (the end screen's completion counts them)."""
    return {"id": "route", "name": "Route", "children": [
        waypoint("gate", "Gate", (0, 0), moveDelay=1, removeEnemiesDelay=0, nextWaypoint=["#yard"],
                 messageScreen="@templates/message-gate", startAnimation="Stride",
                 enemies=spawns(("grunt1", 0.5), ("grunt2", 1.5))),
        waypoint("yard", "Yard", (0, 12), nextWaypoint=["#alley"], pickups=["#medkit", "#grenade", "#riflePickup"],
                 lookAtWaypoint=True, moveDelay=2.5, moveSpeed=6, moveAcceleration=0.05, turnSpeed=70,
                 removeEnemiesDelay=0, endAnimation="Land"),
        waypoint("alley", "Alley", (6, 22), 40, nextWaypoint=["#cover"], moveDelay=0.5, moveSpeed=8, turnSpeed=60,
                 removeEnemiesDelay=0, enemies=spawns(("walker", 0.3), ("drone", 1.2))),
        waypoint("cover", "Cover", (8, 30), 60, nextWaypoint=["#crossroads"], hidingObject="#coverSpot", moveDelay=1,
                 removeEnemiesDelay=0, moveSpeed=12, moveAcceleration=0.1, turnSpeed=140,
                 specialFunctions=[{"target": "#slowMotion", "call": "StartSlowMotion"}],
                 enemies=spawns(("gunner", 0.5), ("spitter", 2))),
        waypoint("crossroads", "Crossroads", (8, 38), nextWaypoint=["#leftPath", "#rightPath"],
                 messageScreen="@templates/message-crossroads", removeEnemiesDelay=0, turnSpeed=150),
        waypoint("leftPath", "Left Path", (2, 48), -20, nextWaypoint=["#rejoin"], moveDelay=0.5,
                 removeEnemiesDelay=0, enemies=spawns(("grunt4", 0.4), ("grunt5", 1.0))),
        waypoint("rightPath", "Right Path", (14, 48), 20, nextWaypoint=["#rejoin"], moveDelay=0.5,
                 removeEnemiesDelay=0, enemies=spawns(("drone2", 0.4), ("grunt6", 1.0))),
        waypoint("rejoin", "Rejoin", (8, 58), nextWaypoint=["#overlook"], moveDelay=1, turnSpeed=45,
                 messageScreen="@templates/message-brute", removeEnemiesDelay=0,
                 enemies=spawns(("brute", 0.8))),
        waypoint("overlook", "Overlook", (8, 66), nextWaypoint=["#bridge"], lookAtEnemies=False, freeLook=25,
                 moveDelay=0.5, removeEnemiesDelay=0, startAnimation="Stride",
                 enemies=spawns(("sniper1", 0.5), ("sniper2", 1.5))),
        waypoint("bridge", "Bridge", (8, 74), nextWaypoint=["#exit"], pickups=["#star"], moveDelay=2,
                 moveSpeed=5, removeEnemiesDelay=0, endAnimation="Land",
                 specialFunctions=[{"target": "#controller", "call": "HitPlayer"}]),
        waypoint("exit", "Exit", (8, 84), nextWaypoint=[], removeEnemiesDelay=0),
    ]}


def enemies():
    walker_path = {"type": "WSKEnemyPath", "pathPoints": ["#walk0", "#walk1", "#walk2"], "moveSpeed": 2,
                   "moveDelayRange": [0.5, 1.5]}
    return [
        enemy("grunt1", "Grunt1", (-3, 1, 9), 5, 100, ["claw", "slam"], [0.8, 0.2, 0.2, 1], delay=(1, 1.5)),
        enemy("grunt2", "Grunt2", (3, 1, 10), 6, 150, ["spit"], [0.75, 0.25, 0.3, 1], delay=(1.5, 2.5),
              head=(2, 2), bar=True, muzzle=(0, 0.6, -0.6)),
        enemy("walker", "Walker", (16, 1, 27), 6, 200, ["spit", "lob"], [0.9, 0.4, 0.1, 1], random=True,
              head=(2, 3), muzzle=(0, 0.6, 0.6), movers=[walker_path]),
        enemy("drone", "Drone", (12, 3.5, 29), 3, 250, ["claw"], [0.3, 0.3, 0.9, 1], delay=(2, 3), shape="sphere",
              movers=[{"type": "WSKFlier", "flyingAreaSize": [4, 1.5, 2], "moveSpeed": 1.5,
                       "moveDelayRange": [0.5, 1]}]),
        enemy("gunner", "Gunner", (17, 1, 34), 8, 300, ["spit", "spit", "lob"], [0.6, 0.2, 0.5, 1], delay=(1, 2),
              head=(2, 3), bar=True, muzzle=(0, 0.6, -0.6)),
        enemy("spitter", "Spitter", (15, 1, 27), 5, 150, ["spit"], [0.75, 0.3, 0.2, 1], delay=(2, 3),
              head=(2, 2), muzzle=(0, 0.6, -0.6)),
        enemy("grunt4", "Grunt4", (-2, 1, 57), 5, 100, ["claw", "slam"], [0.8, 0.2, 0.2, 1], delay=(1, 2)),
        enemy("grunt5", "Grunt5", (3, 1, 58), 6, 150, ["spit", "lob"], [0.75, 0.25, 0.3, 1], delay=(1.2, 2),
              head=(2, 2), muzzle=(0, 0.6, -0.6)),
        enemy("drone2", "Drone2", (16, 3.5, 57), 3, 250, ["claw"], [0.3, 0.3, 0.9, 1], delay=(2, 3), shape="sphere",
              movers=[{"type": "WSKFlier", "flyingAreaSize": [5, 1.5, 2], "moveSpeed": 1.2,
                       "moveDelayRange": [0.5, 1.2]}]),
        enemy("grunt6", "Grunt6", (12, 1, 58), 6, 150, ["spit", "lob"], [0.75, 0.25, 0.3, 1], delay=(1.5, 2.5),
              head=(2, 2), muzzle=(0, 0.6, -0.6)),
        enemy("brute", "Brute", (8, 1, 68), 12, 500, ["claw", "slam"], [0.5, 0.1, 0.1, 1], random=True,
              delay=(1.2, 2), head=(2, 3), bar=True),
        enemy("sniper1", "Sniper1", (-1, 3, 78), 5, 200, ["spit"], [0.4, 0.6, 0.3, 1], delay=(2, 3),
              head=(3, 3), muzzle=(0, 0.6, -0.6)),
        enemy("sniper2", "Sniper2", (17, 3, 78), 5, 200, ["spit", "lob"], [0.4, 0.6, 0.3, 1], delay=(2, 3),
              head=(3, 3), muzzle=(0, 0.6, -0.6)),
    ]


def props():
    walkway = {"id": "walkway", "name": "Walkway", "children": [
        {"id": "walk0", "name": "Walk0", "position": [16, 1, 27]},
        {"id": "walk1", "name": "Walk1", "position": [14, 1, 30]},
        {"id": "walk2", "name": "Walk2", "position": [18, 1, 30]}]}
    # The hiding place is where the view crouches, beside the waypoint and low, facing as the
    # waypoint does; the crate stands in front of it where the view looks during the fight (toward
    # the enemies, 26 degrees to the right), near enough to fill the view below the gun.
    crate = {"id": "coverSpot", "name": "CoverSpot", "position": [8.7, 0.85, 30.7], "rotation": [0, 60, 0],
             "components": [{"type": "WSKHittable", "flashObject": "#crate", "hitEffect": "@templates/hole",
                             "attachHitEffect": True}],
             "children": [{"id": "crate", "name": "Crate", "position": [0.61, -0.35, 1.26], "rotation": [0, 26, 0],
                           "scale": [1.8, 1, 0.6], "components": body("cube", [1, 1, 1, 1], texture="crate")}]}

    def block(id_, pos, scale, rgba=(1, 1, 1, 1), texture="wall", size=2):
        return {"id": id_, "name": id_[0].upper() + id_[1:], "position": list(pos), "scale": list(scale),
                "components": body("cube", list(rgba), texture=texture, texture_size=size)}
    return [
        {"id": "ground", "name": "Ground", "position": [6, -0.1, 42], "scale": [60, 0.2, 110],
         "components": body("cube", [1, 1, 1, 1], texture="ground", texture_size=4)},
        block("wallWest", (-8, 1.5, 30), (1, 3, 40)),
        block("wallEast", (22, 1.5, 40), (1, 3, 50)),
        block("ledgeWest", (-1, 1, 78), (4, 2, 3)),
        block("ledgeEast", (17, 1, 78), (4, 2, 3)),
        block("divider", (8, 1, 48), (3, 2, 3), texture="crate", size=0),
        walkway,
        crate,
        barrel("barrel1", (-1, 0.45, 6), "@templates/items/medkit"),
        barrel("barrel2", (-1, 0.45, 54), "@templates/items/grenade"),
        barrel("barrel3", (15, 0.45, 54), "@templates/items/medkit"),
        placed("medkit", "items/medkit", (-1.5, 0.4, 16)),
        placed("grenade", "items/grenade", (0, 0.4, 17)),
        placed("riflePickup", "items/rifle", (1.5, 0.5, 16), {"WSKPickup": {"weaponPickup": "#rifle"}}),
        placed("star", "items/star", (8, 1.4, 78)),
    ]


def exit_sign(position):
    """A world-space sign over the exit that keeps facing the camera."""
    return {"id": "exitSign", "name": "ExitSign", "position": list(position), "scale": [0.012, 0.012, 0.012],
            "components": [{"type": "Canvas", "mode": "world"}, {"type": "Rect", "size": [200, 60]},
                           {"type": "WSKLookAt"}],
            # The canvas faces along its forward axis, toward the camera: its words face back along it.
            "children": [{"id": "exitWords", "name": "Text", "rotation": [0, 180, 0],
                          "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                         {"type": "Text", "text": "EXIT", "fontSize": 48, "alignment": "middleCenter",
                                          "color": [0.5, 1, 0.5, 1]}]}]}
