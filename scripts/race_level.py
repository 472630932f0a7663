"""The race level: a 2.6 km circuit with kerbs, gravel run-off, scenery, a start grid, the race
manager and its screens. Laid out by make_circuits.build and dressed here."""
import math

import break_pickups
import make_circuits as mc

RACE_SLOTS = 8  # seven opponents and the player


def race_pieces():
    # Clockwise from the pit straight (north): turn 1, the esses, the back straight, a long
    # right onto a dogleg, a left, the hairpin, and the long run home with its kink.
    pieces = [
        ("S", 400),         # 0 pit straight, north (closing)
        ("A", 50, 90),      # 1 turn 1, right
        ("S", 260),         # 2
        ("A", 30, -60),     # 3 esses, left...
        ("A", 30, 60),      # 4 ...right
        ("S", 300),         # 5 back straight
        ("A", 60, 90),      # 6 long right, south
        ("S", 120),         # 7
        ("A", 40, 45),      # 8 dogleg
        ("A", 40, -45),     # 9
        ("S", 60),          # 10
        ("A", 25, -90),     # 11 left, east
        ("S", 100),         # 12
        ("A", 22, 180),     # 13 hairpin, west
        ("S", 250),         # 14
        ("A", 70, -40),     # 15 kink
        ("A", 70, 40),      # 16
        ("S", 200),         # 17 home straight (closing)
        ("A", 50, 90),      # 18 onto the pit straight
    ]
    return mc.close_loop(pieces, 0, 17)


def runoff(i, s):
    # Wide gravel outside the bends, a grass verge along the straights.
    return 9.0 if math.isfinite(s[3]) else 4.0


def side_of_turn(samples, i):
    """+1 when the track bends right at sample i (the outside is the left, -1)."""
    n = len(samples)
    dh = ((samples[(i + 1) % n][2] - samples[i][2] + 180) % 360) - 180
    return 1 if dh > 0 else -1


def point(s, d):
    x, z, h = s[0], s[1], math.radians(s[2])
    return x + math.cos(h) * d, z - math.sin(h) * d


