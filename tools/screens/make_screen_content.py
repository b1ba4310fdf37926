#!/usr/bin/env python3
"""Writes the content of the screens around the levels: the scenes Splash (the game's first scene),
LevelSelect, ArcadeSelect (the main menu) and CharacterSelect, and the templates
prefabs/UI/OptionsScreen, prefabs/UI/ProfileBox and prefabs/UI/HighscoresScreen. Each scene holds the
audio manager template (prefabs/Audio/AudioManager) when the content has one, since any of them can
be the first scene of a run. The files are committed; edit this script and run it again
(python3 tools/screens/make_screen_content.py) rather than editing them by hand.

Everything is laid out on the portrait 1080 x 1920 reference canvas in the level interface's
colours: dark olive panels, cream labels, green buttons."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

BACKDROP = [0.11, 0.125, 0.09, 1]
PANEL = [0.17, 0.19, 0.14, 1]
CELL = [0.26, 0.29, 0.2, 1]
ACCENT = [0.45, 0.56, 0.26, 1]
CREAM = [0.95, 0.92, 0.8, 1]
MUTED = [0.72, 0.7, 0.6, 1]
GOLD = [1, 0.84, 0.3, 1]
SHADOW = [0, 0, 0, 0.55]
DIM = [0, 0, 0, 0.62]

LEVEL_COUNT = 46
ROW_STEP = 300  # reference units between rows of the level grid
HEADER = 220
FOOTER = 330


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(bottom=0, top=0, left=0, right=0):
    """A rectangle filling its parent, inset by the given margins."""
    return rect(pos=((left - right) / 2, (bottom - top) / 2), size=(-(left + right), -(bottom + top)),
                amin=(0, 0), amax=(1, 1))


def image(color, sprite=None, sliced=False, raycast=True, envelope=False, anchor=None):
    """An image; `envelope` keeps the sprite's aspect and covers the rectangle (backgrounds), cut
    around the picture's point `anchor` (shares from its left and top) when the screen's shape
    differs."""
    c = {"type": "Image", "color": color}
    if anchor:
        c["cropAnchor"] = list(anchor)
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = 1
        c["sliceBorder"] = 24
    if envelope:
        c["fit"] = 1
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=CREAM, align=1):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}


def obj(name, components, children=None, oid=None, active=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, size, r, color=CREAM, align=1, shadow=False):
    """A label; with a drop shadow twin ("<name>Shadow") drawn under it."""
    out = []
    if shadow:
        offset = dict(r)
        offset["anchoredPosition"] = [r["anchoredPosition"][0] + 4, r["anchoredPosition"][1] - 5]
        out.append(obj(name + "Shadow", [offset, text(value, size, SHADOW, align)]))
    out.append(obj(name, [r, text(value, size, color, align)]))
    return out


def button(name, oid, r, caption, size=52, color=ACCENT, sprite="Sprites/UI/button", icon=None):
    children = []
    if icon:
        children.append(obj("Icon", [rect(size=(96, 96)), image(CREAM, icon, raycast=False)]))
    if caption:
        children.append(obj("Label", [stretch(), text(caption, size)]))
    return obj(name, [r, image(color, sprite, sliced=sprite == "Sprites/UI/button"),
                      {"type": "Button", "targetGraphic": "@%s:Image" % oid}], children, oid)


def toggle(name, oid, r, is_on=True):
    return obj(name, [r, image(CELL, "Sprites/UI/button", sliced=True),
                      {"type": "Toggle", "isOn": is_on, "graphic": "@%sMark" % oid, "targetGraphic": "@%s:Image" % oid}],
               [obj("Checkmark", [rect(size=(r["sizeDelta"][0] - 30, r["sizeDelta"][1] - 30)),
                                  image(GOLD, "Sprites/UI/check", raycast=False)], oid=oid + "Mark")], oid)


def canvas(sorting=0):
    return {"type": "Canvas", "sortingOrder": sorting}


def dumps(value, indent=0):
    """JSON with one object per line block: each component (and any value without nested objects
    or lists of objects) on a line of its own, children indented below their object."""
    pad = "  " * indent
    if isinstance(value, dict) and any(isinstance(v, (dict, list)) and v and
                                       (isinstance(v, dict) or isinstance(v[0], dict)) for v in value.values()):
        items = ['%s  %s: %s' % (pad, json.dumps(k), dumps(v, indent + 1).lstrip()) for k, v in value.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and isinstance(value[0], dict):
        return pad + "[\n" + ",\n".join(dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
    return pad + json.dumps(value)


def write(path, document):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dumps(document) + "\n")


def audio_manager():
    """The audio manager, for scenes that may be the first of a run (it survives scene loads)."""
    if os.path.exists(os.path.join(ROOT, "prefabs/Audio/AudioManager.json")):
        return [{"prefab": "prefabs/Audio/AudioManager"}]
    return []


def splash():
    loading = {"prefab": "prefabs/UI/LoadingScreen", "id": "loading"}
    driver = obj("SplashScreen", [{"type": "SplashScreen", "loadingScreen": "@loading"}])
    write("Scenes/Splash", {"objects": audio_manager() + [loading, driver]})


def camera(background):
    return obj("Main Camera", [{"type": "Camera", "backgroundColor": background}])


# ---------------------------------------------------------------- level select

def level_button(n):
    row, column = divmod(n - 1, 3)
    b = "btn%d" % n
    stars = []
    for i in range(1, 4):
        sid = "b%ds%d" % (n, i)
        stars.append(obj("star%d" % i, [rect(pos=((i - 2) * 68, 0), size=(60, 60)),
                                        {"type": "LevelStar", "starDefault": "@%s/Lit" % sid}], [
            # An unearned star: a pale ghost of the lit one, readable on the dark cell.
            obj("Unlit", [rect(size=(60, 60)), image([0.95, 0.92, 0.8, 0.28], "Sprites/UI/star", raycast=False)]),
            obj("Lit", [rect(size=(60, 60)), image([1.0, 0.8, 0.2, 1], "Sprites/UI/star", raycast=False)], active=False),
        ], sid))
    return obj("LevelButton%d" % n, [
        rect(pos=((column - 1) * 320, -(ROW_STEP / 2 + row * ROW_STEP)), size=(268, 268), amin=(0.5, 1)),
        image(CELL, "Sprites/UI/button", sliced=True),
        {"type": "Toggle", "isOn": False, "group": "@grid:ToggleGroup", "graphic": "@sel%d" % n,
         "targetGraphic": "@%s:Image" % b},
        {"type": "LevelButton", "bgImage": "@%s:Image" % b, "lockIcon": "@lock%d" % n, "levelText": "@num%d" % n,
         "levelStars": "@stars%d:LevelStars" % n, "btnToggle": "@%s:Toggle" % b},
    ], [
        obj("Selected", [stretch(), image([1, 0.84, 0.3, 0.45], "Sprites/UI/button", sliced=True, raycast=False)],
            oid="sel%d" % n),
        obj("LevelText", [rect(pos=(0, 34), size=(240, 130)), text("", 100)], oid="num%d" % n),
        obj("Stars", [rect(pos=(0, -72), size=(220, 64)),
                      {"type": "LevelStars", "star1": "@b%ds1" % n, "star2": "@b%ds2" % n, "star3": "@b%ds3" % n}],
            [obj("Padding", [stretch()], stars)], oid="stars%d" % n),
        obj("Lock", [rect(pos=(90, 90), size=(60, 60)), image(MUTED, "Sprites/UI/close", raycast=False)],
            oid="lock%d" % n, active=False),
    ], b)


def level_select():
    viewport = 1920 - HEADER - FOOTER
    rows = (LEVEL_COUNT + 2) // 3
    # Tall enough to scroll the last two rows to the top of the view, and no further: the grid never
    # leaves the view empty.
    content_height = max(rows * ROW_STEP, (rows - 2) * ROW_STEP + viewport)
    grid = obj("Grid", [rect(size=(0, content_height), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)),
                        {"type": "ToggleGroup"}],
               [level_button(n) for n in range(1, LEVEL_COUNT + 1)], "grid")
    menu_area = obj("MenuArea", [stretch()], [
        obj("ScrollView", [stretch(bottom=FOOTER, top=HEADER), image([0, 0, 0, 0]),
                           {"type": "ScrollRect", "content": "@grid:RectTransform"}], [grid], "view"),
        obj("Header", [rect(size=(0, HEADER), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), image(PANEL)],
            label("Title", "SELECT LEVEL", 64, stretch(left=250, right=250), shadow=True) +
            [button("MenuButton", "menuBtn", rect(pos=(40, 0), size=(200, 130), amin=(0, 0.5), pivot=(0, 0.5)),
                    "MENU", 48, sprite="Sprites/UI/button"),
             button("OptionsButton", "options", rect(pos=(-40, 0), size=(200, 130), amin=(1, 0.5), pivot=(1, 0.5)),
                    "OPTIONS", 36, color=CELL)]),
        # The footer holds PLAY alone, in its middle.
        obj("Footer", [rect(size=(0, FOOTER), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)), image(PANEL)], [
            button("PlayButton", "play", rect(pos=(0, 0), size=(560, 190)), "PLAY", 84),
        ]),
    ], "menu")
    root = obj("LevelSelect", [canvas(), {
        "type": "LevelSelectManager", "menuArea": "@menu", "playButton": "@play:Button",
        "optionsButton": "@options:Button", "menuButton": "@menuBtn:Button", "headerText": "@menu/Header/Title:Text",
        "loadingScreen": "@loading", "scrollingTransform": "@grid:RectTransform"}],
        [obj("Background", [stretch(), image(BACKDROP, raycast=False)]), menu_area], "select")
    loading = {"prefab": "prefabs/UI/LoadingScreen", "id": "loading", "active": False}
    write("Scenes/LevelSelect", {"objects": audio_manager() + [camera(BACKDROP), loading, root]})


# ---------------------------------------------------------------- main menu

def main_menu():
    entries = [("CampaignButton", "campaign", "CAMPAIGN", 80, ACCENT, (760, 200), 0),
               ("CharactersButton", "characters", "CHARACTERS", 64, CELL, (760, 170), -250),
               ("ProfileButton", "profile", "PROFILE", 64, CELL, (760, 170), -460),
               ("PrivacyButton", "privacy", "PRIVACY POLICY", 40, CELL, (520, 110), -680)]
    buttons = [button(name, oid, rect(pos=(0, y), size=box), caption, size, color)
               for name, oid, caption, size, color, box, y in entries]
    ui = obj("UI", [stretch(), {"type": "UI_menu", "campaignBtn": "@campaign:Button",
                                 "charactersBtn": "@characters:Button", "profileBtn": "@profile:Button",
                                 "privacyBtn": "@privacy:Button"}],
        label("Title", "KESTRAVA", 150, rect(pos=(0, 560), size=(1000, 220)), GOLD, shadow=True)
      + label("Subtitle", "TANK RANGE", 56, rect(pos=(0, 420), size=(1000, 90)), CREAM, shadow=True)
      + [obj("Buttons", [rect(pos=(0, 0), size=(900, 900))], buttons)], "ui")
    backdrop = [obj("Background", [stretch(), image(CREAM, "Sprites/Loading/loading_2", raycast=False, envelope=True,
                                                    anchor=(0.5, 1))]),
                obj("Shade", [stretch(), image([0.05, 0.06, 0.04, 0.55], raycast=False)])]
    root = obj("MainMenu", [canvas(), {"type": "MenuScreen", "UI": "@ui", "UI_menu": "@ui"}], backdrop + [ui], "menu")
    write("Scenes/ArcadeSelect", {"objects": audio_manager() + [camera(BACKDROP), root]})


# ---------------------------------------------------------------- characters

SHOWROOM = [  # template, position, turn speed (degrees a second), scale
    ("prefabs/Tanks/PlayerTank", (0, 0, 0), 40, 1),
    ("prefabs/Tanks/EnemyTank", (-3.2, 0, 6), -30, 1),
    ("prefabs/Tanks/BossTank", (3.2, 0, 6), 30, 1),
    ("prefabs/Vehicles/Car", (-3.4, 0, 12.5), 25, 1),
    ("prefabs/Vehicles/Van", (3.4, 0, 12.5), -25, 1),
    ("prefabs/Vehicles/Bus", (-4, 0, 19.5), -20, 1),
    ("prefabs/Vehicles/Truck", (4, 0, 19.5), 20, 1),
]


def characters():
    """A showroom of the game's tanks and traffic: the player's tank in front, the enemy tanks
    behind it, the vehicles at the back, each turning on a plinth of its own."""
    objects = [
        obj("Sun", [{"type": "Light", "lightType": 0, "color": [1, 0.97, 0.9, 1], "intensity": 1.1}]),
        {"name": "Main Camera", "position": [0, 9, -12], "rotation": [24, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "backgroundColor": [0.42, 0.5, 0.55, 1]}]},
        {"prefab": "prefabs/Scenery/Ground", "position": [0, 0, 20]},
    ]
    for i, (template, position, speed, scale) in enumerate(SHOWROOM, 1):
        objects.append({"name": "Plinth%d" % i, "position": [position[0], 0.02, position[2]], "scale": [5.2, 0.04, 5.2],
                        "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                        "materials": [{"color": [0.78, 0.76, 0.68, 1]}]}]})
        objects.append({"name": "Turntable%d" % i, "position": list(position),
                        "components": [{"type": "AnimateRotate", "rotateX": 0, "rotateY": 1, "rotateZ": 0, "speed": speed}],
                        "children": [{"prefab": template, "position": [0, 0, 0], "scale": scale}]})
    ui = obj("CharacterSelect", [canvas()], [
        obj("Header", [rect(size=(0, HEADER), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), image(PANEL)],
            label("Title", "SHOWROOM", 76, stretch(), shadow=True)),
        obj("Footer", [rect(size=(0, FOOTER), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)), image(PANEL)], [
            button("BackButton", "back", rect(size=(420, 170)), "BACK", 72),
        ]),
    ], "screen")
    ui["components"].append({"type": "SceneLink", "button": "@back:Button", "scene": "ArcadeSelect"})
    write("Scenes/CharacterSelect", {"objects": audio_manager() + objects + [ui]})


# ---------------------------------------------------------------- overlays

def panel(size, title, children):
    return obj("Panel", [rect(size=size), image(PANEL, "Sprites/UI/button", sliced=True)],
               label("Title", title, 72, rect(pos=(0, size[1] / 2 - 110), size=(size[0] - 80, 120)), GOLD, shadow=True)
               + children)


def close_button(size):
    return button("CloseButton", "close", rect(pos=(size[0] / 2 - 80, size[1] / 2 - 80), size=(110, 110)), "",
                  color=CELL, icon="Sprites/UI/close")


def options_screen():
    size = (900, 1280)
    rows = []
    for i, (name, oid, caption) in enumerate([("Sound", "sound", "SOUND"), ("Music", "music", "MUSIC"),
                                              ("Notifications", "notifications", "REMINDER"),
                                              ("Vibration", "vibration", "NO VIBRATION")]):
        y = 330 - i * 180
        rows.append(obj(name + "Row", [rect(pos=(0, y), size=(760, 150))], [
            obj("Label", [rect(pos=(-90, 0), size=(560, 120)), text(caption, 56, CREAM, 0)]),
            toggle(name + "Toggle", oid, rect(pos=(300, 0), size=(130, 130))),
        ]))
    rows.append(button("DoneButton", "done", rect(pos=(0, -450), size=(420, 150)), "CLOSE", 60))
    root = obj("OptionsScreen", [canvas(50), {
        "type": "OptionsScreen", "closeBtn": "@done:Button", "soundToggle": "@sound:Toggle",
        "musicToggle": "@music:Toggle", "notificationsToggle": "@notifications:Toggle",
        "vibrationToggle": "@vibration:Toggle"}], [
        obj("Dim", [stretch(), image(DIM)]),
        panel(size, "OPTIONS", rows),
    ], "options")
    write("prefabs/UI/OptionsScreen", {"root": root})


def profile_box():
    size = (900, 980)
    children = [
        obj("NameLabel", [rect(pos=(0, 230), size=(820, 80)), text("YOUR NAME", 48, MUTED, 0)]),
        obj("NameField", [rect(pos=(0, 120), size=(820, 130)), image(BACKDROP, "Sprites/UI/button", sliced=True),
                          {"type": "InputField", "textComponent": "@nameText:Text", "characterLimit": 16},
                          {"type": "NameChange"}], [
            # Sized so that the widest name the limit allows (16 W) stays inside the field.
            obj("Text", [rect(size=(780, 120)), text("", 40, CREAM, 0)], oid="nameText"),
        ], "name"),
        obj("PublicRow", [rect(pos=(0, -70), size=(760, 150))], [
            obj("Label", [rect(pos=(-90, 0), size=(560, 120)), text("PUBLIC RESULTS", 52, CREAM, 0)]),
            toggle("PublicToggle", "public", rect(pos=(300, 0), size=(130, 130)), False),
        ]),
        button("DoneButton", "done", rect(pos=(0, -340), size=(420, 150)), "CLOSE", 60),
    ]
    root = obj("ProfileBox", [canvas(50), {"type": "ProfileBox", "closeBtn": "@done:Button",
                                           "leaderboardBtn": "@public:Toggle", "nameField": "@name:InputField"}], [
        obj("Dim", [stretch(), image(DIM)]),
        panel(size, "PROFILE", children),
    ], "profile")
    write("prefabs/UI/ProfileBox", {"root": root})


def highscores_screen():
    size = (960, 1640)
    rows = []
    for n in range(1, 11):
        y = 420 - (n - 1) * 100
        rid = "row%d" % n
        rows.append(obj("HighscoresUserItem%d" % n, [rect(pos=(0, y), size=(860, 90)), {
            "type": "HighscoresUserItem", "nameText": "@%s/NameText:Text" % rid,
            "resultText": "@%s/ResultText:Text" % rid, "nameTextShadow": "@%s/NameTextShadow:Text" % rid,
            "resultTextShadow": "@%s/ResultTextShadow:Text" % rid}],
            label("NameText", "", 48, rect(pos=(-150, 0), size=(540, 90)), CREAM, 0, shadow=True)
            + label("ResultText", "", 48, rect(pos=(300, 0), size=(240, 90)), CREAM, 2, shadow=True), rid))
    tabs = [button(name, oid, rect(pos=(-330 + i * 220, 0), size=(200, 110)), caption, 40, color=CREAM)
            for i, (name, oid, caption) in enumerate([("AllButton", "all", "ALL"), ("MonthButton", "month", "MONTH"),
                                                      ("WeekButton", "week", "WEEK"), ("DayButton", "day", "DAY")])]
    for tab in tabs:
        tab["children"][0]["components"][1]["color"] = BACKDROP
    children = [
        obj("TimeButtons", [rect(pos=(0, 580), size=(880, 120))], tabs, "tabs", active=False),
        obj("UserItems", [rect(size=(880, 1100))], rows, "rows"),
        # The same look as the loading cover's caption: large cream capitals with a shadow.
        obj("LoadingCover", [rect(pos=(0, -30), size=(880, 1060)), image(PANEL)],
            label("Label", "LOADING...", 88, stretch(), CREAM, shadow=True), "cover"),
        button("ExitButton", "exit", rect(pos=(0, -700), size=(420, 150)), "CLOSE", 60),
    ]
    root = obj("HighscoresScreen", [canvas(50), {
        "type": "HighscoresScreen", "exitBtn": "@exit:Button", "allBtn": "@all:Button", "monthBtn": "@month:Button",
        "weekBtn": "@week:Button", "dayBtn": "@day:Button", "topText": "@highscores/Panel/Title:Text",
        "loadingScreen": "@cover", "timeButtons": "@tabs", "userItems": "@rows"}], [
        obj("Dim", [stretch(), image(DIM)]),
        panel(size, "", children),
    ], "highscores")
    write("prefabs/UI/HighscoresScreen", {"root": root})


if __name__ == "__main__":
    splash()
    level_select()
    main_menu()
    characters()
    options_screen()
    profile_box()
    highscores_screen()
