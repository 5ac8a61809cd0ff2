"""The Depot: the demo's third level, a container yard at night. It shows what Level1 leaves
out or uses least: a shotgun (pellets and spread), a cover that can be shot to pieces (the kit's
route/cover template), a crossroads of three branches, a waypoint that moves on without waiting
for its enemies and switches them off behind it, a drone pair, and heavier fog under a dark sky."""

from demo_levels.world import barrel, body, enemy, placed, spawns, waypoint

START = "#dock"
EXIT = (0, 3.4, 66)
# Night: a dim violet horizon that the far containers sink into, deep blue overhead.
SKY = {"backgroundColor": [0.2, 0.18, 0.28, 1], "skyColor": [0.03, 0.05, 0.16, 1], "fogDistance": 22}
PLAYER_WEAPONS = ["pistol", "shotgun"]
# The player hides on arrival at the cover and holds the hide input to come out (Level1 has it
# the other way round).
PLAYER_FIELDS = {"autoHide": True}
EXTRA_WEAPONS = [("shotgun", "Shotgun",
                  {"type": "WSKWeapon", "weaponName": "Shotgun", "ammo": 6, "fireRate": 0.5, "hitRange": 30,
                   "damage": 1, "recoil": [4, 8], "pelletsPerShot": 6, "shotSpread": 0.05,
                   "ammoIcon": "rifleAmmo", "crosshair": "crosshair-rifle", "soundShoot": "shot-rifle"})]


def route():
    """Seven stops, three of them the crossroads' branches, children of "Route" in route order."""
    return {"id": "route", "name": "Route", "children": [
        waypoint("dock", "Dock", (0, 0), moveDelay=1, removeEnemiesDelay=0, nextWaypoint=["#gantry"],
                 messageScreen="@templates/message-depot", startAnimation="Stride",
                 enemies=spawns(("docker1", 0.5), ("docker2", 1.2), ("drone1", 2))),
        waypoint("gantry", "Gantry", (0, 12), nextWaypoint=["#junction"], hidingObject="#crateCover", moveDelay=1,
                 removeEnemiesDelay=0, pickups=["#shotgunCrate"], turnSpeed=120,
                 enemies=spawns(("lobber1", 0.6), ("lobber2", 1.6))),
        waypoint("junction", "Junction", (0, 22), nextWaypoint=["#siloRoad", "#craneYard", "#tunnel"],
                 messageScreen="@templates/message-junction", removeEnemiesDelay=0, turnSpeed=150),
        waypoint("siloRoad", "Silo Road", (-6, 32), -30, nextWaypoint=["#bay"], moveDelay=0.5, removeEnemiesDelay=0,
                 enemies=spawns(("silo1", 0.4), ("silo2", 1.0))),
        waypoint("craneYard", "Crane Yard", (0, 33), nextWaypoint=["#bay"], moveDelay=0.5, removeEnemiesDelay=0,
                 enemies=spawns(("craneSniper", 0.4), ("craneWalker", 1.0))),
        waypoint("tunnel", "Tunnel", (6, 32), 30, nextWaypoint=["#bay"], moveDelay=0.5, removeEnemiesDelay=0,
                 enemies=spawns(("tunnelDrone1", 0.4), ("tunnelDrone2", 1.0))),
        # Runners cross the bay: the route does not wait for them, and switches them off behind it.
        waypoint("bay", "Loading Bay", (0, 44), nextWaypoint=["#lift"], waitForEnemies=False, moveDelay=4,
                 removeEnemiesDelay=1.5, lookAtWaypoint=True, moveSpeed=5, moveAcceleration=0.05,
                 enemies=spawns(("runner1", 0.3), ("runner2", 0.9))),
        waypoint("lift", "Lift", (0, 54), nextWaypoint=["#depotExit"], moveDelay=1, removeEnemiesDelay=0,
                 messageScreen="@templates/message-foreman", enemies=spawns(("foreman", 0.8))),
        waypoint("depotExit", "Exit", (0, 62), nextWaypoint=[], removeEnemiesDelay=0),
    ]}


def flier(id_, name, pos, area):
    return enemy(id_, name, pos, 3, 250, ["claw"], [0.95, 0.75, 0.2, 1], delay=(2, 3), shape="sphere",
                 movers=[{"type": "WSKFlier", "flyingAreaSize": list(area), "moveSpeed": 1.4,
                          "moveDelayRange": [0.5, 1]}])


