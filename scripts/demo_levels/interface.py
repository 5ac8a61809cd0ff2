"""Interface pieces of the demo levels: the in-game canvas with one or two player interfaces, the
kit's pause and end screens wired to the controller, and the message screens. Screen pixels,
origin bottom-left."""


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "Rect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min)}
    if pivot:
        r["pivot"] = list(pivot)
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    r["size"] = list(size)
    return r


FILL = {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
# Laid out for 1280x720 and scaled so that all of it fits any screen, a phone's too.
SCREEN_CANVAS = {"type": "Canvas", "scaleMode": "scaleWithScreenSize", "screenMatchMode": "expand"}
WHITE = [1, 1, 1, 1]
# Player 2's colour: its crosshair, hearts (a blue heart of their own), the plates under its
# bullets, score and end-screen figures; player 1's is white, the sprites' own colours.
PLAYER2_BLUE = [0.5, 0.8, 1, 1]


def text(id_, name, words, size, r, align="middleCenter", color=None):
    t = {"type": "Text", "text": words, "fontSize": size, "alignment": align, "blocksPointer": False}
    if color:
        t["color"] = color
    return {"id": id_, "name": name, "components": [r, t]}


def button(id_, name, label, actions, r, extra=()):
    """A button with the generated button picture, a click sound and its label child "Text"."""
    return {
        "id": id_, "name": name,
        "components": [r, {"type": "Image", "sprite": "button", "color": WHITE},
                       {"type": "Button", "onClick": actions},
                       {"type": "WSKPlaySound", "sound": "button", "playOnStart": False, "playOnClick": True},
                       *extra],
        "children": [text(id_ + "Label", "Text", label, 22, FILL)],
    }


def player_interface(p, side, two):
    """The children the player binds by name: crosshair, health and ammunition grids, the reload
    button, the inventory, the dead message. `side` 0 is the left (player 1), 1 the right. With
    `two` players each keeps to its side: hearts, bullets, buttons and items in its own corners
    (player 1's bullets above the hide button); alone, the bullets take the bottom-right corner."""
    left = side == 0
    corner = 0 if left else 1
    sign = 1 if left else -1
    low = corner if two else 1 - corner  # the bottom corner of the bullets and buttons
    low_sign = 1 if low == 0 else -1
    lift = 56 if two and left else 0  # clear of the hide button
    hearts_width = 222 if two and not left else 400  # six hearts, flush with the right edge
    tint = WHITE if left else PLAYER2_BLUE
    plate = [] if left else [{"type": "Image", "color": PLAYER2_BLUE[:3] + [0.45], "blocksPointer": False}]
    return {
        "id": p + "Interface", "name": "PlayerInterface" if left else "Player2Interface",
        "components": [FILL],
        "children": [
            {"id": p + "Crosshair", "name": "Crosshair",
             "components": [rect((0, 0), size=(48, 48)),
                            {"type": "Image", "sprite": "crosshair", "color": tint,
                             "blocksPointer": False},
                            {"type": "ClipPlayer", "clip": "CrosshairKick", "playAutomatically": False}]},
            {"id": p + "HealthGrid", "name": "HealthGrid",
             "components": [rect((corner, 1), pivot=(corner, 1), pos=(16 * sign, -16), size=(hearts_width, 40)),
                            {"type": "GridLayout", "cellSize": [32, 32], "spacing": [6, 6]}],
             "children": [{"id": p + "Health", "name": "Health", "components": [{"type": "Rect"}], "children": [
                 {"id": p + "HealthIcon", "name": "HealthIcon",
                  "components": [FILL, {"type": "Image", "sprite": "heart" if left else "heart-p2", "color": WHITE,
                                       "blocksPointer": False},
                                 {"type": "ClipPlayer", "clips": ["HealthGain", "HealthLose"],
                                  "playAutomatically": False}]}]}]},
            {"id": p + "AmmoGrid", "name": "AmmoGrid",
             "components": [rect((low, 0), pivot=(low, 0), pos=(16 * low_sign, 16 + lift),
                                 size=(200 if two and not left else 300, 80)),
                            {"type": "GridLayout", "spacing": [4, 4]}],
             # Player 2's bullets stand on plates of its colour (a tint would turn brass grey).
             "children": [{"id": p + "Ammo", "name": "Ammo", "components": [{"type": "Rect"}, *plate], "children": [
                 {"id": p + "AmmoIcon", "name": "AmmoIcon",
                  "components": [FILL, {"type": "Image", "color": WHITE, "blocksPointer": False},
                                 {"type": "ClipPlayer", "clips": ["AmmoReload", "AmmoShoot"],
                                  "playAutomatically": False}]}]}]},
            {**button(p + "Reload", "ButtonReload", "RELOAD", [],
                      rect((low, 0), pivot=(low, 0), pos=(16 * low_sign, 104 + lift), size=(160, 48))),
             "active": False},
            {"id": p + "Weapons", "name": "InventoryWeapons",
             "components": [rect((low, 0), pivot=(low, 0), pos=(16 * low_sign, 160 + lift), size=(24, 64))],
             "children": [{"id": p + "WeaponIcon", "name": "Icon",
                           "components": [FILL, {"type": "Image", "color": WHITE, "blocksPointer": False}]}]},
            {"id": p + "Items", "name": "InventoryItems",
             "components": [rect((corner, 1), pivot=(corner, 1), pos=(16 * sign, -104 if two else -64), size=(56, 56))],
             "children": [
                 {"id": p + "ItemIcon", "name": "Icon", "active": False,
                  "components": [FILL, {"type": "Image", "color": WHITE, "blocksPointer": False}]},
                 {"id": p + "ItemNext", "name": "ButtonNext",
                  "components": [rect((0, 0), pivot=(0, 1), size=(56, 20))],
                  "children": [text(p + "ItemSlot", "Text", "", 16, FILL)]}]},
            {"id": p + "Dead", "name": "DeadMessage", "active": False,
             "components": [rect((0.25 + 0.5 * side, 0.5), size=(400, 60)),
                            {"type": "Text", "text": "DOWN", "fontSize": 40, "alignment": "middleCenter",
                             "color": [1, 0.3, 0.3, 1], "blocksPointer": False}]},
        ],
    }


def game_canvas(players):
    children = [
        {"id": "hurtEffect", "name": "HurtEffect",
         "components": [rect(size=(320, 320)),
                        {"type": "Image", "sprite": "splash", "color": [1, 1, 1, 0.85], "blocksPointer": False},
                        {"type": "ClipPlayer", "clip": "HurtFade", "playAutomatically": False}]},
        *[player_interface(p, side, len(players) == 2) for side, p in enumerate(players)],
    ]
    if len(players) == 2:
        # Each score under its player's hearts, in the player's colour.
        children.append({"id": "textScore", "name": "TextScore",
                         "components": [rect((0, 1), pivot=(0, 1), pos=(16, -60), size=(300, 40)),
                                        {"type": "Text", "text": "0", "fontSize": 32, "alignment": "upperLeft",
                                         "blocksPointer": False},
                                        {"type": "ClipPlayer", "clip": "ScorePulse", "playAutomatically": False}]})
        children.append({"id": "textScore2", "name": "TextScorePlayer2",
                         "components": [rect((1, 1), pivot=(1, 1), pos=(-16, -60), size=(300, 40)),
                                        {"type": "Text", "text": "0", "fontSize": 28, "alignment": "upperRight",
                                         "color": PLAYER2_BLUE, "blocksPointer": False}]})
    else:
        children.append({"id": "textScore", "name": "TextScore",
                         "components": [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -16), size=(300, 40)),
                                        {"type": "Text", "text": "0", "fontSize": 32, "alignment": "upperCenter",
                                         "blocksPointer": False},
                                        {"type": "ClipPlayer", "clip": "ScorePulse", "playAutomatically": False}]})
    hide = button("buttonHide", "ButtonHide", "HIDE", [], rect((0, 0), pivot=(0, 0.5), pos=(16, 40), size=(190, 48)))
    # Shown in place of the label's "HIDE" while the player hides, in amber so that the state reads
    # at a glance; the label's child, so that the two never count as overlapping, and turned over
    # itself, so that it reads upright on the button flipped while hiding.
    hide["children"][0]["children"] = [{**text("buttonHideHiding", "TextHiding", "LEAVE COVER", 22, FILL,
                                               color=[1, 0.75, 0.25, 1]), "scale": [1, -1, 1], "active": False}]
    children.append({**hide, "active": False})
    # Shown only while the start menu's attract mode plays the level.
    children.append({**text("attractBanner", "AttractBanner", "DEMO  –  PRESS ANY BUTTON", 26,
                            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(480, 36)), color=[1, 0.85, 0.4, 1]),
                     "active": False})
    return {"id": "gameCanvas", "name": "GameCanvas",
            "components": [SCREEN_CANVAS, {"type": "WSKAttractBanner", "banner": "#attractBanner"}],
            "children": children}


