#!/usr/bin/env python3
"""The broken-car screen, the car buttons, the collector's pickups, the play zones and the
parking spots (points of interest) of the yard, the city and the race level.

Writes the templates car_break_screen, car_buttons and POIScreen, and puts the level objects
into content/scenes/yard.json and race.json (replacing what an earlier run put there). The
city's objects come from city_objects(), which scripts/make_city.py calls. Run from the
repository root:

    python3 scripts/break_pickups.py"""
import json
import math

# Names of the objects this script owns in a scene, so a second run replaces them.
OWNED = ("Ads", "Car break screen", "Car buttons", "Collector", "Pickups", "Play zone", "Zone respawn",
         "Parking spots")
# Local ids in the scenes (the templates have their own).
ID0 = 9800


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, txt, r, font=24, label=None, bold=False, color="#FFFFFF", id_=None,
         align="MiddleCenter", active=True):
    t = {"type": "Text", "text": txt, "fontSize": font, "bold": bold, "alignment": align,
         "color": color, "raycastTarget": False}
    if id_ is not None:
        t["id"] = id_
    comps = [r, t]
    if label:
        comps.append({"type": "TextLanguage", "labelId": label})
    obj = {"name": name, "components": comps}
    if not active:
        obj["active"] = False
    return obj


def view(id_, shown=False):
    return [{"type": "CanvasGroup"}, {"type": "UIView", "id": id_, "startShown": shown}]


def button(name, label, caption, r, color, target, method, id_=None, children=()):
    obj = {"name": name,
           "components": [r, {"type": "Image", "color": color},
                          {"type": "Button", "onClick": [{"target": target, "method": method}]}],
           "children": [text("Label", caption, rect(stretch=True), 24, label, bold=True)]
           + list(children)}
    if id_ is not None:
        obj["id"] = id_
    return obj


# --- Templates ---------------------------------------------------------------------------------

def break_screen_template():
    """The broken-car screen: a dimmed screen with the title and the countdown, then the row
    of buttons. The screen component sits on the root so hiding the screen keeps it running."""
    row = [
        button("Repair", "break.repair", "Repair", rect((0.5, 0.5), (-330, 0), (200, 64)),
               "#2F9E44", 1, "OnClick_RepairCar", id_=10,
               children=[{"name": "AD", "id": 11, "components": [
                   rect((1, 1), (8, 12), (52, 28)), {"type": "Image", "color": "#F2B705"}],
                   "children": [text("Label", "AD", rect(stretch=True), 18, "break.ad", bold=True,
                                     color="#1B1B1B")]}]),
        button("Next car", "break.next_car", "Next car", rect((0.5, 0.5), (-110, 0), (200, 64)),
               "#2A6FDB", 1, "OnClick_NextCar", id_=12),
        button("Restart", "break.restart", "Restart", rect((0.5, 0.5), (-110, 0), (200, 64)),
               "#2A6FDB", 1, "OnClick_RestartLevel", id_=13),
        button("Main menu", "break.main_menu", "Main menu", rect((0.5, 0.5), (110, 0), (200, 64)),
               "#3B4654", 1, "OnClick_MainMenu"),
    ]
    # With the next-car or the restart button shown (never both), the row stays centred.
    row[3]["components"][0]["anchoredPosition"] = [110, 0]
    screen = {"name": "Screen", "components": [rect(stretch=True), {"type": "Image", "color": "#0B0F14B8"}]
              + view(2),
              "children": [
                  text("Title", "Car broken", rect((0.5, 0.5), (0, 150), (800, 70)), 48, "break.title",
                       bold=True, color="#FF6B57"),
                  text("Countdown", "3", rect((0.5, 0.5), (0, 20), (300, 160)), 120, bold=True, id_=4,
                       active=False),
                  {"name": "Buttons", "components": [rect((0.5, 0.5), (0, -60), (800, 80))] + view(3),
                   "children": row}]}
    return {"name": "Car break screen",
            "_comment": "The broken-car screen: countdown, then repair (for an ad), next car or restart, menu.",
            "components": [{"type": "Canvas", "sortingOrder": 20},
                           {"type": "CarBreakScreen", "id": 1, "RepairForAd": True,
                            "_changeCarBtn": 12, "_repairCarBtn": 10, "_restartLevelBtn": 13,
                            "_adLabel": 11, "_carBreakContainer": 2, "_buttonsContainer": 3,
                            "_countDownT": 4}],
            "children": [screen]}