def enemies():
    muzzle = (0, 0.6, -0.6)
    path = {"type": "WSKEnemyPath", "pathPoints": ["#crane0", "#crane1"], "moveSpeed": 1.5,
            "moveDelayRange": [0.5, 1.2]}
    return [
        enemy("docker1", "Docker1", (-3, 1, 9), 5, 100, ["claw", "slam"], [0.2, 0.55, 0.75, 1], delay=(1, 1.6)),
        enemy("docker2", "Docker2", (3, 1, 10), 6, 150, ["spit"], [0.25, 0.5, 0.7, 1], head=(2, 2), bar=True,
              muzzle=muzzle),
        flier("drone1", "Drone1", (0, 3.5, 12), (5, 1.5, 2)),
        enemy("lobber1", "Lobber1", (5, 1, 22), 6, 200, ["lob", "spit"], [0.55, 0.35, 0.75, 1], head=(2, 3),
              muzzle=muzzle, random=True),
        enemy("lobber2", "Lobber2", (-4, 1, 21), 6, 200, ["spit", "lob"], [0.5, 0.3, 0.7, 1], head=(2, 3),
              muzzle=muzzle),
        enemy("silo1", "Silo1", (-10, 1, 41), 5, 150, ["claw", "slam"], [0.7, 0.55, 0.2, 1], delay=(1, 2)),
        enemy("silo2", "Silo2", (-5, 1, 42), 6, 150, ["spit"], [0.65, 0.5, 0.2, 1], head=(2, 2), muzzle=muzzle),
        enemy("craneSniper", "CraneSniper", (3, 4.4, 43), 5, 250, ["spit"], [0.3, 0.65, 0.45, 1], delay=(2, 3),
              head=(3, 3), muzzle=muzzle),
        enemy("craneWalker", "CraneWalker", (-2, 1, 41), 6, 200, ["spit", "lob"], [0.25, 0.6, 0.4, 1],
              random=True, head=(2, 3), muzzle=muzzle, movers=[path]),
        flier("tunnelDrone1", "TunnelDrone1", (8, 3, 41), (3, 1, 2)),
        flier("tunnelDrone2", "TunnelDrone2", (4, 3.5, 42), (3, 1, 2)),
        enemy("runner1", "Runner1", (-4, 1, 50), 4, 150, ["spit"], [0.8, 0.3, 0.25, 1], delay=(1.5, 2),
              muzzle=muzzle),
        enemy("runner2", "Runner2", (5, 1, 51), 4, 150, ["spit"], [0.8, 0.35, 0.25, 1], delay=(1.5, 2),
              muzzle=muzzle),
        enemy("foreman", "Foreman", (0, 1, 62), 14, 600, ["claw", "slam"], [0.85, 0.6, 0.1, 1], random=True,
              delay=(1.2, 2), head=(2, 3), bar=True),
    ]


def box(id_, pos, scale, texture, size=2, tint=(1, 1, 1, 1), rot=0):
    return {"id": id_, "name": id_[0].upper() + id_[1:], "position": list(pos), "rotation": [0, rot, 0],
            "scale": list(scale), "components": body("cube", list(tint), texture=texture, texture_size=size)}


def container(id_, pos, tint, rot=0):
    """A shipping container, 6 long and 2.6 high, of ribbed metal in its own colour."""
    return box(id_, (pos[0], 1.3 + pos[1], pos[2]), (2.4, 2.6, 6), "metal", 1.5, tint, rot)


def props():
    crane_path = {"id": "cranePath", "name": "CranePath", "children": [
        {"id": "crane0", "name": "Crane0", "position": [-2, 1, 41]},
        {"id": "crane1", "name": "Crane1", "position": [2, 1, 41.5]}]}
    return [
        box("yard", (0, -0.1, 34), (40, 0.2, 90), "paving", 3),
        box("fenceWest", (-13, 2, 32), (0.5, 4, 80), "metal", 2, (0.6, 0.65, 0.7, 1)),
        box("fenceEast", (13, 2, 32), (0.5, 4, 80), "metal", 2, (0.6, 0.65, 0.7, 1)),
        container("containerBlue", (-8, 0, 10), (0.35, 0.5, 0.85, 1)),
        container("containerRed", (8, 0, 14), (0.85, 0.3, 0.2, 1), 10),
        container("containerGreen", (-9, 2.6, 11), (0.35, 0.7, 0.4, 1), 5),
        container("containerYard", (-1, 0, 47), (0.8, 0.6, 0.2, 1), 90),
        container("containerSilo", (-11, 0, 36), (0.75, 0.75, 0.8, 1)),
        container("containerTunnel", (10, 0, 38), (0.4, 0.45, 0.9, 1), -15),
        box("craneTower", (3, 1.7, 43), (2, 3.4, 2), "crate", 0),
        box("liftDeck", (0, 0.1, 60), (6, 0.2, 6), "metal", 1, (0.5, 0.5, 0.55, 1)),
        crane_path,
        # The kit's cover that can be shot to pieces, with its crate in front of the view: the
        # point as low as the view crouches at Level1's cover, so that the crate rises above it.
        placed("crateCover", "route/cover", (0.6, 0.85, 12.4)),
        barrel("barrel4", (2, 0.45, 6), "@templates/items/grenade"),
        barrel("barrel5", (3, 0.45, 48), "@templates/items/medkit"),
        placed("shotgunCrate", "items/rifle", (-1.2, 0.5, 15),
               {"WSKPickup": {"weaponPickup": "#shotgun"}, "Rifle/WSKWeapon": {"weaponName": "Shotgun", "ammo": 6}}),
    ]
