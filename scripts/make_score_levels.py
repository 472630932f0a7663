#!/usr/bin/env python3
"""The score levels: the drift arena, the stunt park and the yard's chaos corner.

Writes content/scenes/drift_arena.json and content/scenes/stunt_park.json, and puts the chaos
manager, its HUD and the smashable props into content/scenes/yard.json (replacing what an
earlier run put there, so running it twice changes nothing).
"""
import copy
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "content", "scenes")


def load(name):
    with open(os.path.join(SCENES, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def save(name, scene):
    with open(os.path.join(SCENES, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    import place_pause_menu  # every level has the pause menu
    place_pause_menu.place(os.path.join(SCENES, name + ".json"))
    import place_world_services  # and the world's services and free camera
    place_world_services.place(os.path.join(SCENES, name + ".json"))


# --- HUD pieces -------------------------------------------------------------------------------

def rect(anchor, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
         "anchoredPosition": pos, "sizeDelta": size}
    r["pivot"] = pivot if pivot else anchor
    return r


def label(name, text, pos, size, font, label_id=None, tid=None, color="#FFFFFF", bold=False,
          align="MiddleLeft", anchor=(0, 1)):
    t = {"type": "Text", "text": text, "fontSize": font, "alignment": align, "color": color,
         "raycastTarget": False, "bold": bold}
    if tid is not None:
        t["id"] = tid
    comps = [rect(list(anchor), pos, size), t]
    if label_id:
        comps.append({"type": "TextLanguage", "labelId": label_id})
    return {"name": name, "components": comps}


def panel(name, pos, size, vid, children, shown=False, anchor=(0, 1), color="#14202CC0"):
    return {"name": name,
            "components": [rect(list(anchor), pos, size), {"type": "Image", "color": color},
                           {"type": "CanvasGroup"},
                           {"type": "UIView", "id": vid, "startShown": shown}],
            "children": children}


def drift_hud():
    """The drift manager with its panels: the running drift (score and multiplier), the best
    drift and the level total."""
    current = panel("Current drift", [24, -24], [300, 118], 9501, [
        label("Caption", "Drift score", [14, -6], [272, 30], 22, "drift.score",
              color="#FFD35A"),
        label("Score", "0", [14, -36], [190, 56], 44, tid=9511, bold=True),
        label("Multiplier", "1.0X", [-14, -40], [96, 50], 30, tid=9512, bold=True,
              align="MiddleRight", anchor=(1, 1)),
    ])
    best = panel("Best drift", [24, -152], [300, 44], 9502, [
        label("Caption", "Best drift", [14, -6], [180, 32], 20, "drift.best", color="#B8C6D6"),
        label("Value", "-", [-14, -6], [100, 32], 22, tid=9513, bold=True, align="MiddleRight",
              anchor=(1, 1)),
    ])
    total = panel("Drift total", [24, -24], [220, 44], 9503, [
        label("Caption", "Total", [14, -6], [100, 32], 20, "drift.total", color="#B8C6D6"),
        label("Value", "0", [-14, -6], [100, 32], 22, tid=9514, bold=True, align="MiddleRight",
              anchor=(1, 1)),
    ], shown=True, anchor=(0.5, 1))
    total["components"][0]["pivot"] = [0.5, 1]
    return {"name": "DriftManager",
            "_comment": "Drift scoring: a slide above 27 degrees and 6 m/s scores; a drift ends 3 s "
                        "after the last sliding moment and pays one Money per 100 points.",
            "components": [{"type": "Canvas", "sortingOrder": 2},
                           {"type": "DriftManager", "_currentDriftContainer": 9501,
                            "_HSDriftContainer": 9502, "_totalDriftScore": 9514,
                            "_gainDriftScore": 9511, "_gainDriftMultiplier": 9512,
                            "_HSDriftScore": 9513, "LevelMultiplier": 1.0,
                            "_rewardCurrency": "Money"}],
            "children": [current, best, total]}


def chaos_hud():
    current = panel("Current chaos", [24, -24], [300, 118], 9601, [
        label("Caption", "Destruction", [14, -6], [272, 30], 22, "chaos.score",
              color="#FF8A4C"),
        label("Score", "0", [14, -36], [190, 56], 44, tid=9611, bold=True),
        label("Multiplier", "1.0X", [-14, -40], [96, 50], 30, tid=9612, bold=True,
              align="MiddleRight", anchor=(1, 1)),
    ])
    best = panel("Best chaos", [24, -152], [300, 44], 9602, [
        label("Caption", "Best destruction", [14, -6], [200, 32], 20, "chaos.best",
              color="#B8C6D6"),
        label("Value", "-", [-14, -6], [80, 32], 22, tid=9613, bold=True, align="MiddleRight",
              anchor=(1, 1)),
    ])
    total = panel("Chaos total", [24, -204], [300, 44], 9603, [
        label("Caption", "Total", [14, -6], [160, 32], 20, "chaos.total", color="#B8C6D6"),
        label("Value", "0", [-14, -6], [120, 32], 22, tid=9614, bold=True, align="MiddleRight",
              anchor=(1, 1)),
    ], shown=True)
    return {"name": "ChaosManager",
            "_comment": "Chaos scoring: damage to the player's car and smashed props score, times a "
                        "multiplier that grows above 8 m/s. A chaos ends 6 s after its last points "
                        "and pays one Money per 100 points.",
            "components": [{"type": "Canvas", "sortingOrder": 2},
                           {"type": "ChaosManager", "_currentContainer": 9601,
                            "_HSContainer": 9602, "_totalScore": 9614, "_gainScore": 9611,
                            "_gainMultiplier": 9612, "_HSScore": 9613, "RetriveTime": 6,
                            "_rewardCurrency": "Money"}],
            "children": [current, best, total]}


def stunt_hud():
    def category(name, caption, label_id, y, vid, tid):
        return panel(name, [24, y], [240, 44], vid, [
            label("Caption", caption, [14, -6], [120, 32], 20, label_id, color="#B8C6D6"),
            label("Value", "0", [-14, -6], [100, 32], 22, tid=tid, bold=True,
                  align="MiddleRight", anchor=(1, 1)),
        ])
    main = panel("Stunt score", [24, -24], [300, 118], 9701, [
        label("Caption", "Stunt score", [14, -6], [272, 30], 22, "stunt.score",
              color="#6EE0FF"),
        label("Score", "0", [14, -36], [190, 56], 44, tid=9711, bold=True),
        label("Multiplier", "1.0X", [-14, -40], [96, 50], 30, tid=9712, bold=True,
              align="MiddleRight", anchor=(1, 1)),
    ], shown=True)
    bonus = panel("Target bonus", [0, -150], [200, 60], 9705, [
        label("Value", "+1000", [0, 0], [200, 60], 36, tid=9715, bold=True,
              align="MiddleCenter", color="#FFE066", anchor=(0.5, 0.5)),
    ], anchor=(0.5, 1))
    bonus["components"][0]["pivot"] = [0.5, 1]
    return {"name": "StuntManager",
            "_comment": "Stunt scoring: drifts, speed above 27 m/s and air time all score at once; "
                        "targets add their bonus. A run is paid (one Money per 100 points) when "
                        "the car is changed or falls out.",
            "components": [{"type": "Canvas", "sortingOrder": 2},
                           {"type": "StuntManager", "_mainContainer": 9701, "_gainScore": 9711,
                            "_gainMultiplier": 9712, "_extraRewardT": 9715,
                            "_extraRewardContainer": 9705, "_driftContainer": 9702,
                            "_gainDriftScore": 9716, "_speedContainer": 9703,
                            "_gainSpeedScore": 9717, "_jumpContainer": 9704,
                            "_gainJumpScore": 9718, "_rewardCurrency": "Money"}],
            "children": [main,
                         category("Drift", "Drift", "stunt.drift", -152, 9702, 9716),
                         category("Speed", "Speed", "stunt.speed", -200, 9703, 9717),
                         category("Jump", "Jump", "stunt.jump", -248, 9704, 9718),
                         bonus]}


# --- Level pieces -----------------------------------------------------------------------------

def box(name, pos, size, material, layer=None, rot=None, ground=None, collider=True):
    comps = []
    if collider:
        comps.append({"type": "BoxCollider", "size": size})
    comps += [{"type": "MeshFilter", "mesh": {"builder": "box", "size": size}},
              {"type": "MeshRenderer", "materials": [material]}]
    if ground:
        comps.append({"type": "ObjectGroundEntity", "GroundType": ground})
    o = {"name": name, "transform": {"position": pos}, "components": comps}
    if rot:
        o["transform"]["rotation"] = rot
    if layer is not None:
        o["layer"] = layer
    return o


def cylinder(name, pos, radius, height, material, layer="Prop", extra=()):
    return {"name": name, "layer": layer, "transform": {"position": pos},
            "components": [{"type": "CapsuleCollider", "radius": radius, "height": height,
                            "direction": 1},
                           {"type": "MeshFilter", "mesh": {"builder": "cylinder", "radius": radius,
                                                           "height": height, "segments": 16}},
                           {"type": "MeshRenderer", "materials": [material]}] + list(extra)}


def smash_box(name, pos, reward=10):
    """A cardboard-like box the car drives through: squashed flat, scores its reward."""
    return {"name": name, "layer": "Prop", "transform": {"position": pos},
            "components": [{"type": "BoxCollider", "size": [0.9, 0.9, 0.9]},
                           {"type": "MeshFilter", "mesh": {"builder": "box", "size": [0.9, 0.9, 0.9]}},
                           {"type": "MeshRenderer", "materials": ["yard_crate"]},
                           {"type": "DestructableProp", "_scoreReward": reward}]}


def common(scene_from, names=("TimeManager", "TimeHud", "Controls hint")):
    return [copy.deepcopy(o) for o in scene_from["objects"] if o["name"] in names]


def base_objects(testdrive, camera_pos, camera_rot):
    objs = [o for o in copy.deepcopy(testdrive["objects"])
            if o["name"] in ("GameController", "GroundDetection", "Sun")]
    objs.insert(2, {"name": "Main Camera", "tag": "MainCamera",
                    "transform": {"position": camera_pos, "rotation": camera_rot},
                    "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 1500}]})
    return objs


# --- The yard's chaos corner ------------------------------------------------------------------

CHAOS_PREFIX = "Chaos "


def yard_chaos():
    yard = load("yard")
    objs = [o for o in yard["objects"]
            if o["name"] != "ChaosManager" and not o["name"].startswith(CHAOS_PREFIX)]
    added = [chaos_hud()]
    # A field of boxes east of the start, two rows across the drive out of the start bay.
    for i in range(8):
        for j, z in enumerate((-40.5, -37.5)):
            added.append(smash_box(f"{CHAOS_PREFIX}box {i}-{j}", [16 + i * 3.2, 0.45, z + (i % 2) * 0.8]))
    # Concrete pillars that break under a hard hit (300 points each).
    for i, (x, z) in enumerate(((42, -39), (42, -33), (38, -52))):
        added.append(cylinder(f"{CHAOS_PREFIX}pillar {i}", [x, 1.0, z], 0.45, 2.0, "yard_block",
                              extra=[{"type": "DestructableHealth", "health": 300}]))
    # Before the level's own helpers at the end, so the list reads as before.
    tail = [o for o in objs if o["name"] in ("TimeManager", "TimeHud", "Level bounds",
                                             "Controls hint")]
    head = [o for o in objs if o not in tail]
    yard["objects"] = head + added + tail
    save("yard", yard)


# --- The drift arena --------------------------------------------------------------------------

def tyre_wall(name, a, b, height_rows=2):
    """A wall of stacked tyres from a to b (x, z): one box collider, a tyre mesh per place."""
    ax, az = a
    bx, bz = b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    n = max(1, int(length / 0.8))
    children = []
    for row in range(height_rows):
        for i in range(n):
            children.append({"name": f"Tyre {row}-{i}",
                             "transform": {"position": [0, 0.14 + row * 0.28,
                                                        -length / 2 + 0.4 + i * (length / n)]},
                             "components": [{"type": "MeshFilter",
                                             "mesh": {"builder": "cylinder", "radius": 0.4,
                                                      "height": 0.28, "segments": 14}},
                                            {"type": "MeshRenderer", "materials": ["yard_tyre"]}]})
    return {"name": name, "layer": "Prop",
            "transform": {"position": [(ax + bx) / 2, 0, (az + bz) / 2], "rotation": [0, yaw, 0]},
            "components": [{"type": "BoxCollider", "center": [0, 0.28 * height_rows / 2, 0],
                            "size": [0.8, 0.28 * height_rows, length]}],
            "children": children}


def cone(name, x, z):
    """A loose cone: knocked over, it rolls away."""
    return {"name": name, "layer": "Prop", "transform": {"position": [x, 0.4, z]},
            "components": [{"type": "Rigidbody", "mass": 4},
                           {"type": "CapsuleCollider", "radius": 0.22, "height": 0.8,
                            "direction": 1},
                           {"type": "MeshFilter", "mesh": {"builder": "cylinder", "radius": 0.22,
                                                           "height": 0.8, "segments": 16}},
                           {"type": "MeshRenderer", "materials": ["yard_cone"]}]}


def paint(name, x, z, size, yaw=0.0):
    o = box(name, [x, 0.006, z], [size[0], 0.01, size[1]], "yard_lines", collider=False)
    o["transform"]["rotation"] = [0, yaw, 0]
    return o


def drift_course_path(island_x, radius, step=15):
    """The course's centre line, anticlockwise from the start on the south side: the path the
    arena's drift driver (--autopilot) follows, with the driver's config."""
    points = []
    for i in range(7):  # south side, heading east
        points.append((-island_x + i * 10.0, -radius))
    for cx, a0 in ((island_x, -90), (-island_x, 90)):
        for k in range(0, 181, step):
            a = math.radians(a0 + k)
            points.append((cx + math.cos(a) * radius, math.sin(a) * radius))
        if cx > 0:  # north side, heading west
            for i in range(1, 6):
                points.append((island_x - i * 10.0, radius))
    points = points[1:]  # the start line's point closes the loop
    children, waypoints = [], []
    for i, (x, z) in enumerate(points):
        children.append({"name": f"Waypoint {i}", "id": 8001 + i,
                         "transform": {"position": [round(x, 3), 0.0, round(z, 3)]}})
        waypoints.append({"Point": 8001 + i, "OvertakeZoneLeft": 6, "OvertakeZoneRight": 6,
                          "SpeedLimit": 0})
    return {"name": "Drift course", "id": 8000,
            "_comment": "The course's centre line: --autopilot hands the car to the drift driver "
                        "(DriftAI_Arena: handbrake at each bend, the slide held on the throttle).",
            "components": [{"type": "AIPath", "MagnitudesWeight": 0.5, "LoopedPath": True,
                            "MaxSpeedLimit": 30, "AIConfigAsset": "DriftAI_Arena",
                            "Waypoints": waypoints}],
            "children": children}


def drift_arena():
    testdrive = load("testdrive")
    yard = load("yard")
    # The course: a loop round two cone islands, 60 m apart, 26 m wide at the bends.
    island_x, radius = 30.0, 13.0
    objs = base_objects(testdrive, [-20, 4, -28], [10, 90, 0])
    objs += common(testdrive, ("TimeManager", "TimeHud"))
    objs.append(drift_hud())
    objs.append(box("Lot", [0, -0.5, 0], [150, 1, 110], "yard_asphalt", layer="Ground",
                    ground="Asphalt"))
    # Course markings: the outer edge as dashes round the loop, a start box.
    dashes = 0
    for side in (-1, 1):
        for i in range(13):
            x = -island_x + i * (2 * island_x / 12)
            objs.append(paint(f"Edge dash {dashes}", x, side * (radius + 9), [2.4, 0.25], 90))
            dashes += 1
        cx = side * island_x
        for i in range(1, 12):
            a = math.pi / 2 - side * math.pi / 2 + (i / 12) * math.pi * side * -1
            ang = -math.pi / 2 + i * math.pi / 12
            x = cx + side * math.cos(ang) * (radius + 9)
            z = math.sin(ang) * (radius + 9)
            objs.append(paint(f"Edge dash {dashes}", x, z, [0.25, 2.4],
                              math.degrees(math.atan2(-side * math.sin(ang), math.cos(ang))) + 90))
            dashes += 1
    objs.append(paint("Start line", -10, -radius - 4.5, [0.4, 9], 0))
    # Cone islands the car drifts round, a ring of cones and a tyre stack in each centre.
    for side, label_ in ((-1, "west"), (1, "east")):
        cx = side * island_x
        for i in range(16):
            a = i * 2 * math.pi / 16
            objs.append(cone(f"Cone {label_} {i}", cx + math.cos(a) * 5.5, math.sin(a) * 5.5))
        objs.append(tyre_wall(f"Tyre stack {label_} a", (cx - 2.4, 0), (cx + 2.4, 0), 3))
        objs.append(tyre_wall(f"Tyre stack {label_} b", (cx, -2.4), (cx, 2.4), 3))
    # Tyre walls round the lot.
    half_x, half_z = 68.0, 48.0
    corners = [(-half_x, -half_z), (half_x, -half_z), (half_x, half_z), (-half_x, half_z)]
    for i, (a, b) in enumerate(zip(corners, corners[1:] + corners[:1])):
        objs.append(tyre_wall(f"Tyre wall {i}", a, b, 2))
    objs.append({"name": "Level bounds",
                 "_comment": "Concrete walls outside the tyre walls and the fall-back rule.",
                 "components": [{"type": "LevelBounds", "Center": [0, 0, 0], "Size": [150, 110],
                                 "FloorY": -10, "WallHeight": 2.5,
                                 "WallMaterial": "testdrive_concrete"}]})
    objs.append(drift_course_path(island_x, radius))
    objs += common(testdrive, ("Controls hint",))
    objs.append({"name": "Start", "tag": "Respawn",
                 "transform": {"position": [-12, 0.6, -radius - 4.5], "rotation": [0, 90, 0]}})
    objs.append({"template": "car_road", "name": "Car",
                 "transform": {"position": [-12, 0.6, -radius - 4.5], "rotation": [0, 90, 0]}})
    scene = {"name": "drift_arena", "settings": copy.deepcopy(yard["settings"]), "objects": objs}
    save("drift_arena", scene)


# --- The stunt park ---------------------------------------------------------------------------

STUNT_GROUND = 4  # the layer the car's ground probe looks for


def slab(name, pos, size, pitch=0.0, roll=0.0, yaw=0.0, material="testdrive_ramp"):
    o = box(name, pos, size, material, layer=STUNT_GROUND, rot=[pitch, yaw, roll],
            ground="Asphalt")
    return o


def ramp(name, x, z_start, length, angle, width, material="testdrive_ramp"):
    """A straight ramp rising along +z from (x, 0, z_start) at `angle` degrees."""
    a = math.radians(angle)
    t = 0.5
    cz = z_start + math.cos(a) * length / 2 - math.sin(a) * t / 2
    cy = math.sin(a) * length / 2 - math.cos(a) * t / 2
    return slab(name, [x, cy, cz], [width, t, length], pitch=-angle, material=material), \
        (z_start + math.cos(a) * length, math.sin(a) * length)


def down_ramp(name, x, z_top, height, angle, width):
    """A landing slope falling along +z from `height` at z_top to the ground."""
    a = math.radians(angle)
    length = height / math.sin(a)
    t = 0.5
    cz = z_top + math.cos(a) * length / 2 + math.sin(a) * t / 2
    cy = height - math.sin(a) * length / 2 - math.cos(a) * t / 2
    return slab(name, [x, cy, cz], [width, t, length], pitch=angle)


# The loop. A round loop cannot be driven by a road car: getting over the top of a circle of
# radius r takes at least 5 g r of speed squared at the bottom, which is 6 g there, and the car's
# springs reach their bump stops at about 2 g; past them the 4.4 m long body hits a track curved
# tighter than about 12 m. So the loop is a teardrop: 14 m of radius at the bottom, where the car
# is fast and heavy on its springs, easing to 10 m over the top, where it is slow, with a short
# easement in and out. It takes 20 to 29 m/s at the way in (the engine helps it up).
LOOP_BOTTOM_RADIUS = 16.0
LOOP_TOP_RADIUS = 11.0
LOOP_EASE_IN = 4.0  # m over which the curvature grows from straight to the bottom radius


def loop_profile(step=0.01):
    """(distance along the track, forward, height, track angle) from the way in to the way out.
    The radius is LOOP_TOP_RADIUS + (bottom - top) * ((1 + cos angle) / 2)^2; the second half
    mirrors the first about the top."""
    half = []
    s = x = y = th = 0.0
    while th < math.pi:
        r = LOOP_TOP_RADIUS + (LOOP_BOTTOM_RADIUS - LOOP_TOP_RADIUS) * ((1 + math.cos(th)) / 2) ** 2
        k = 1.0 / r * min(1.0, s / LOOP_EASE_IN)
        half.append((s, x, y, th))
        th += k * step
        x += math.cos(th) * step
        y += math.sin(th) * step
        s += step
    s_top, x_top = half[-1][0], half[-1][1]
    return half + [(2 * s_top - s_, 2 * x_top - x_, y_, 2 * math.pi - th_)
                   for s_, x_, y_, th_ in reversed(half[:-1])]


def quat_from_axes(right, up, forward):
    """The rotation [x, y, z, w] that turns the local axes onto these three world directions."""
    m = [[right[i], up[i], forward[i]] for i in range(3)]
    tr = m[0][0] + m[1][1] + m[2][2]
    if tr > 0:
        q = math.sqrt(tr + 1.0) * 2
        w, x, y, z = 0.25 * q, (m[2][1] - m[1][2]) / q, (m[0][2] - m[2][0]) / q, \
            (m[1][0] - m[0][1]) / q
    elif m[0][0] > m[1][1] and m[0][0] > m[2][2]:
        q = math.sqrt(1 + m[0][0] - m[1][1] - m[2][2]) * 2
        w, x, y, z = (m[2][1] - m[1][2]) / q, 0.25 * q, (m[0][1] + m[1][0]) / q, \
            (m[0][2] + m[2][0]) / q
    elif m[1][1] > m[2][2]:
        q = math.sqrt(1 + m[1][1] - m[0][0] - m[2][2]) * 2
        w, x, y, z = (m[0][2] - m[2][0]) / q, (m[0][1] + m[1][0]) / q, 0.25 * q, \
            (m[1][2] + m[2][1]) / q
    else:
        q = math.sqrt(1 + m[2][2] - m[0][0] - m[1][1]) * 2
        w, x, y, z = (m[1][0] - m[0][1]) / q, (m[0][2] + m[2][0]) / q, (m[1][2] + m[2][1]) / q, \
            0.25 * q
    return [round(v, 6) for v in (x, y, z, w)]


def loop(x0, z0, floor=2.0, bank=2.0, bank_rise=0.3, shift=9.5, piece=1.0):
    """The loop, driven in along +z at (x0, 0, z0); the way out comes down `shift` m to the
    right of the way in, also heading +z.

    The track winds sideways evenly along its length (a helix on the loop's cylinder), which is
    the path a car rolls along with its wheels straight, so the way in is turned a little to
    meet it. Gravity still pushes the car sideways on the steep parts (a tenth of g or so), so
    the track is a trough: a flat floor whose edges curve up (a parabola, no crease for a
    wheel to hit), which steers a car back to the middle, and rails beyond."""
    profile = loop_profile()
    length = profile[-1][0]
    k = shift / length
    a = math.atan(k)
    fwd = [-math.sin(a), 0.0, math.cos(a)]  # the loop's plane, turned so that the way in is +z
    side = [math.cos(a), 0.0, math.sin(a)]
    up = [0.0, 1.0, 0.0]
    t = 0.4
    n = max(8, round(length / piece))
    seg = round(length / n * 1.06 * math.sqrt(1 + k * k), 4)  # a little overlap at the joins
    # Half the cross-section, from the middle out: flat, then rising as a parabola.
    half = [0.0, floor / 2] + [floor / 2 + bank * (i + 1) / 4 for i in range(4)]
    rise = [0.0 if u <= floor / 2 else bank_rise * ((u - floor / 2) / bank) ** 2 for u in half]

    def frame(s_at):
        """Where the track's middle is at s_at, and its forward, up and right directions."""
        s_, x, y, th = profile[min(int(round(s_at / 0.01)), len(profile) - 1)]
        on = [fwd[c] * x + up[c] * y + side[c] * k * s_at for c in range(3)]
        on = [on[0] + x0, on[1], on[2] + z0]
        tangent = [math.cos(th) * fwd[c] + math.sin(th) * up[c] + k * side[c] for c in range(3)]
        norm = math.sqrt(sum(v * v for v in tangent))
        tangent = [v / norm for v in tangent]
        normal = [-math.sin(th) * fwd[c] + math.cos(th) * up[c] for c in range(3)]
        right = [normal[1] * tangent[2] - normal[2] * tangent[1],
                 normal[2] * tangent[0] - normal[0] * tangent[2],
                 normal[0] * tangent[1] - normal[1] * tangent[0]]
        return on, tangent, normal, right

    # What the wheels and the body touch: one smooth surface (floor and banks), so that the
    # joins between the pieces below leave no lip for a low bumper to catch.
    across = [(-u, h) for u, h in reversed(list(zip(half, rise))[1:])] + \
        [(u, h) for u, h in list(zip(half, rise))[1:]]
    stations = max(16, round(length / 0.5))
    vertices, triangles = [], []
    for j in range(stations + 1):
        on, _, normal, right = frame(length * j / stations)
        for u, h in across:
            vertices.append([round(on[c] + right[c] * u + normal[c] * h, 4) for c in range(3)])
        if j:
            w = len(across)
            a0, b0 = (j - 1) * w, j * w
            for q in range(w - 1):
                triangles += [a0 + q, b0 + q, b0 + q + 1, a0 + q, b0 + q + 1, a0 + q + 1]
    objs = [{"name": "Loop track", "layer": STUNT_GROUND,
             "_comment": "The loop's driving surface; the pieces below only show it.",
             "components": [{"type": "MeshCollider", "vertices": vertices,
                             "triangles": triangles},
                            {"type": "ObjectGroundEntity", "GroundType": "Asphalt"}]}]
    for i in range(n):
        on, tangent, normal, right = frame((i + 0.5) * length / n)
        centre = [round(on[c] - normal[c] * t / 2, 4) for c in range(3)]
        o = box(f"Loop {i}", centre, [floor, t, seg],
                "circuit_barrier_red" if i % 2 else "circuit_barrier_white", layer=STUNT_GROUND,
                collider=False)
        o["transform"]["rotation"] = quat_from_axes(right, normal, tangent)
        o["children"] = []
        for sd, side_name in ((-1, "left"), (1, "right")):
            # The curved edge shown as two flat strips over its chords.
            for c, (u0, u1, h0, h1) in enumerate(((half[1], half[3], rise[1], rise[3]),
                                                   (half[3], half[5], rise[3], rise[5]))):
                beta = math.atan2(h1 - h0, u1 - u0)
                width = math.hypot(u1 - u0, h1 - h0)
                cx = (u0 + u1) / 2 + math.sin(beta) * t / 2
                cy = t / 2 + (h0 + h1) / 2 - math.cos(beta) * t / 2
                strip = box(f"Bank {side_name} {c}", [round(sd * cx, 4), round(cy, 4), 0],
                            [round(width, 4), t, seg], "testdrive_concrete", layer=STUNT_GROUND,
                            rot=[0, 0, round(sd * math.degrees(beta), 3)], collider=False)
                if c == 1:
                    strip["children"] = [box("Rail", [sd * (width / 2 + 0.15), 0.45, 0],
                                             [0.3, 0.7, seg], "testdrive_concrete",
                                             layer=STUNT_GROUND)]
                o["children"].append(strip)
        objs.append(o)
    return objs, profile, (k, fwd, side)


def half_pipe(x0, z0, length, floor, radius, n=8):
    """A channel along +z: a flat floor and quarter-circle walls on both sides."""
    objs = [slab("Half-pipe floor", [x0, -0.25, z0 + length / 2], [floor, 0.5, length],
                 material="testdrive_concrete")]
    t = 0.4
    seg = math.pi / 2 * radius / n * 1.1
    for side in (-1, 1):
        for i in range(n):
            th = (i + 0.5) * (math.pi / 2) / n
            cx = x0 + side * (floor / 2 + (radius + t / 2) * math.sin(th))
            cy = radius - (radius + t / 2) * math.cos(th)
            objs.append(slab(f"Half-pipe wall {'w' if side < 0 else 'e'} {i}",
                             [cx, cy, z0 + length / 2], [seg, t, length],
                             roll=side * math.degrees(th), material="testdrive_concrete"))
    return objs


def target(name, pos, reward):
    """A floating gem inside a wide trigger: fly through to collect it."""
    return {"name": name, "layer": "Trigger", "transform": {"position": pos},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 6, 3]},
                           {"type": "StuntTarget", "ScoreReward": reward}],
            "children": [{"name": "Gem", "transform": {"rotation": [45, 0, 45]},
                          "components": [{"type": "MeshFilter",
                                          "mesh": {"builder": "box", "size": [1.6, 1.6, 1.6]}},
                                         {"type": "MeshRenderer", "materials": ["stunt_tier1"]}]}]}


# --- World objects ----------------------------------------------------------------------------

def launch_puff(name, pos, fx_id, sound_id, clip, rgb, lifetime, speed, size, gravity, count, cone):
    """A launcher's one-shot burst of smoke or dust (fading out) and its sound, both off until
    the launcher fires them."""
    return {"name": name, "transform": {"position": pos},
            "components": [{"type": "ParticleSystem", "id": fx_id,
                            "main": {"duration": 1.0, "loop": False, "playOnAwake": False,
                                     "startLifetime": lifetime, "startSpeed": speed,
                                     "startSize": size, "startColor": rgb + [0.8],
                                     "gravityModifier": gravity, "maxParticles": count,
                                     "simulationSpace": "World"},
                            "emission": {"enabled": False, "rateOverTime": 0.0},
                            "shape": {"enabled": True, "shapeType": "Cone", "angle": cone[0],
                                      "radius": cone[1]},
                            "material": "fx_smoke",
                            "colorOverLifetime": {"enabled": True, "endColor": rgb + [0.0]}},
                           {"type": "AudioSource", "id": sound_id, "clip": clip,
                            "playOnAwake": False, "spatialBlend": 1.0, "minDistance": 6,
                            "maxDistance": 200}]}


def car_cannon(name, pos, yaw, base_id):
    """A cradle the car stops in; four seconds later the pusher shoots it up the 30 degree
    stroke at 25 m/s (6 m in 0.24 s), onto a landing slope about 60 m on. Local +z is the
    shot's way; the car comes in from behind."""
    cannon, pusher, end, smoke, sound = base_id, base_id + 1, base_id + 2, base_id + 3, base_id + 4
    a = math.radians(30.0)
    stroke = 6.0
    start = [0, 0.8, -4.2]
    finish = [0, round(start[1] + stroke * math.sin(a), 3), round(start[2] + stroke * math.cos(a), 3)]
    wall = dict(material="testdrive_concrete", layer="Prop")
    children = [
        box("Cradle", [0, 0.01, -0.5], [3.8, 0.02, 9], "stunt_tier2", collider=False),
        box("Cradle wall L", [-2.05, 0.3, -0.5], [0.3, 0.6, 9], **wall),
        box("Cradle wall R", [2.05, 0.3, -0.5], [0.3, 0.6, 9], **wall),
        box("Muzzle arch", [0, 3.6, 3.8], [4.4, 0.4, 0.6], "testdrive_concrete", collider=False),
        box("Muzzle post L", [-2.05, 1.8, 3.8], [0.3, 3.6, 0.6], **wall),
        box("Muzzle post R", [2.05, 1.8, 3.8], [0.3, 3.6, 0.6], **wall),
        {"name": "Pusher", "id": pusher, "transform": {"position": start},
         "components": [{"type": "MeshFilter", "mesh": {"builder": "box", "size": [3.4, 1.2, 0.3]}},
                        {"type": "MeshRenderer", "materials": ["stunt_tier3"]}]},
        {"name": "Pusher end", "id": end, "transform": {"position": finish}},
        {"name": "Trigger", "transform": {"position": [0, 1.0, -0.5]},
         "components": [{"type": "BoxCollider", "size": [3.6, 2.0, 7.0], "isTrigger": True},
                        {"type": "CarDetectTrigger",
                         "onTirggetEnter": [{"target": cannon, "method": "CarEntered"}]}]},
        launch_puff("Smoke", [0, 0.6, -4.0], smoke, sound, "SfxExplosion", [0.8, 0.8, 0.8],
                    lifetime=1.4, speed=4.0, size=1.2, gravity=-0.05, count=60, cone=(25, 1.0)),
        down_ramp("Cannon landing", 0, 50, 4.0, 12, 12),
    ]
    return {"name": name, "transform": {"position": pos, "rotation": [0, yaw, 0]},
            "components": [{"type": "CarCannon", "id": cannon, "_pusherTR": pusher,
                            "_pusherTarget": end, "_launchDelay": 4.0, "_launchDuration": 0.24,
                            "_reload": 3.0, "PS": smoke, "AS": sound}],
            "children": children}


def bouncy_shield(name, pos, size, target, base_id):
    """A kicker wall: a car that hits it is thrown up (79 m/s under standard gravity) and on
    toward `target` (local), which ends and pays its stunt run."""
    return {"name": name, "layer": STUNT_GROUND, "transform": {"position": pos},
            "components": [{"type": "BoxCollider", "size": size},
                           {"type": "MeshFilter", "mesh": {"builder": "box", "size": size}},
                           {"type": "MeshRenderer", "materials": ["stunt_tier4"]},
                           {"type": "BouncyShield", "toDirection": base_id}],
            "children": [{"name": "Shield target", "id": base_id,
                          "transform": {"position": target}}]}


def catapult(name, pos, yaw, base_id):
    """An arm lying on the ground with a cup at its free end, pivoting on a frame. A car that
    stops in the cup is flung, four seconds later, toward a point above the landing hill while
    the arm swings up 80 degrees; it lets go at 80 % of the swing. Local +z is the throw's way;
    the car comes in from behind, over the cup's low lip."""
    arm, cup, end_rot, force_target, dust, sound = (base_id + i for i in range(6))
    arm_len = 6.5
    frame = dict(material="testdrive_concrete", layer="Prop")
    cup_parts = [
        box("Cup floor", [0, 0.02, 0], [3.8, 0.04, 5.6], "stunt_tier3", collider=False),
        box("Cup lip back", [0, 0.2, -2.9], [3.8, 0.4, 0.2], "stunt_tier3", collider=False),
        box("Cup side L", [-2.0, 0.35, 0], [0.2, 0.7, 5.6], "stunt_tier3", collider=False),
        box("Cup side R", [2.0, 0.35, 0], [0.2, 0.7, 5.6], "stunt_tier3", collider=False),
        box("Cup front", [0, 0.45, 2.9], [3.8, 0.9, 0.2], "stunt_tier3", collider=False),
        {"name": "Trigger", "transform": {"position": [0, 1.0, 0]},
         "components": [{"type": "BoxCollider", "size": [3.6, 2.0, 5.0], "isTrigger": True},
                        {"type": "CarDetectTrigger",
                         "onTirggetEnter": [{"target": arm, "method": "CarEntered"}]}]},
    ]
    arm_obj = {"name": name, "transform": {"position": [0, 0.3, 0]},
               "components": [{"type": "Catapult", "id": arm, "_pusher": cup,
                               "_forceTarget": force_target, "_targetRot": end_rot,
                               "_launchDelay": 4.0, "_launchDuration": 1.0, "ScaleFactor": 0.625,
                               "_reload": 3.0, "PS": dust, "AS": sound}],
               "children": [
                   box("Beam", [0, 0.05, -arm_len / 2], [0.8, 0.3, arm_len], "testdrive_concrete",
                       collider=False),
                   {"name": "Axle", "transform": {"position": [0, 0.05, 0], "rotation": [0, 0, 90]},
                    "components": [{"type": "MeshFilter",
                                    "mesh": {"builder": "cylinder", "radius": 0.25, "height": 4.6,
                                             "segments": 16}},
                                   {"type": "MeshRenderer", "materials": ["stunt_tier2"]}]},
                   {"name": "Cup", "id": cup, "transform": {"position": [0, -0.28, -arm_len - 0.5]},
                    "children": cup_parts},
               ]}
    a = math.radians(14)
    hill_h = 4.0
    up_len = hill_h / math.sin(a)
    hill_up, (z_top, _) = ramp("Landing hill up", 0, 14, up_len, 14, 12)
    children = [
        box("Frame post L", [-2.6, 0.8, 0], [0.4, 1.6, 0.6], **frame),
        box("Frame post R", [2.6, 0.8, 0], [0.4, 1.6, 0.6], **frame),
        arm_obj,
        {"name": "Arm thrown", "id": end_rot, "transform": {"rotation": [-80, 0, 0]}},
        {"name": "Throw target", "id": force_target, "transform": {"position": [0, 12, 30]}},
        launch_puff("Dust", [0, 0.4, -arm_len], dust, sound, "SfxHitHeavy", [0.75, 0.7, 0.6],
                    lifetime=1.2, speed=3.0, size=1.0, gravity=0.1, count=40, cone=(40, 1.5)),
        hill_up,
        slab("Landing hill top", [0, hill_h - 0.25, z_top + 3], [12, 0.5, 6]),
        down_ramp("Landing hill down", 0, z_top + 6, hill_h, 10, 12),
    ]
    return {"name": name + " frame", "transform": {"position": pos, "rotation": [0, yaw, 0]},
            "children": children}


def stunt_world_objects():
    """The park's launchers: the cannon west of the start (a left turn, a short run and a stop
    in its cradle), a bouncy shield across its run-out that kicks the landed car back up
    toward the park, and the catapult east of the start (a right turn and a stop in its cup)."""
    return [car_cannon("Car cannon", [-18, 0, -130], -90, 9600),
            bouncy_shield("Bouncy shield", [-106, 1.0, -130], [0.6, 2.0, 14.0], [40, 0, 0], 9650),
            catapult("Catapult", [24, 0, -130], 90, 9670)]


def stunt_park():
    testdrive = load("testdrive")
    objs = base_objects(testdrive, [0, 4, -135], [10, 0, 0])
    objs += common(testdrive, ("TimeManager", "TimeHud"))
    objs.append(stunt_hud())
    objs.append({"name": "Stunt targets",
                 "_comment": "Four of the targets are out at a time; a collected one is swapped "
                             "for another.",
                 "components": [{"type": "StuntTargetsManager", "tier1Mat": "stunt_tier1",
                                 "tier2Mat": "stunt_tier2", "tier3Mat": "stunt_tier3",
                                 "tier4Mat": "stunt_tier4", "activeStunts": 4}]})
    objs.append(box("Park ground", [0, -0.5, 0], [240, 1, 320], "testdrive_asphalt",
                    layer=STUNT_GROUND, ground="Asphalt"))
    objs.append(box("Run-up", [0, 0.004, -95], [10, 0.01, 90], "testdrive_concrete",
                    collider=False))
    # The big ramp: 16 degrees up to 6.6 m, a gap of 14 m, a long landing slope, and the loop
    # straight on from it.
    big, (z_top, h_top) = ramp("Big ramp", 0, -40, 24, 16, 9)
    objs.append(big)
    objs.append(down_ramp("Big landing", 0, z_top + 14, h_top, 12, 12))
    # Small and medium ramps on the west side.
    small, (zs, hs) = ramp("Small ramp", -30, -60, 10, 9, 6)
    objs.append(small)
    medium, (zm, hm) = ramp("Medium ramp", -30, -10, 16, 12, 7)
    objs.append(medium)
    objs.append(down_ramp("Medium landing", -30, zm + 14, hm, 10, 9))
    # The gap jump: up to a 3 m deck, a 9 m gap, a second deck and the way down.
    up, (zg, hg) = ramp("Gap ramp", -70, -60, 17, 10, 8)
    objs.append(up)
    objs.append(slab("Gap deck a", [-70, hg - 0.25, zg + 6], [8, 0.5, 12]))
    objs.append(slab("Gap deck b", [-70, hg - 0.25, zg + 12 + 9 + 6], [8, 0.5, 12]))
    objs.append(down_ramp("Gap way down", -70, zg + 12 + 9 + 12, hg, 10, 8))
    loop_z = 60.0  # at full throttle from the landing the car meets it at about 25 m/s
    pieces, profile, (k, fwd, side) = loop(0, loop_z)
    objs += pieces
    s_top, x_top, y_top, _ = max(profile, key=lambda p: p[2])
    loop_top = [fwd[0] * x_top + side[0] * k * s_top, y_top - 1.6,
                loop_z + fwd[2] * x_top + side[2] * k * s_top]
    objs += half_pipe(60, -60, 80, 10, 6)
    # Targets in tiers: easy ones low, the big jump's high in the gap.
    for name, pos, reward in (("Target big gap", [0, 9.5, z_top + 8], 6000),
                              ("Target medium", [-30, hm + 3.5, zm + 7], 2000),
                              ("Target small", [-30, hs + 2.5, zs + 8], 1000),
                              ("Target gap", [-70, hg + 2.5, zg + 16.5], 3000),
                              ("Target loop", [round(v, 2) for v in loop_top], 4000),
                              ("Target half-pipe", [60, 3.5, -20], 1200),
                              ("Target run-up", [0, 2.0, -70], 1000)):
        objs.append(target(name, pos, reward))
    objs += stunt_world_objects()
    objs.append({"name": "Level bounds",
                 "_comment": "Walls round the park and the fall-back rule.",
                 "components": [{"type": "LevelBounds", "Center": [0, 0, 0], "Size": [240, 320],
                                 "FloorY": -10, "WallHeight": 3,
                                 "WallMaterial": "testdrive_concrete"}]})
    objs += common(testdrive, ("Controls hint",))
    objs.append({"name": "Start", "tag": "Respawn",
                 "transform": {"position": [0, 0.6, -135], "rotation": [0, 0, 0]}})
    # A second car by the start: N switches to it, which ends the run and pays it. The last car
    # in the scene is the one the player starts in.
    objs.append({"template": "car_road", "name": "Spare car",
                 "transform": {"position": [8, 0.6, -135], "rotation": [0, 0, 0]}})
    objs.append({"template": "car_road", "name": "Car",
                 "transform": {"position": [0, 0.6, -135], "rotation": [0, 0, 0]}})
    scene = {"name": "stunt_park", "settings": copy.deepcopy(testdrive["settings"]),
             "objects": objs}
    save("stunt_park", scene)


def main():
    yard_chaos()
    drift_arena()
    stunt_park()


if __name__ == "__main__":
    main()