def screen(id_, name, template, buttons, stats=(), stats_width=0):
    """One of the kit's screens (content/templates/screens), its buttons wired to the controller
    and drawn with the generated button picture; the `stats` labels widened to `stats_width` for
    two players."""
    overrides = {}
    for button_name, call in buttons:
        overrides["Base/" + button_name + "/Button"] = {"onClick": [{"target": "#controller", "call": call}]}
        overrides["Base/" + button_name + "/Image"] = {"sprite": "button", "color": WHITE}
    if stats:
        # Two columns of figures, player 1's and player 2's, need more than one player's width: the
        # labels take the width the rank's medal (none for two players) leaves; player 2's column
        # in its crosshair's blue.
        overrides["Base/Stats/Rect"] = {"size": [stats_width, 180]}
        for label in stats:
            overrides["Base/Stats/" + label + "/Rect"] = {"size": [stats_width, 40]}
            overrides["Base/Stats/" + label + "/Player2/Text"] = {"color": PLAYER2_BLUE}
    return {"id": id_, "name": name, "template": "templates/screens/" + template, "overrides": overrides}


def screens(two_players):
    stats = ("TextAccuracy", "TextHealth", "TextCompletion", "TextScore") if two_players else ()
    # The phone's controls first, so that the pause and end screens draw over them.
    return [
        {"id": "touchControls", "name": "TouchControls", "template": "templates/touch-controls"},
        screen("pauseCanvas", "PauseCanvas", "pause", [("ButtonResume", "Unpause"), ("ButtonMenu", "MainMenu")]),
        screen("victoryCanvas", "VictoryCanvas", "victory", [("ButtonRetry", "Restart"), ("ButtonMenu", "MainMenu")],
               stats, 560),
        # The game-over panel is 40 narrower: the same margin of 40 on each side of the figures.
        screen("gameOverCanvas", "GameOverCanvas", "game-over",
               [("ButtonRetry", "Restart"), ("ButtonMenu", "MainMenu")], stats, 520),
    ]


def message_template(id_, words):
    """A message screen: copied on arrival at its waypoint, fades in and removes itself."""
    return {"id": id_, "name": "Message", "components": [SCREEN_CANVAS, {"type": "WSKRemoveAfterTime",
                                                                          "removeAfterTime": 2.5}],
            "children": [{"id": "words", "name": "Text",
                          "components": [rect((0.5, 0.5), pos=(0, 180), size=(900, 90)),
                                         {"type": "Text", "text": words, "fontSize": 54,
                                          "alignment": "middleCenter", "color": [1, 0.85, 0.4, 1],
                                          "blocksPointer": False},
                                         {"type": "ClipPlayer", "clip": "MessageFade"}]}]}