def car_buttons_template():
    """Repair, reset and next car at the left edge of the driving screen."""
    def small(name, label, caption, y, comp, method, id_):
        return {"name": name, "components": [
            rect((0, 0.5), (16, y), (150, 44), pivot=(0, 0.5)), {"type": "Image", "color": "#1E2A38D9"},
            {"type": comp, "id": id_}, {"type": "Button", "onClick": [{"target": id_, "method": method}]}],
            "children": [text("Label", caption, rect(stretch=True), 18, label)]}
    return {"name": "Car buttons", "components": [{"type": "Canvas", "sortingOrder": 3}],
            "children": [small("Repair", "break.repair_car", "Repair car", 60, "RestoreCarBtn", "RestoreCar", 1),
                         small("Reset", "break.reset_car", "Reset car", 8, "ResetCarBtn", "ResetCar", 2),
                         small("Next car", "break.next_car", "Next car", -44, "SetNextCarBtn", "SetNextCar", 3)]}


def poi_screen_template():
    """The on-screen parking bar of the points of interest (spawned on the first report)."""
    bar = {"name": "Bar", "components": [rect((0.5, 0), (0, 10), (340, 16), pivot=(0.5, 0)),
                                         {"type": "Image", "id": 2, "color": "#00FF00",
                                          "imageType": "Filled", "fillMethod": "Horizontal",
                                          "fillAmount": 0}]}
    panel = {"name": "Panel", "components": [rect((0.5, 0), (0, 240), (380, 64), pivot=(0.5, 0)),
                                             {"type": "Image", "color": "#14202EB3"}],
             "children": [{"name": "Track", "components": [
                 rect((0.5, 0), (0, 10), (340, 16), pivot=(0.5, 0)), {"type": "Image", "color": "#FFFFFF33"}]},
                 bar, text("Caption", "Park here", rect((0.5, 1), (0, -4), (360, 28), pivot=(0.5, 1)), 20,
                           "poi.park")]}
    return {"name": "POIScreen", "components": [{"type": "Canvas", "sortingOrder": 4},
                                                {"type": "POIScreen", "_fillBar": 2}],
            "children": [panel]}


# --- Level objects -----------------------------------------------------------------------------

def ring(name, pos, yaw):
    """A gold ring 1.5 m across standing on edge, its trigger the hole and a little more."""
    return {"name": name, "transform": {"position": [round(v, 3) for v in pos], "rotation": [0, round(yaw, 1), 0]},
            "layer": "Trigger",
            "components": [{"type": "BoxCollider", "size": [2.4, 2.2, 1.2], "isTrigger": True},
                           {"type": "CollectObject"}],
            "children": [{"name": "Ring", "transform": {"rotation": [0, 90, 0]}, "components": [
                {"type": "MeshFilter", "mesh": {"builder": "wheel", "radius": 0.75, "width": 0.14,
                                                "rimRadius": 0.62, "segments": 40, "spokes": 0,
                                                "brakeDisk": False}},
                {"type": "MeshRenderer", "materials": ["collector_gold"]}]}]}


def collector(pickups):
    """The collector manager with its HUD, and the pickups: (x, z, yaw) each."""
    i = ID0
    hud = {"name": "Collector HUD", "components": [{"type": "Canvas", "sortingOrder": 2}],
           "children": [{"name": "Pickups", "components": [
               rect((0, 0.5), (16, 170), (200, 84), pivot=(0, 1)), {"type": "Image", "color": "#14202EB3"}]
               + view(i + 1),
               "children": [text("Caption", "Rings", rect((0.5, 1), (0, -4), (190, 26), pivot=(0.5, 1)), 18,
                                 "collector.title", color="#F2C94C"),
                            text("Count", "0/%d" % len(pickups), rect((0.5, 1), (0, -28), (190, 30), pivot=(0.5, 1)),
                                 26, bold=True, id_=i + 2),
                            text("Time", "--:--:--", rect((0.5, 1), (0, -56), (190, 24), pivot=(0.5, 1)), 18,
                                 id_=i + 3)]}]}
    manager = {"name": "Collector",
               "_comment": "Drive through every ring: the first starts the clock, the last stops it.",
               "components": [{"type": "AudioSource", "id": i + 4, "spatialBlend": 0, "playOnAwake": False},
                              {"type": "CollectorManager", "_mainContainer": i + 1, "_collectedT": i + 2,
                               "_timeT": i + 3, "_collectClip": "SfxCollectChime",
                               "_wonClip": "SfxWinJingle", "_AS": i + 4}],
               "children": [hud]}
    rings = {"name": "Pickups", "children": [ring("Pickup %d" % (k + 1), (x, 1.1, z), yaw)
                                             for k, (x, z, yaw) in enumerate(pickups)]}
    return [manager, rings]


