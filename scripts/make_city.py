#!/usr/bin/env python3
"""Lays out the city level and writes content/scenes/city.json (and the night variant
city_night.json used for the chase screenshot): a 1.2 km street grid with two-way streets,
parking strips and pavements, blocks of buildings of many heights and a few parks, street
lamps, smashable props, parked cars, three police cars, five delivery spots with parking boxes,
the level clock and the ambient traffic's lane network. Run from the repository root:

    python3 scripts/make_city.py

The layout is drawn from a fixed seed, so running it again writes the same files."""
import json
import math
import os
import random

import break_pickups
import gen_car_select_screen
import city_world
import place_pause_menu
import place_world_services

N = 10            # blocks per side
PITCH = 120.0     # street centre to street centre
HALF_ROAD = 7.0   # carriageway half width: a 4 m lane and a 3 m parking strip each side
PAVE = 5.0        # pavement width
KERB = 0.15       # pavement height
LANE = 2.0        # lane centre off the street centre line
PARK = 5.5        # parking strip centre
ORIGIN = -N * PITCH / 2.0
STREETS = [ORIGIN + i * PITCH for i in range(N + 1)]
EXTENT = N * PITCH / 2.0 + HALF_ROAD + PAVE + 10.0

BUILDING_MATS = ["city_building_a", "city_building_b", "city_building_c", "city_building_d",
                 "city_building_e"]

rnd = random.Random(18)


def r3(v):
    return [round(float(x), 3) for x in v]


def boxes_object(name, mat, centers, sizes, layer=None, collide=False, ground=None, shadows=True,
                 occlude=False):
    renderer = {"type": "MeshRenderer", "materials": [mat]}
    if not shadows:
        # Flat or flush with a wall: a shadow of its own would add nothing but drawing time.
        renderer["shadowCastingMode"] = "Off"
    obj = {"name": name,
           "components": [{"type": "MeshFilter",
                           "mesh": {"builder": "boxes", "centers": [r3(c) for c in centers],
                                    "sizes": [r3(s) for s in sizes]}},
                          renderer]}
    if layer:
        obj["layer"] = layer
    if collide:
        for c, s in zip(centers, sizes):
            obj["components"].append({"type": "BoxCollider", "center": r3(c), "size": r3(s)})
    if ground:
        obj["components"].append({"type": "ObjectGroundEntity", "GroundType": ground})
    if occlude:
        # Solid boxes: the renderer leaves out what they hide (road markings, lamps, cars in
        # the next street).
        obj["components"].append({"type": "Occluder", "centers": [r3(c) for c in centers],
                                  "sizes": [r3(s) for s in sizes]})
    return obj


TILE = 2 * PITCH  # the city-wide box sets are cut into tiles of 2 x 2 blocks


def tiled_boxes_objects(name, mat, centers, sizes, **kw):
    """boxes_object cut into tiles of TILE metres (by each box's centre), so the renderer can
    leave out the tiles behind the camera or past the far plane; one mesh for the whole city
    would be drawn in full every frame. Returns a group object holding the tiles."""
    tiles = {}
    for c, s in zip(centers, sizes):
        key = (int(math.floor((c[0] - ORIGIN) / TILE)), int(math.floor((c[2] - ORIGIN) / TILE)))
        tiles.setdefault(key, ([], []))
        tiles[key][0].append(c)
        tiles[key][1].append(s)
    children = [boxes_object("%s %d-%d" % (name, k[0], k[1]), mat, c, s, **kw)
                for k, (c, s) in sorted(tiles.items())]
    return {"name": name, "children": children}


def copy_from_testdrive(names):
    with open("content/scenes/testdrive.json") as f:
        scene = json.load(f)
    return [o for o in scene["objects"] if o.get("name") in names]


def text(name, label_id, txt, pos, size, font=26, anchor=(0.5, 1), align="MiddleCenter",
         bold=False, color="#FFFFFF"):
    comps = [{"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
              "pivot": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)},
             {"type": "Text", "text": txt, "fontSize": font, "alignment": align, "bold": bold,
              "color": color, "raycastTarget": False}]
    if label_id:
        comps.append({"type": "TextLanguage", "labelId": label_id})
    return {"name": name, "components": comps}


def panel(name, pos, size, color, anchor=(0.5, 1), children=(), extra=(), active=True):
    obj = {"name": name,
           "components": [{"type": "RectTransform", "anchorMin": list(anchor),
                           "anchorMax": list(anchor), "pivot": list(anchor),
                           "anchoredPosition": list(pos), "sizeDelta": list(size)},
                          {"type": "Image", "color": color}] + list(extra),
           "children": list(children)}
    if not active:
        obj["active"] = False
    return obj