def kerbs_and_gravel(sc, samples):
    kerbs = {"name": "Kerbs", "children": []}
    gravel = {"name": "Run-off", "children": []}
    n = len(samples)
    i = 0
    count = 0
    while i < n:
        if not math.isfinite(samples[i][3]):
            i += 1
            continue
        j = i
        while j < n and math.isfinite(samples[j][3]):
            j += 1
        turn = side_of_turn(samples, i)
        w = samples[i][4]
        # Kerbs: red and white blocks, 3 samples (6 m) each, on both edges of the bend.
        for side in (-1, 1):
            for k in range(max(0, i - 3), min(n, j + 3), 3):
                a, b = samples[k], samples[min(k + 3, n - 1)]
                pa, pb = point(a, side * (w / 2 + 0.5)), point(b, side * (w / 2 + 0.5))
                seg = math.hypot(pb[0] - pa[0], pb[1] - pa[1])
                if seg < 0.5:
                    continue
                yaw = math.degrees(math.atan2(pb[0] - pa[0], pb[1] - pa[1]))
                mat = "race_kerb_red" if (k // 3) % 2 == 0 else "race_kerb_white"
                kerbs["children"].append(sc.box("Kerb %d" % count, ((pa[0] + pb[0]) / 2, 0.04, (pa[1] + pb[1]) / 2),
                                                (1.0, 0.08, seg + 0.05), yaw, mat, collider=False))
                count += 1
        # Gravel outside the bend, from the kerb to the barrier.
        outside = -turn
        pts = [point(samples[k], outside * (w / 2 + 1.0 + (9.0 - 1.0) / 2)) for k in range(i, min(j + 1, n))]
        if len(pts) > 2:
            gravel["children"].append(sc.ribbon("Gravel %d" % len(gravel["children"]), pts, 8.2, 0.01,
                                                "race_gravel", False))
        i = j
    return [kerbs, gravel]


def scenery(sc, samples, cx, cz, gw, gd):
    """Trees, lamp posts and two grandstands as cheap meshes, none in a car's way."""
    out = []
    n = len(samples)
    # Grandstands along the pit straight, outside its left edge (behind the barrier).
    x0, z0, h0, _, w0 = samples[0]
    stands = {"name": "Grandstands", "children": []}
    for k, along in enumerate((-60, 40)):
        s = samples[(along // 2) % n]
        x, z = point(s, -(w0 / 2 + 14))
        stand = {"name": "Stand %d" % k, "transform": {"position": [mc.r3(x), 0, mc.r3(z)],
                                                      "rotation": [0, mc.r3(s[2]), 0]}, "children": []}
        for step in range(4):
            stand["children"].append(sc.box("Step %d" % step, (-step * 2.0, 0.6 + step * 1.2, 0),
                                            (2.2, 1.2 + step * 2.4, 60), 0, "race_stand"))
            stand["children"][-1]["transform"]["position"][1] = mc.r3(0.6 + step * 1.2)
        stand["children"].append(sc.box("Roof", (-4.0, 9.5, 0), (10, 0.3, 62), 0, "race_roof", collider=False))
        for post in (-30, 0, 30):
            stand["children"].append(sc.box("Post %d" % post, (-8.5, 4.7, post), (0.4, 9.4, 0.4), 0,
                                            "race_lamp", collider=False))
        stands["children"].append(stand)
    out.append(stands)

    # Lamp posts along the pit straight, right side.
    lamps = {"name": "Lamp posts", "children": []}
    for k in range(-8, 12):
        s = samples[(k * 15) % n]
        if math.isfinite(s[3]):
            continue
        x, z = point(s, s[4] / 2 + 6.0)
        lamp = {"name": "Lamp %d" % len(lamps["children"]), "transform": {"position": [mc.r3(x), 0, mc.r3(z)],
                                                                         "rotation": [0, mc.r3(s[2]), 0]},
                "children": [
                    {"name": "Pole", "transform": {"position": [0, 4, 0]}, "components": [
                        {"type": "MeshFilter", "mesh": {"builder": "cylinder", "radius": 0.12, "height": 8,
                                                        "segments": 6}},
                        {"type": "MeshRenderer", "materials": ["race_lamp"]}]},
                    sc.box("Arm", (-1.0, 7.9, 0), (2.2, 0.15, 0.2), 0, "race_lamp", collider=False),
                    sc.box("Head", (-2.0, 7.8, 0), (0.8, 0.2, 0.4), 0, "race_lamp_head", collider=False)]}
        lamps["children"].append(lamp)
    out.append(lamps)

    # Trees on the infield and round the outside, kept 14 m from any road sample.
    trees = {"name": "Trees", "children": []}
    rng = 12345
    def rand():
        nonlocal rng
        rng = (rng * 1103515245 + 12345) & 0x7fffffff
        return rng / 0x7fffffff
    placed = 0
    tries = 0
    coarse = samples[::4]
    while placed < 70 and tries < 4000:
        tries += 1
        x = cx + (rand() - 0.5) * (gw - 40)
        z = cz + (rand() - 0.5) * (gd - 40)
        if min((x - s[0]) ** 2 + (z - s[1]) ** 2 for s in coarse) < 24.0 ** 2:
            continue
        height = 4.0 + rand() * 3.0
        crown = 1.8 + rand() * 1.2
        mat = "race_leaves_dark" if placed % 3 == 0 else "race_leaves"
        trees["children"].append({"name": "Tree %d" % placed, "transform": {"position": [mc.r3(x), 0, mc.r3(z)]},
                                  "children": [
            {"name": "Trunk", "transform": {"position": [0, mc.r3(height / 2), 0]}, "components": [
                {"type": "CapsuleCollider", "radius": 0.3, "height": mc.r3(height)},
                {"type": "MeshFilter", "mesh": {"builder": "cylinder", "radius": 0.25, "height": mc.r3(height),
                                                "segments": 6}},
                {"type": "MeshRenderer", "materials": ["race_trunk"]}]},
            {"name": "Crown", "transform": {"position": [0, mc.r3(height + crown * 0.6), 0]}, "components": [
                {"type": "MeshFilter", "mesh": {"builder": "sphere", "radius": mc.r3(crown), "segments": 8,
                                                "rings": 5}},
                {"type": "MeshRenderer", "materials": [mat]}]}]})
        placed += 1
    out.append(trees)
    return out


def grid_slot(samples, row, col):
    x0, z0, h0 = samples[0][0], samples[0][1], samples[0][2]
    back = 10 + row * 10.0
    side = (col - 0.5) * 5.0
    rad = math.radians(h0)
    x = x0 - math.sin(rad) * back + math.cos(rad) * side
    z = z0 - math.cos(rad) * back - math.sin(rad) * side
    return (x, z, h0)


def build_race():
    scene, samples = mc.build(
        "race", "Race circuit of %(length)s m: a pit straight with grandstands and lamp posts, turn 1, "
        "the esses, a back straight, a long right onto a dogleg, the hairpin and the long run home with its "
        "kink; kerbs and gravel in every bend, trees round it, seven opponents from RaceSetup_Race, two laps.",
        race_pieces(), 2.0, runoff, [], (0, 0), "CircuitRaceAI", 5, 120, barrier_block=30.0, barrier_bend=0.3)
    sc = mc.Scene("race", "")
    sc.next_id = 5000
    objs = scene["objects"]
    byname = {o.get("name"): o for o in objs}
    # No spawner and no parked car: the race puts the field on its grid.
    objs.remove(byname["AI grid"])
    path = byname["AIPath"]
    # Waypoints face along the track, so the checkpoint boxes lie across it.
    for k, child in enumerate(path["children"]):
        child["transform"]["rotation"] = [0, mc.r3(samples[k * 5][2]), 0]

    xs = [s[0] for s in samples]
    zs = [s[1] for s in samples]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    gw, gd = max(xs) - min(xs) + 160, max(zs) - min(zs) + 160

    # The circuit: its children are the grid slots, the opponents' first, the player's last.
    circuit = {"name": "Circuit", "components": [{"type": "WaypointCircuit", "raceSetupSO": "RaceSetup_Race",
                                                  "triggerWidthMult": 0.2, "aiPath": path["id"]}],
               "children": []}
    grid_marks = {"name": "Grid marks", "children": []}
    slots = [(row, col) for row in range(RACE_SLOTS // 2) for col in (0, 1)]
    for k, (row, col) in enumerate(slots):
        x, z, h = grid_slot(samples, row, col)
        circuit["children"].append({"name": "Slot %d" % (k + 1), "transform": {
            "position": [mc.r3(x), 0.6, mc.r3(z)], "rotation": [0, mc.r3(h), 0]}})
        rad = math.radians(h)
        fx, fz = x + math.sin(rad) * 2.6, z + math.cos(rad) * 2.6
        grid_marks["children"].append(sc.box("Mark %d" % (k + 1), (fx, 0.015, fz), (2.6, 0.02, 0.3), h,
                                             "circuit_line", collider=False))
    # The player's car starts in the last slot, where the race will put it.
    player = circuit["children"][-1]["transform"]
    byname["Start"]["transform"] = player
    byname["Car"]["transform"] = player
    at = objs.index(byname["Start"])
    objs[at:at] = [circuit, grid_marks]
    objs += kerbs_and_gravel(sc, samples)
    objs += scenery(sc, samples, cx, cz, gw, gd)
    # The marker over the next checkpoint: a yellow diamond floating well above the cars
    # (the race puts the marker 2 m over the checkpoint; the diamond sits 5 m above that).
    objs.append({"name": "Checkpoint marker", "id": 7050, "children": [
        {"name": "Diamond", "transform": {"position": [0, 5, 0], "rotation": [45, 0, 45]}, "components": [
            {"type": "MeshFilter", "mesh": {"builder": "box", "size": [1.4, 1.4, 1.4]}},
            {"type": "MeshRenderer", "materials": ["race_marker"]}]}]})
    objs.append(race_manager())
    objs += break_pickups.race_objects()
    # The results screen's restart button calls the game controller.
    byname["GameController"]["components"][0]["id"] = 7100
    return scene, samples


# --- The race manager and its screens ---

def rect(anchor_min, anchor_max, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
         "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def text(name, value, r, size=24, bold=False, align="MiddleCenter", color="#FFFFFF", label=None, id_=None):
    o = {"name": name, "components": [r, {"type": "Text", "text": value, "fontSize": size, "bold": bold,
                                          "alignment": align, "color": color, "raycastTarget": False}]}
    if label:
        o["components"].append({"type": "TextLanguage", "labelId": label})
    if id_:
        o["components"][1]["id"] = id_
    return o


def panel(name, r, color, children, extra=None):
    o = {"name": name, "components": [r, {"type": "Image", "color": color}] + (extra or []), "children": children}
    return o


def race_manager():
    # Ids of the labels and views the manager drives.
    I = dict(hud=7001, count=7002, cp=7003, lap=7004, place=7005, time=7006, finish=7007, fcount=7008,
             results=7009, before=7010, best=7011, ftime=7012, fplace=7013, manager=7014, reward=7015,
             marker=None)
    full = rect([0, 0], [1, 1], [0, 0], [0, 0])

    def row(name, caption, label, vid, y):
        return {"name": name, "components": [rect([0, 1], [1, 1], [0, y], [0, 40], [0.5, 1])], "children": [
            text("Caption", caption, rect([0, 0], [0.5, 1], [0, 0], [0, 0]), 22, align="MiddleLeft",
                 color="#FFFFFFCC", label=label),
            text("Value", "-", rect([0.5, 0], [1, 1], [0, 0], [0, 0]), 26, True, "MiddleRight", id_=vid)]}

    hud = {"name": "Race HUD", "id": I["hud"], "components": [full], "children": [
        panel("Panel", rect([0, 1], [0, 1], [16, -16], [260, 186], [0, 1]), "#101820B3", [
            {"name": "Rows", "components": [rect([0, 0], [1, 1], [0, 0], [-24, -16])], "children": [
                row("Lap", "Lap", "race.lap", I["lap"], 0),
                row("Place", "Position", "race.position", I["place"], -42),
                row("Checkpoint", "Checkpoint", "race.checkpoint", I["cp"], -84),
                row("Time", "Time", "race.time", I["time"], -126)]}])]}
    countdown = text("Countdown", "3", rect([0.5, 0.5], [0.5, 0.5], [0, 80], [400, 200]), 120, True,
                     color="#FFD21F", id_=I["count"])

    button_style = "#D23A1EFF"
    before = {"name": "Before race", "components": [full, {"type": "UIView", "id": I["before"]}], "children": [
        panel("Panel", rect([0.5, 0.5], [0.5, 0.5], [0, 0], [520, 300]), "#101820E6", [
            text("Title", "Race", rect([0, 1], [1, 1], [0, -20], [0, 60], [0.5, 1]), 44, True, label="levels.race"),
            panel("Start", rect([0.5, 0], [0.5, 0], [0, 40], [280, 70], [0.5, 0]), button_style, [
                text("Label", "Start race", full, 30, True, label="race.start")],
                [{"type": "Button", "onClick": [{"target": I["manager"], "method": "OnClick_StartRace"}]}])])]}
    finish = {"name": "Finish", "components": [full, {"type": "UIView", "id": I["finish"], "startShown": False}],
              "children": [
        text("Title", "Finish", rect([0.5, 0.5], [0.5, 0.5], [0, 120], [600, 100]), 72, True, color="#FFFFFF",
             label="race.finish"),
        text("Countdown", "3", rect([0.5, 0.5], [0.5, 0.5], [0, 20], [300, 100]), 64, True, color="#FFD21F",
             id_=I["fcount"])]}

    def result_row(name, caption, label, vid, y):
        # The value's object carries its caption, so hiding the value hides the whole row.
        row = text(name, "-", rect([0, 1], [1, 1], [0, y], [-60, 44], [0.5, 1]), 30, True, "MiddleRight", id_=vid)
        row["children"] = [text("Caption", caption, full, 26, align="MiddleLeft", color="#FFFFFFCC", label=label)]
        return row

    results = {"name": "Results", "components": [full, {"type": "UIView", "id": I["results"], "startShown": False}],
               "children": [
        panel("Panel", rect([0.5, 0.5], [0.5, 0.5], [0, 0], [560, 420]), "#101820F0", [
            text("Title", "Results", rect([0, 1], [1, 1], [0, -18], [0, 60], [0.5, 1]), 44, True, label="race.results"),
            result_row("Place", "Position", "race.position", I["fplace"], -90),
            result_row("Time", "Time", "race.time", I["ftime"], -140),
            result_row("Reward", "Reward", "mode.reward", I["reward"], -190),
            # Last, so a first finish (no best shown) leaves no gap between the rows.
            result_row("Best", "Best time", "race.best_time", I["best"], -240),
            panel("Restart", rect([0.5, 0], [0.5, 0], [-135, 30], [250, 70], [0.5, 0]), button_style, [
                text("Label", "Restart", full, 30, True, label="hud.restart")],
                [{"type": "Button", "onClick": [{"target": 7100, "method": "RestartScene"}]}]),
            # Back to the menu's garage, to spend the reward.
            panel("Garage", rect([0.5, 0], [0.5, 0], [135, 30], [250, 70], [0.5, 0]), "#2A6BC8FF", [
                text("Label", "Garage", full, 30, True, label="menu.garage")],
                [{"type": "Button", "onClick": [{"target": 7101, "method": "OnClick_Back"}]},
                 {"type": "FinishedButtons", "id": 7101}])])]}
    # The reward row shows the amount from the manager's field.
    return {"name": "RaceController", "components": [
        {"type": "RaceController", "id": I["manager"], "raceUI": I["hud"], "countDownT": I["count"],
         "currentCheckpointT": I["cp"], "currentLapT": I["lap"], "currentPlaceT": I["place"],
         "currentTimeT": I["time"], "_finishRaceContainer": I["finish"], "countDownFinishT": I["fcount"],
         "_finishRaceMainContainer": I["results"], "_beforeRaceContainer": I["before"], "_bestTimeT": I["best"],
         "_finishTimeT": I["ftime"], "_finishPlaceT": I["fplace"], "_marker": 7050, "lapsRace": 2,
         "_rewardCurrency": "Money", "_rewardIncome": 500, "_rewardT": I["reward"]}],
        "children": [{"name": "Race canvas", "components": [{"type": "Canvas", "sortingOrder": 2}],
                      "children": [hud, countdown, before, finish, results]}]}