def play_zone(box, respawn, allowed=5):
    """The play box (min x, max x, min z, max z, min y, max y) and the respawn point."""
    i = ID0 + 20
    x0, x1, z0, z1, y0, y1 = box
    panel = {"name": "Warning", "components": [
        rect((0.5, 1), (0, -120), (460, 96), pivot=(0.5, 1)), {"type": "Image", "color": "#7A1F1FD9"}]
        + view(i + 1),
        "children": [text("Caption", "Return to the play area", rect((0.5, 1), (0, -6), (440, 36), pivot=(0.5, 1)),
                          26, "zone.return", bold=True),
                     text("Seconds", "-", rect((0.5, 0), (0, 6), (200, 46), pivot=(0.5, 0)), 36, bold=True,
                          id_=i + 2)]}
    manager = {"name": "Play zone",
               "_comment": "Outside this box the car has %d s to come back before it is put back at the respawn point." % allowed,
               "components": [{"type": "PlayZoneManager", "_mainContainer": i + 1, "_timeLeftT": i + 2,
                               "_resetToTransfromPos": i + 3, "minX": x0, "maxX": x1, "minZ": z0, "maxZ": z1,
                               "minY": y0, "maxY": y1, "AllowedTimeOutOfPlayArea": allowed}],
               "children": [{"name": "Zone HUD", "components": [{"type": "Canvas", "sortingOrder": 5}],
                             "children": [panel]}]}
    point = {"name": "Zone respawn", "id": i + 3,
             "transform": {"position": list(respawn[:3]), "rotation": [0, respawn[3], 0]}}
    return [manager, point]


def spot_frame(length=6.2, width=3.1):
    return {"name": "Frame", "components": [
        {"type": "MeshFilter", "mesh": {"builder": "boxes",
                                        "centers": [[-width / 2, 0.02, 0], [width / 2, 0.02, 0], [0, 0.02, length / 2]],
                                        "sizes": [[0.15, 0.04, length], [0.15, 0.04, length], [width, 0.04, 0.15]]}},
        {"type": "MeshRenderer", "materials": ["poi_spot"]}]}


def parking_spot(name, pos, yaw, ui, base_id, angle=30):
    """A spot of two boxes, one behind the other; with `ui` the bar on screen shows the
    progress, otherwise a column beside the spot grows."""
    x, z = pos
    boxes = []
    for k, dz in enumerate((-1.5, 1.5)):
        boxes.append({"name": "Box %d" % (k + 1), "layer": "Trigger", "transform": {"position": [0, 1.0, dz]},
                      "components": [{"type": "BoxCollider", "size": [3.0, 2.0, 3.1], "isTrigger": True},
                                     {"type": "CarEnterTrigger", "id": base_id + 1 + k},
                                     {"type": "MultiTrigger"}]})
    comp = {"type": "TriggerPOI", "_animationType": "UI" if ui else "Indicator",
            "carEnters": [base_id + 1, base_id + 2], "accaptableAngle": angle, "WaitDuration": 3,
            "WaitSpeed": 1, "_poiIncrease": "poi_increase", "_poiDecrease": "poi_decrease"}
    children = [spot_frame()] + boxes
    if not ui:
        comp["_indicatorTr"] = base_id + 3
        children.append({"name": "Indicator", "id": base_id + 3,
                         "transform": {"position": [2.3, 0, 0], "scale": [0.5, 3.0, 0.5]},
                         "children": [{"name": "Column", "transform": {"position": [0, 0.5, 0]}, "components": [
                             {"type": "MeshFilter", "mesh": {"builder": "box", "size": [1, 1, 1]}},
                             {"type": "MeshRenderer", "materials": ["poi_increase"]}]}]})
    return {"name": name, "transform": {"position": [x, 0, z], "rotation": [0, yaw, 0]},
            "components": [comp], "children": children}