# --- Ground, pavements, markings ---------------------------------------------------------

def ground_objects():
    size = 2 * EXTENT
    objs = [{"name": "Asphalt", "layer": "Ground",
             "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "BoxCollider", "size": [size, 1, size]},
                            {"type": "MeshFilter", "mesh": {"builder": "box", "size": [size, 1, size]}},
                            {"type": "MeshRenderer", "materials": ["city_asphalt"]},
                            {"type": "ObjectGroundEntity", "GroundType": "Asphalt"}]}]
    pave_c, pave_s, grass_c, grass_s = [], [], [], []
    for i in range(N):
        for j in range(N):
            x0, x1 = STREETS[i] + HALF_ROAD, STREETS[i + 1] - HALF_ROAD
            z0, z1 = STREETS[j] + HALF_ROAD, STREETS[j + 1] - HALF_ROAD
            pave_c.append(((x0 + x1) / 2, KERB / 2, (z0 + z1) / 2))
            pave_s.append((x1 - x0, KERB, z1 - z0))
    objs.append(tiled_boxes_objects("Pavements", "city_pavement", pave_c, pave_s, layer="Ground",
                                    collide=True, ground="Asphalt", shadows=False))
    # Centre line dashes, parking strip edges and stop lines.
    dash_c, dash_s, stop_c, stop_s = [], [], [], []
    for k in range(N + 1):
        for seg in range(N):
            a, b = STREETS[seg] + HALF_ROAD + 2, STREETS[seg + 1] - HALF_ROAD - 2
            n = int((b - a) / 6)
            for d in range(n):
                m = a + d * 6 + 1.5
                dash_c.append((STREETS[k], 0.01, m)); dash_s.append((0.15, 0.02, 3))
                dash_c.append((m, 0.01, STREETS[k])); dash_s.append((3, 0.02, 0.15))
            for side in (-1, 1):
                # lane edge lines on both streets
                dash_c.append((STREETS[k] + side * 4.0, 0.01, (a + b) / 2))
                dash_s.append((0.12, 0.02, b - a))
                dash_c.append(((a + b) / 2, 0.01, STREETS[k] + side * 4.0))
                dash_s.append((b - a, 0.02, 0.12))
            # stop lines at both ends of each segment (right-hand lanes)
            stop_c.append((STREETS[k] + LANE, 0.012, b + 1.0)); stop_s.append((4, 0.02, 0.4))
            stop_c.append((STREETS[k] - LANE, 0.012, a - 1.0)); stop_s.append((4, 0.02, 0.4))
            stop_c.append((b + 1.0, 0.012, STREETS[k] - LANE)); stop_s.append((0.4, 0.02, 4))
            stop_c.append((a - 1.0, 0.012, STREETS[k] + LANE)); stop_s.append((0.4, 0.02, 4))
    objs.append(tiled_boxes_objects("Road markings", "city_line", dash_c + stop_c, dash_s + stop_s,
                                    shadows=False))
    return objs


# --- Blocks -------------------------------------------------------------------------------