def break_objects():
    # The ad front lives for the whole run: a level started on its own brings one (a copy
    # placed later removes itself), so the repair there is paid by an ad too.
    return [{"template": "ads_manager", "name": "Ads"},
            {"template": "car_break_screen", "name": "Car break screen"},
            {"template": "car_buttons", "name": "Car buttons"}]


# --- The levels --------------------------------------------------------------------------------

def yard_objects():
    # Six rings round the yard: two on the lane from the start to the heavy block, four round
    # the rest of the yard.
    rings = [(0, -20, 0), (0, -2, 0), (-38, -5, 90), (-20, 30, 0), (20, 45, 90), (40, 0, 0)]
    objs = break_objects() + collector(rings)
    # Just past the walls; a jump off the ramp over the east wall leaves it.
    objs += play_zone((-52, 52, -64, 64, -5, 40), (0, 1.0, -45, 0))
    objs.append({"name": "Parking spots", "children": [
        parking_spot("Parking spot", (0, -33), 0, False, ID0 + 40)]})
    return objs


def city_objects(start, extent):
    """The city's additions; `start` is the player's (x, z), `extent` the half size of the
    playable ground round the outer roads."""
    pitch, n = 120.0, 10
    origin = -n * pitch / 2.0
    streets = [origin + k * pitch for k in range(n + 1)]
    sx, sz = start
    rings = []
    # Twelve rings on the streets near the start, alternating along and across.
    picks = [(0, 1), (1, 1), (2, 1), (3, 2), (3, 3), (2, 4), (1, 4), (0, 3), (-1, 2), (-2, 2), (-2, 0), (-1, 0)]
    si = min(range(n + 1), key=lambda k: abs(streets[k] - sx))
    sj = min(range(n + 1), key=lambda k: abs(streets[k] - sz))
    for a, b in picks:
        i, j = max(0, min(n, si + a)), max(0, min(n, sj + b))
        if a % 2 == 0:   # on the street x = streets[i], between junctions
            rings.append((streets[i] - 2.0, streets[j] - pitch / 2, 0))
        else:            # on the street z = streets[j]
            rings.append((streets[i] - pitch / 2, streets[j] + 2.0, 90))
    objs = break_objects() + collector(rings)
    # Just past the outer roads and their pavements (the walls stand a few metres further out).
    edge = streets[-1] + 12.0
    objs += play_zone((-edge, edge, -edge, edge, -20, 200), (sx, 1.0, sz, 0))
    # In parking strips: one a few metres ahead of the start, one on the cross street behind.
    park = 5.5
    spots = (((sx, sz + 14), 0), ((sx - 40, streets[sj] + park), 90))
    objs.append({"name": "Parking spots", "children": [
        parking_spot("Parking spot %d" % (k + 1), p, yaw, True, ID0 + 40 + 10 * k)
        for k, (p, yaw) in enumerate(spots)]})
    return objs


def race_objects():
    return break_objects()


def replace_owned(path, added):
    with open(path) as f:
        scene = json.load(f)
    objs = [o for o in scene["objects"] if o.get("name") not in OWNED]
    tail = [o for o in objs if o.get("name") in ("TimeManager", "TimeHud", "Level bounds", "Controls hint")]
    head = [o for o in objs if o not in tail]
    scene["objects"] = head + added + tail
    with open(path, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", path)


def write_template(name, obj):
    path = "content/templates/%s.json" % name
    with open(path, "w") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", path)


def main():
    write_template("car_break_screen", break_screen_template())
    write_template("car_buttons", car_buttons_template())
    write_template("POIScreen", poi_screen_template())
    replace_owned("content/scenes/yard.json", yard_objects())


if __name__ == "__main__":
    main()