def block_objects():
    by_mat = {m: ([], []) for m in BUILDING_MATS}
    windows_c, windows_s = [], []
    grass_c, grass_s, tree_c, tree_s, trunk_c, trunk_s = [], [], [], [], [], []
    parks = {(1, 7), (4, 4), (5, 5), (8, 2), (2, 1), (7, 8)}
    for i in range(N):
        for j in range(N):
            x0, x1 = STREETS[i] + HALF_ROAD + PAVE, STREETS[i + 1] - HALF_ROAD - PAVE
            z0, z1 = STREETS[j] + HALF_ROAD + PAVE, STREETS[j + 1] - HALF_ROAD - PAVE
            if (i, j) in parks:
                grass_c.append(((x0 + x1) / 2, KERB + 0.05, (z0 + z1) / 2))
                grass_s.append((x1 - x0, 0.1, z1 - z0))
                for t in range(10):
                    tx, tz = rnd.uniform(x0 + 6, x1 - 6), rnd.uniform(z0 + 6, z1 - 6)
                    h = rnd.uniform(5, 8)
                    trunk_c.append((tx, KERB + 1.2, tz)); trunk_s.append((0.5, 2.4, 0.5))
                    tree_c.append((tx, KERB + 2.4 + h / 2 - 1, tz)); tree_s.append((3.2, h - 1, 3.2))
                continue
            # Central towers are taller; lots split the block 2 or 3 ways on each axis.
            centre = 1.0 - math.hypot(i - N / 2 + 0.5, j - N / 2 + 0.5) / (N * 0.72)
            nx, nz = rnd.choice((2, 3)), rnd.choice((2, 3))
            lx, lz = (x1 - x0) / nx, (z1 - z0) / nz
            for a in range(nx):
                for b in range(nz):
                    w = lx - rnd.uniform(2, 8)
                    d = lz - rnd.uniform(2, 8)
                    h = rnd.uniform(8, 22) + max(0.0, centre) * rnd.uniform(10, 70)
                    cx = x0 + lx * (a + 0.5)
                    cz = z0 + lz * (b + 0.5)
                    mat = rnd.choice(BUILDING_MATS)
                    by_mat[mat][0].append((cx, KERB + h / 2, cz))
                    by_mat[mat][1].append((w, h, d))
                    floors = int(h // 4)
                    for f in range(1, floors):
                        windows_c.append((cx, KERB + f * 4 - 1.0, cz))
                        windows_s.append((w + 0.1, 1.4, d + 0.1))
    objs = []
    for mat, (c, s) in by_mat.items():
        objs.append(tiled_boxes_objects("Buildings " + mat[-1], mat, c, s, layer="Ground",
                                        collide=True, occlude=True))
    objs.append(tiled_boxes_objects("Windows", "city_windows", windows_c, windows_s, shadows=False))
    objs.append(tiled_boxes_objects("Park lawns", "city_grass", grass_c, grass_s, shadows=False))
    objs.append(tiled_boxes_objects("Tree crowns", "city_tree", tree_c, tree_s))
    objs.append(tiled_boxes_objects("Tree trunks", "city_trunk", trunk_c, trunk_s, collide=True))
    return objs


def lamp_objects():
    pole_c, pole_s, head_c, head_s = [], [], [], []
    for k in range(N + 1):
        for seg in range(N):
            a, b = STREETS[seg] + HALF_ROAD + PAVE, STREETS[seg + 1] - HALF_ROAD - PAVE
            for m in (a + 4, (a + b) / 2, b - 4):
                for side in (-1, 1):
                    off = STREETS[k] + side * (HALF_ROAD + 0.8)
                    for (x, z, ax, az) in ((off, m, -side, 0), (m, off, 0, -side)):
                        pole_c.append((x, KERB + 3.5, z)); pole_s.append((0.22, 7.0, 0.22))
                        pole_c.append((x + ax * 0.7, KERB + 7.0, z + az * 0.7))
                        pole_s.append((1.6 if ax else 0.16, 0.14, 1.6 if az else 0.16))
                        head_c.append((x + ax * 1.4, KERB + 6.85, z + az * 1.4))
                        head_s.append((0.7 if ax else 0.35, 0.18, 0.7 if az else 0.35))
    return [tiled_boxes_objects("Lamp posts", "city_lamp_post", pole_c, pole_s, collide=True),
            tiled_boxes_objects("Lamp heads", "city_lamp_head", head_c, head_s, shadows=False)]


def street_point(k, seg, along, side, offset, axis):
    """A point on street k (axis 'z': runs along z at x = STREETS[k]) in segment seg."""
    a, b = STREETS[seg] + HALF_ROAD, STREETS[seg + 1] - HALF_ROAD
    m = a + (b - a) * along
    if axis == "z":
        return (STREETS[k] + side * offset, m)
    return (m, STREETS[k] + side * offset)


def prop_objects():
    objs = []
    kinds = [("Cone", 4, {"type": "CapsuleCollider", "radius": 0.22, "height": 0.8, "direction": 1},
              {"builder": "cylinder", "radius": 0.22, "height": 0.8, "segments": 12}, "yard_cone", 0.4),
             ("Barrel", 30, {"type": "CapsuleCollider", "radius": 0.3, "height": 0.92, "direction": 1},
              {"builder": "cylinder", "radius": 0.3, "height": 0.92, "segments": 14}, "yard_barrel", 0.46),
             ("Crate", 12, {"type": "BoxCollider", "size": [0.8, 0.8, 0.8]},
              {"builder": "box", "size": [0.8, 0.8, 0.8]}, "yard_crate", 0.4)]
    spots = 0
    while spots < 22:
        k, seg = rnd.randrange(N + 1), rnd.randrange(N)
        axis = rnd.choice("xz")
        side = rnd.choice((-1, 1))
        x, z = street_point(k, seg, rnd.uniform(0.25, 0.75), side, HALF_ROAD + 2.5, axis)
        kind = kinds[spots % 3]
        group = {"name": "%s stack %d" % (kind[0], spots), "children": []}
        for n in range(5 if kind[0] != "Crate" else 6):
            dx, dz = (n % 3) * 0.9 - 0.9, (n // 3) * 0.9
            y = kind[5] + KERB
            if kind[0] == "Crate" and n >= 3:
                dx, dz, y = (n - 3) * 0.9 - 0.9, 0.0, kind[5] * 3 + KERB
            px, pz = (x + dx, z + dz) if axis == "z" else (x + dz, z + dx)
            group["children"].append({
                "name": "%s %d" % (kind[0], n), "layer": "Prop",
                "transform": {"position": r3((px, y, pz))},
                "components": [{"type": "Rigidbody", "mass": kind[1]}, dict(kind[2]),
                               {"type": "MeshFilter", "mesh": kind[3]},
                               {"type": "MeshRenderer", "materials": [kind[4]]}]})
        objs.append(group)
        spots += 1
    return {"name": "Props", "children": objs}


def heading(axis, side):
    # Right-hand traffic: on a street along z, the lane at +x drives +z.
    if axis == "z":
        return 0 if side > 0 else 180
    return 270 if side > 0 else 90


TRAFFIC_PAINTS = ["car_paint_white", "car_paint_silver", "car_paint_black", "car_paint_blue",
                  "car_paint_green", "car_paint_yellow", "car_paint_grey", "car_paint_teal",
                  "car_paint_maroon", "car_road_paint"]


def parked_livery():
    """Parked cars come in the traffic's colours and stand with their lights off."""
    return {"type": "CarLivery", "PaintToReplace": "car_road_paint", "Paints": TRAFFIC_PAINTS,
            "LightsAtNight": False}


def parked_cars():
    cars = []
    taken = set()
    while len(cars) < 10:
        k, seg = rnd.randrange(1, N), rnd.randrange(N)
        axis, side = rnd.choice("xz"), rnd.choice((-1, 1))
        key = (k, seg, axis, side)
        if key in taken:
            continue
        taken.add(key)
        x, z = street_point(k, seg, rnd.uniform(0.3, 0.7), side, PARK, axis)
        cars.append({"template": "car_road", "name": "Parked car %d" % len(cars),
                     "transform": {"position": r3((x, 0.6, z)), "rotation": [0, heading(axis, side), 0]},
                     "components": [parked_livery()]})
    return cars, taken


START = (STREETS[5] + PARK, STREETS[4] + 20.0)   # player: in the parking strip, facing +z
POLICE = [((STREETS[5] - PARK, STREETS[4] + 45.0), 180),   # ahead of the start, across the street
          ((STREETS[3] - PARK, STREETS[6] - 40.0), 180),
          ((STREETS[7] + 40.0, STREETS[7] + PARK), 270)]
DELIVERY = [((STREETS[6] + PARK, STREETS[4] + 60.0), 0), ((STREETS[4] - PARK, STREETS[5] + 50.0), 180),
            ((STREETS[5] + 60.0, STREETS[3] - PARK), 90), ((STREETS[7] - 50.0, STREETS[6] + PARK), 270),
            ((STREETS[5] + PARK, STREETS[6] + 55.0), 0)]


def police_cars():
    return [{"template": "car_police", "name": "Police car %d" % (i + 1),
             "transform": {"position": r3((x, 0.6, z)), "rotation": [0, h, 0]}}
            for i, ((x, z), h) in enumerate(POLICE)]


def delivery_objects():
    points = []
    for i, ((x, z), h) in enumerate(DELIVERY):
        points.append({
            "name": "Delivery point %d" % (i + 1),
            "transform": {"position": r3((x, 0, z)), "rotation": [0, h, 0]},
            "components": [{"type": "DeliveryPoint", "carEnters": [100 * i + 2], "MR": 100 * i + 1,
                            "accaptableAngle": 20}],
            "children": [
                {"name": "Marker", "transform": {"position": [0, 0.03, 0]},
                 "components": [{"type": "MeshFilter", "mesh": {"builder": "box", "size": [2.9, 0.04, 6.0]}},
                                {"type": "MeshRenderer", "id": 100 * i + 1, "materials": ["delivery_awaiting"]}]},
                {"name": "Box frame", "components": [
                    {"type": "MeshFilter", "mesh": {"builder": "boxes",
                     "centers": [[-1.5, 0.6, 0], [1.5, 0.6, 0], [0, 0.6, 3.05]],
                     "sizes": [[0.1, 1.2, 6.2], [0.1, 1.2, 6.2], [3.1, 1.2, 0.1]]}},
                    {"type": "MeshRenderer", "materials": ["delivery_frame"]}]},
                {"name": "Parking box", "layer": "Trigger", "transform": {"position": [0, 1.0, 0]},
                 "components": [{"type": "BoxCollider", "size": [3.0, 2.0, 6.2], "isTrigger": True},
                                {"type": "CarEnterTrigger", "id": 100 * i + 2},
                                {"type": "MultiTrigger"}]}]})
    hud = {"name": "Delivery HUD", "components": [{"type": "Canvas", "sortingOrder": 2}],
           "children": [
               panel("Deliveries", (0, -12), (260, 64), "#14202EB3",
                     extra=[{"type": "UIView", "id": 9201, "startShown": False}],
                     children=[text("Caption", "delivery.title", "Deliveries", (0, -4), (240, 28), 20),
                               dict(text("Step", None, "0/2", (0, -30), (240, 30), 24, bold=True),
                                    id=9202)]),
               panel("Parking", (0, 150), (360, 56), "#14202EB3", anchor=(0.5, 0),
                     extra=[{"type": "UIView", "id": 9203, "startShown": False}],
                     children=[text("Caption", "delivery.parking", "Hold still in the box", (0, -4),
                                    (340, 24), 18),
                               {"name": "Bar", "components": [
                                   {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                    "pivot": [0.5, 0], "anchoredPosition": [0, 8], "sizeDelta": [320, 14]},
                                   {"type": "Image", "id": 9204, "color": "#E0402A", "type_": None}]}]),
               panel("Done", (0, 0), (420, 200), "#14202EE6", anchor=(0.5, 0.5),
                     extra=[{"type": "UIView", "id": 9205, "startShown": False},
                            {"type": "FinishedButtons", "id": 9206}],
                     children=[text("Title", "delivery.done", "All delivered!", (0, -24), (400, 44), 32,
                                    bold=True),
                               panel("Again", (-90, 24), (160, 48), "#2A6FDB", anchor=(0.5, 0),
                                     extra=[{"type": "Button", "onClick": [{"target": 9206, "method": "OnClick_Restart"}]}],
                                     children=[text("Label", "delivery.again", "Play again", (0, 0), (150, 44), 20,
                                                    anchor=(0.5, 0.5))]),
                               panel("Menu", (90, 24), (160, 48), "#3B4654", anchor=(0.5, 0),
                                     extra=[{"type": "Button", "onClick": [{"target": 9206, "method": "OnClick_Back"}]}],
                                     children=[text("Label", "common.back", "Back", (0, 0), (150, 44), 20,
                                                    anchor=(0.5, 0.5))])])]}
    # The bar fills from the left.
    bar = hud["children"][1]["children"][1]["components"][1]
    bar.pop("type_")
    bar.update({"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    manager = {"name": "DeliveryManager",
               "components": [{"type": "DeliveryManager", "AwatingMat": "delivery_awaiting",
                               "ProcessingMat": "delivery_processing", "GoodMat": "delivery_good",
                               "OutMat": "delivery_out", "badColor": [0.88, 0.25, 0.16, 1],
                               "goodColor": [0.25, 0.85, 0.35, 1], "deliveryProgressContainer": 9203,
                               "fillImage": 9204, "deliveryDoneContainer": 9205,
                               "deliveryHUDContainer": 9201, "stepT": 9202, "stayInTriggerTime": 3,
                               "sequenceLength": 3}],
               "children": [hud]}
    return [{"name": "Delivery points", "children": points}, manager]


def timer_hud():
    return {"name": "Level clock", "components": [{"type": "Canvas", "sortingOrder": 1}],
            "children": [text("Caption", "timer.level", "Time", (-112, -84), (100, 28), 18,
                              anchor=(1, 1), align="MiddleRight", color="#FFFFFFD9"),
                         {"name": "Clock", "components": [
                             {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                              "pivot": [1, 1], "anchoredPosition": [-16, -84], "sizeDelta": [90, 28]},
                             {"type": "Text", "id": 9301, "text": "00:00", "fontSize": 22, "bold": True,
                              "alignment": "MiddleRight", "color": "#FFFFFF", "raycastTarget": False},
                             {"type": "LevelTimer", "timerT": 9301}]}]}


# --- Traffic lanes --------------------------------------------------------------------------

def traffic_network(parked):
    """Two-way streets: every segment between junctions carries one lane each way (right-hand
    traffic, LANE metres off the centre line); junction connector lanes join each incoming
    lane to the outgoing lanes straight on, left and right."""
    lanes = []
    index = {}

    def add(points, junction=-1, limit=12.0):
        lanes.append({"points": [r3((x, 0.0, z)) for (x, z) in points], "next": [],
                      "junction": junction, "speedLimit": limit})
        return len(lanes) - 1

    # Segment lanes: (axis, k, seg, dir) with dir +1 driving towards larger coordinate.
    for k in range(N + 1):
        for seg in range(N):
            a, b = STREETS[seg] + HALF_ROAD + 1.0, STREETS[seg + 1] - HALF_ROAD - 1.0
            for d in (1, -1):
                off = LANE * d
                zs = (a, b) if d > 0 else (b, a)
                index[("z", k, seg, d)] = add([(STREETS[k] + off, zs[0]), (STREETS[k] + off, zs[1])])
                index[("x", k, seg, d)] = add([(zs[0], STREETS[k] - off), (zs[1], STREETS[k] - off)])
    junction_id = {}
    for i in range(N + 1):
        for j in range(N + 1):
            junction_id[(i, j)] = len(junction_id)

    def lane_end(key):
        pts = lanes[index[key]]["points"]
        return (pts[-1][0], pts[-1][2])

    def lane_start(key):
        pts = lanes[index[key]]["points"]
        return (pts[0][0], pts[0][2])

    # At junction (i, j): streets x = STREETS[i] (axis z) and z = STREETS[j] (axis x).
    for i in range(N + 1):
        for j in range(N + 1):
            incoming, outgoing = [], []
            # axis z street i: segment j-1 drives +z into it, segment j drives -z into it
            if j - 1 >= 0:
                incoming.append(("z", i, j - 1, 1)); outgoing.append(("z", i, j - 1, -1))
            if j < N:
                incoming.append(("z", i, j, -1)); outgoing.append(("z", i, j, 1))
            if i - 1 >= 0:
                incoming.append(("x", j, i - 1, 1)); outgoing.append(("x", j, i - 1, -1))
            if i < N:
                incoming.append(("x", j, i, -1)); outgoing.append(("x", j, i, 1))
            for inc in incoming:
                p0 = lane_end(inc)
                for out in outgoing:
                    if out[0] == inc[0] and out[2] == inc[2]:
                        continue  # no U-turns
                    p3 = lane_start(out)
                    # quadratic curve through the junction's corner (or straight on)
                    ctrl = (p3[0], p0[1]) if inc[0] == "z" else (p0[0], p3[1])
                    if inc[0] == out[0]:
                        pts = [p0, p3]
                        limit = 9.0
                    else:
                        ctrl = (p0[0], p3[1]) if inc[0] == "z" else (p3[0], p0[1])
                        pts = []
                        for t in [x / 6.0 for x in range(7)]:
                            pts.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * ctrl[0] + t * t * p3[0],
                                        (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * ctrl[1] + t * t * p3[1]))
                        limit = 5.0
                    c = add(pts, junction_id[(i, j)], limit)
                    lanes[index[inc]]["next"].append(c)
                    lanes[c]["next"].append(index[out])
    return lanes


# --- Chase route ----------------------------------------------------------------------------

def corner(entry, exit_, centre, limit, steps=3):
    """Points on the quarter circle from entry to exit round centre (lane to lane at a junction)."""
    a0 = math.atan2(entry[1] - centre[1], entry[0] - centre[0])
    a1 = math.atan2(exit_[1] - centre[1], exit_[0] - centre[0])
    if a1 - a0 > math.pi:
        a1 -= 2 * math.pi
    if a0 - a1 > math.pi:
        a1 += 2 * math.pi
    r = math.hypot(entry[0] - centre[0], entry[1] - centre[1])
    return [((centre[0] + r * math.cos(a0 + (a1 - a0) * t / steps),
              centre[1] + r * math.sin(a0 + (a1 - a0) * t / steps)), limit) for t in range(steps + 1)]


def chase_route():
    """The route the autopilot (--autopilot) drives in the city: out of the parking strip,
    across the street to clip the front of Police car 1, then up the street, right, left, left
    and left at four junctions round two blocks with the police behind, and away down two long
    streets until the police give up. An open path: the car stops at its end."""
    x0, z0 = STREETS[5], STREETS[5]          # first junction (0, 0)
    x1, z1 = STREETS[6], STREETS[6]          # (120, 120)
    px, pz = POLICE[0][0]
    R = 9.0
    fast, slow, turn = 24.0, 11.0, 7.0

    def approach(p, d, far=60.0):
        """Straight-line points before a junction: fast until `far` metres out, then slowing
        to the turn."""
        return [((p[0] - d[0] * far, p[1] - d[1] * far), fast),
                ((p[0] - d[0] * 35.0, p[1] - d[1] * 35.0), slow)]

    # Across the centre line to clip the parked police car's front corner, then back right.
    pts = [((START[0], START[1] + 2.0), 8.0), ((x0 + LANE, START[1] + 10.0), 8.0),
           ((px + 0.9, pz - 6.0), 8.0), ((px + 0.9, pz - 1.0), 8.0), ((x0, pz + 8.0), 10.0),
           ((x0 + LANE, pz + 18.0), 14.0)]
    # right: north on x0+2 -> east on z0-2
    pts += approach((x0 + LANE, z0 - LANE - R + 2.0), (0, 1), far=45.0)
    pts += corner((x0 + LANE, z0 - LANE - R + 2.0), (x0 + LANE + R - 2.0, z0 - LANE),
                  (x0 + LANE + R - 2.0, z0 - LANE - R + 2.0), turn)
    pts += [((x0 + 40.0, z0 - LANE), fast)]
    # left: east on z0-2 -> north on x1+2
    pts += approach((x1 + LANE - R, z0 - LANE), (1, 0))
    pts += corner((x1 + LANE - R, z0 - LANE), (x1 + LANE, z0 - LANE + R),
                  (x1 + LANE - R, z0 - LANE + R), turn)
    pts += [((x1 + LANE, z0 + 40.0), fast)]
    # left: north on x1+2 -> west on z1+2
    pts += approach((x1 + LANE, z1 + LANE - R), (0, 1))
    pts += corner((x1 + LANE, z1 + LANE - R), (x1 + LANE - R, z1 + LANE),
                  (x1 + LANE - R, z1 + LANE - R), turn)
    pts += [((x1 - 40.0, z1 + LANE), fast)]
    # left: west on z1+2 -> south on x0-2
    pts += approach((x0 - LANE + R, z1 + LANE), (-1, 0))
    pts += corner((x0 - LANE + R, z1 + LANE), (x0 - LANE, z1 + LANE - R),
                  (x0 - LANE + R, z1 + LANE - R), turn)
    # and away: south down the long street, right at the last junction but one, and west
    # to the edge of town.
    z4 = STREETS[1]
    for z in (z1 - 60.0, z0 + 20.0, z0 - 60.0, STREETS[4] - 60.0, STREETS[3] - 60.0,
              STREETS[2] - 60.0, z4 + 60.0, z4 + 35.0):
        pts.append(((x0 - LANE, z), 30.0 if z > z4 + 50.0 else slow))
    pts += corner((x0 - LANE, z4 + LANE + R - 2.0), (x0 - LANE - R + 2.0, z4 + LANE),
                  (x0 - LANE - R + 2.0, z4 + LANE + R - 2.0), turn)
    for x in (x0 - 40.0, STREETS[4] - 60.0, STREETS[3] - 60.0, STREETS[2] - 60.0,
              STREETS[1] - 60.0, STREETS[0] + 50.0):
        pts.append(((x, z4 + LANE), 30.0))
    children, waypoints = [], []
    for k, ((x, z), limit) in enumerate(pts):
        wid = 9400 + k
        children.append({"name": "Waypoint %d" % k, "id": wid, "transform": {"position": r3((x, 0.0, z))}})
        waypoints.append({"Point": wid, "OvertakeZoneLeft": 0.0, "OvertakeZoneRight": 0.0,
                          "SpeedLimit": limit})
    return {"name": "Chase route", "_comment": "Driven by --autopilot: a ram, four junctions, an escape.",
            "components": [{"type": "AIPath", "MagnitudesWeight": 0.5, "LoopedPath": False,
                            "MaxSpeedLimit": 40, "AIConfigAsset": "CityChaseAI",
                            "Waypoints": waypoints}],
            "children": children}


def car_select_screen(objects):
    """The next-car key opens the car select screen: the parked cars, and the police cars for
    a rewarded ad, can be taken over."""
    gen_car_select_screen.place(objects)


# --- Scene ----------------------------------------------------------------------------------

def scene(night):
    parked, taken = parked_cars()
    for car in parked:  # the bus stands in a parking strip too
        x, _, z = car["transform"]["position"]
        assert math.hypot(x - city_world.BUS[0], z - city_world.BUS[1]) > 12, car["name"]
    objects = [{"name": "GameController", "components": [{"type": "GameController",
                                                           "GlobalDeformMultiplier": 1,
                                                           # the police cars can be taken over (for an ad)
                                                           "SearchForBotCars": True}]}]
    objects += copy_from_testdrive(["TimeManager", "TimeHud", "GroundDetection"])
    objects.append({"name": "Main Camera", "tag": "MainCamera",
                    "transform": {"position": [START[0], 3, START[1] - 8], "rotation": [12, 0, 0]},
                    "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 360}]})
    objects.append({"name": "Sun", "transform": {"rotation": [50 if not night else 35, -30, 0]},
                    "components": [{"type": "Light", "lightType": "Directional",
                                    "color": [1.0, 0.96, 0.88] if not night else [0.45, 0.55, 0.8],
                                    "intensity": 1.1 if not night else 0.18, "shadows": "Soft",
                                    "shadowStrength": 0.8}]})
    objects += ground_objects()
    objects += block_objects()
    objects += lamp_objects()
    objects.append(prop_objects())
    objects += parked
    objects += police_cars()
    objects += delivery_objects()
    objects.append(chase_route())
    objects.append(timer_hud())
    objects.append({"name": "Level bounds", "_comment": "Walls round the city and the fall-back rule.",
                    "components": [{"type": "LevelBounds", "Center": [0, 0, 0],
                                    "Size": [2 * EXTENT - 10, 2 * EXTENT - 10], "FloorY": -10,
                                    "WallHeight": 3, "WallMaterial": "testdrive_concrete"}]})
    objects += break_pickups.city_objects(START, EXTENT)
    objects += city_world.objects()
    objects += copy_from_testdrive(["Controls hint"])
    objects.append({"name": "Traffic", "_comment": "Ambient cars on the streets round the player.",
                    "components": [{"type": "AmbientTraffic", "lanes": traffic_network(taken),
                                    "vehicleTemplates": ["car_traffic"], "maxVehicles": 30,
                                    "spawnMinDistance": 70, "spawnMaxDistance": 220,
                                    "despawnDistance": 260}]})
    objects.append({"template": "car_road", "name": "Car",
                    "transform": {"position": [START[0], 0.6, START[1]], "rotation": [0, 0, 0]},
                    "children": [{"name": "Direction arrow",
                                  "transform": {"position": [0, 2.3, 0.6]},
                                  "components": [{"type": "DirectionArrow"}],
                                  # Tipped up towards the chase camera, so its head reads
                                  # as an arrow rather than a flat bar.
                                  "children": [{"name": "Arrow", "transform": {"rotation": [-35, 0, 0]},
                                                "components": [
                                                    {"type": "MeshFilter", "mesh": {"builder": "boxes",
                                                     "centers": [[0, 0, -0.15], [0, 0, 0.36], [0, 0, 0.52], [0, 0, 0.66]],
                                                     "sizes": [[0.2, 0.1, 0.8], [0.76, 0.1, 0.18], [0.5, 0.1, 0.16], [0.24, 0.1, 0.14]]}},
                                                    {"type": "MeshRenderer", "materials": ["delivery_arrow"],
                                                     "shadowCastingMode": "Off"}]}]}]})
    car_select_screen(objects)
    render = {"fog": True, "fogMode": "Linear", "fogStartDistance": 120, "fogEndDistance": 350}
    if night:
        render.update({"fogColor": [0.05, 0.06, 0.1], "ambientLight": [0.12, 0.13, 0.2],
                       "skyColor": [0.03, 0.04, 0.09]})
    else:
        render.update({"fogColor": [0.66, 0.74, 0.84], "ambientLight": [0.45, 0.47, 0.52],
                       "skyColor": [0.55, 0.7, 0.9]})
    if night:
        objects.append({"name": "Night lights", "_comment": "Traffic and police drive with headlights on.",
                        "components": [{"type": "NightLights"}]})
    name = "city_night" if night else "city"
    return {"name": name, "settings": {"physics": {"gravity": [0, -9.81, 0]}, "render": render},
            "objects": objects}


def main():
    global rnd
    for night in (False, True):
        rnd = random.Random(18)
        data = scene(night)
        path = "content/scenes/%s.json" % data["name"]
        with open(path, "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")
        place_pause_menu.place(path)
        place_world_services.place(path)
        print("wrote", path, os.path.getsize(path), "bytes")


if __name__ == "__main__":
    main()
