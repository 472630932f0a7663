#!/usr/bin/env python3
"""Lays out the two AI test circuits (an oval and a twisty 2 km circuit) and writes their
scenes: road surface with its collider, edge lines, barriers, the AI path with zones and speed
limits, the AI grid and the player's car. Run from the repository root:

    python3 scripts/make_circuits.py [--preview DIR]

--preview also writes a top-down PNG of each layout."""
import json
import math
import os
import struct
import sys
import zlib

GRIP = 7.0      # lateral acceleration the AI may use in a bend, m/s^2
BRAKE = 5.5     # deceleration the speed limits allow for before a bend, m/s^2
TOP_SPEED = 42  # m/s, the limit on the long straights
CAR_HALF_WIDTH = 1.0


def turtle(pieces, step=2.0):
    """Samples a track made of ("S", length) and ("A", radius, degrees) pieces (positive
    degrees turn right) every `step` metres: list of (x, z, heading_deg, radius, width)."""
    x = z = 0.0
    h = 0.0
    out = []
    for piece in pieces:
        kind = piece[0]
        width = piece[-1] if isinstance(piece[-1], dict) else {}
        w = width.get("w", 12.0)
        if kind == "S":
            length = piece[1]
            n = max(1, int(round(length / step)))
            for i in range(n):
                out.append((x, z, h, math.inf, w))
                x += math.sin(math.radians(h)) * length / n
                z += math.cos(math.radians(h)) * length / n
        else:
            r, deg = piece[1], piece[2]
            arc = r * math.radians(abs(deg))
            n = max(2, int(round(arc / step)))
            for i in range(n):
                out.append((x, z, h, r, w))
                dh = deg / n
                # chord of the arc piece
                mid = math.radians(h + dh / 2)
                chord = 2 * r * math.sin(math.radians(abs(dh)) / 2)
                x += math.sin(mid) * chord
                z += math.cos(mid) * chord
                h += dh
    return out, (x, z, h)


def close_loop(pieces, a_index, b_index):
    """Lengthens straights a and b so the loop closes on its start."""
    _, (x, z, h) = turtle(pieces)
    assert abs(((h + 180) % 360) - 180) < 1e-6, "turns must add up to a full circle: %f" % h
    ha = heading_at(pieces, a_index)
    hb = heading_at(pieces, b_index)
    da = (math.sin(math.radians(ha)), math.cos(math.radians(ha)))
    db = (math.sin(math.radians(hb)), math.cos(math.radians(hb)))
    det = da[0] * db[1] - da[1] * db[0]
    a = (-x * db[1] + z * db[0]) / det
    b = (-da[0] * z + da[1] * x) / det
    pieces = list(pieces)
    pa, pb = list(pieces[a_index]), list(pieces[b_index])
    pa[1] += a
    pb[1] += b
    assert pa[1] > 10 and pb[1] > 10, "closing straights turned negative: %f %f" % (pa[1], pb[1])
    pieces[a_index], pieces[b_index] = tuple(pa), tuple(pb)
    return pieces


def heading_at(pieces, index):
    h = 0.0
    for p in pieces[:index]:
        if p[0] == "A":
            h += p[2]
    return h


def offset(samples, d):
    """Points d metres to the right of the centre line (left-handed: right = (cos h, -sin h))."""
    pts = []
    for x, z, h, *_ in samples:
        rad = math.radians(h)
        pts.append((x + math.cos(rad) * d, z - math.sin(rad) * d))
    return pts


def r3(v):
    return round(v, 3)


def mesh_collider(samples, y):
    verts, tris = [], []
    n = len(samples)
    for i, (x, z, h, r, w) in enumerate(samples):
        rad = math.radians(h)
        half = w / 2 + 0.5
        for s in (-1, 1):
            verts.append([r3(x + math.cos(rad) * half * s), y, r3(z - math.sin(rad) * half * s)])
    for i in range(n):
        a, b = 2 * i, 2 * ((i + 1) % n)
        tris += [a, b, a + 1, a + 1, b, b + 1]
    return verts, tris


def speed_limits(samples, step, grip, top):
    n = len(samples)
    corner = [min(top, math.sqrt(grip * s[3])) if math.isfinite(s[3]) else top
              for s in samples]
    limit = corner[:]
    # Braking ahead of a bend (the loop is walked twice so the start sees the last bend).
    for _ in range(2):
        for i in range(n - 1, -1, -1):
            nxt = limit[(i + 1) % n]
            limit[i] = min(limit[i], math.sqrt(nxt * nxt + 2 * BRAKE * step))
    return limit


class Scene:
    def __init__(self, name, comment):
        self.name = name
        self.next_id = 1000
        self.objects = []
        self.comment = comment

    def nid(self):
        self.next_id += 1
        return self.next_id

    def box(self, name, pos, size, yaw, material, collider=True, layer=None, ground=None):
        o = {"name": name, "transform": {"position": [r3(p) for p in pos],
                                         "rotation": [0, r3(yaw), 0]},
             "components": []}
        if layer:
            o["layer"] = layer
        if collider:
            o["components"].append({"type": "BoxCollider", "size": [r3(s) for s in size]})
        o["components"] += [
            {"type": "MeshFilter", "mesh": {"builder": "box", "size": [r3(s) for s in size]}},
            {"type": "MeshRenderer", "materials": [material]}]
        if ground:
            o["components"].append({"type": "ObjectGroundEntity", "GroundType": ground})
        return o

    def ribbon(self, name, pts, width, y, material, closed):
        return {"name": name, "transform": {"position": [0, y, 0]}, "components": [
            {"type": "MeshFilter", "mesh": {"builder": "road", "points": [[r3(x), 0, r3(z)] for x, z in pts],
                                            "width": width, "uvLength": 8, "closedLoop": closed}},
            {"type": "MeshRenderer", "materials": [material]}]}


def header(scene, stiffness=1.0):
    return [
        {"name": "GameController", "components": [
            {"type": "GameController", "GlobalDeformMultiplier": 1, "SearchForBotCars": False}]},
        {"name": "GroundDetection", "components": [{
            "type": "GroundDetection", "DefaultGroundType": "Asphalt", "Configs": [
                {"Caption": "Asphalt", "GroundType": "Asphalt", "WheelStiffness": stiffness, "SpeedDependent": True},
                {"Caption": "Ground", "GroundType": "Ground", "WheelStiffness": 0.8, "SpeedDependent": True}]}]},
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 3, -8], "rotation": [12, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 1500}]},
        {"name": "Sun", "transform": {"rotation": [50, -30, 0]}, "components": [
            {"type": "Light", "lightType": "Directional", "color": [1.0, 0.96, 0.88], "intensity": 1.1,
             "shadows": "Soft", "shadowStrength": 0.8}]},
    ]


def level_services():
    """What every level has: the time manager (B, P) and its buttons, the one-time controls
    hint. Copied from the test drive so all levels show the same."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "content", "scenes", "testdrive.json"), encoding="utf-8") as f:
        drive = {o.get("name"): o for o in json.load(f)["objects"]}
    return [drive["TimeManager"], drive["TimeHud"], drive["Controls hint"]]


def build(name, comment, pieces, step, runoff, grid, player_slot, path_config, waypoint_every,
          start_at, grip=GRIP, top=TOP_SPEED, stiffness=1.0, barrier_block=12.0, barrier_bend=0.08):
    samples, _ = turtle(pieces, step)
    # The start line lies `start_at` metres into the first straight, so the grid behind it
    # stands on the straight too.
    k = int(round(start_at / step))
    samples = samples[k:] + samples[:k]
    n = len(samples)
    length = n * step  # close enough for the report line
    sc = Scene(name, comment)
    objs = header(sc, stiffness)
    xs = [s[0] for s in samples]
    zs = [s[1] for s in samples]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    gw, gd = max(xs) - min(xs) + 160, max(zs) - min(zs) + 160
    objs.append(sc.box("Grass", (cx, -0.55, cz), (gw, 1, gd), 0, "testdrive_grass", layer="Ground",
                       ground="Ground"))
    # Walls 5 m inside the grass's edges, and the rule that puts back a car that leaves.
    objs.append({"name": "Level bounds", "components": [{
        "type": "LevelBounds", "Center": [r3(cx), 0, r3(cz)], "Size": [r3(gw - 10), r3(gd - 10)],
        "FloorY": -10, "WallHeight": 2, "WallMaterial": "testdrive_concrete"}]})

    # Road: visual pieces of constant width and one collider that follows the exact width.
    road = {"name": "Road", "layer": "Ground", "components": [], "children": []}
    verts, tris = mesh_collider(samples, 0.0)
    road["components"] = [{"type": "MeshCollider", "vertices": verts, "triangles": tris},
                          {"type": "ObjectGroundEntity", "GroundType": "Asphalt"}]
    start = 0
    pieces_out = []
    for i in range(1, n + 1):
        if i == n or abs(samples[i][4] - samples[start][4]) > 0.01:
            end = min(i + 1, n)
            pts = [(s[0], s[1]) for s in samples[start:end]]
            if i == n:
                pts.append((samples[0][0], samples[0][1]))
            pieces_out.append((pts, samples[start][4]))
            start = i
    if len(pieces_out) == 1:
        pts, w = pieces_out[0]
        road["children"].append(sc.ribbon("Asphalt", pts[:-1], w, 0.0, "circuit_asphalt", True))
    else:
        for k, (pts, w) in enumerate(pieces_out):
            road["children"].append(sc.ribbon("Asphalt %d" % k, pts, w, 0.0, "circuit_asphalt", False))
    objs.append(road)

    # Edge lines and barriers.
    lines = {"name": "Edge lines", "children": []}
    barriers = {"name": "Barriers", "children": []}
    for side, sign in (("left", -1), ("right", 1)):
        edge = []
        rail = []
        for i, (x, z, h, r, w) in enumerate(samples):
            rad = math.radians(h)
            d = sign * (w / 2 - 0.35)
            edge.append((x + math.cos(rad) * d, z - math.sin(rad) * d))
            rr = runoff(i, samples[i])
            d2 = sign * (w / 2 + rr)
            rail.append((x + math.cos(rad) * d2, z - math.sin(rad) * d2))
        lines["children"].append(sc.ribbon("Line " + side, edge, 0.25, 0.02, "circuit_line", True))
        # Barrier blocks: merge samples while the rail runs straight (within `barrier_bend`
        # metres of the chord), up to `barrier_block` metres a block.
        k = 0
        count = 0
        while k < n:
            j = k + 1
            while j < k + int(barrier_block * 3) + 4 and j < n:
                a, b = rail[k], rail[j]
                seg = math.hypot(b[0] - a[0], b[1] - a[1])
                mid = rail[(k + j) // 2]
                # distance of the middle sample from the chord
                dx, dz = b[0] - a[0], b[1] - a[1]
                dev = abs((mid[0] - a[0]) * dz - (mid[1] - a[1]) * dx) / max(seg, 1e-6)
                if seg > barrier_block or dev > barrier_bend:
                    break
                j += 1
            j = max(k + 1, j - 1)
            a, b = rail[k], rail[j % n]
            seg = math.hypot(b[0] - a[0], b[1] - a[1])
            if seg > 0.2:
                yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
                mat = "circuit_barrier_red" if count % 2 == 0 else "circuit_barrier_white"
                barriers["children"].append(sc.box("Barrier %s %d" % (side, count),
                                                   ((a[0] + b[0]) / 2, 0.45, (a[1] + b[1]) / 2),
                                                   (0.6, 0.9, seg + 0.35), yaw, mat))
                count += 1
            k = j
    objs += [lines, barriers]

    # Start line across the road at sample 0.
    x0, z0, h0, _, w0 = samples[0]
    objs.append(sc.box("Start line", (x0, 0.015, z0), (w0 - 0.2, 0.02, 1.2), h0, "circuit_line",
                       collider=False))

    # The AI path.
    limits = speed_limits(samples, step, grip, top)
    path = {"name": "AIPath", "components": [], "children": []}
    waypoints = []
    for i in range(0, n, waypoint_every):
        x, z, h, r, w = samples[i]
        wid = sc.nid()
        path["children"].append({"name": "Waypoint %d" % len(waypoints), "id": wid,
                                 "transform": {"position": [r3(x), 0.0, r3(z)]}})
        zone = max(0.0, w / 2 - CAR_HALF_WIDTH - 0.8)
        waypoints.append({"Point": wid, "OvertakeZoneLeft": r3(zone), "OvertakeZoneRight": r3(zone),
                          "SpeedLimit": r3(limits[i])})
    path["components"] = [{"type": "AIPath", "MagnitudesWeight": 0.5, "LoopedPath": True,
                           "MaxSpeedLimit": 60, "AIConfigAsset": path_config,
                           "Waypoints": waypoints}]
    path_id = sc.nid()
    path["id"] = path_id
    objs.append(path)

    # Grid: slots behind the start line, two abreast.
    def slot_transform(row, col):
        back = 8 + row * 9.0
        side = (col - 0.5) * 5.0 if col >= 0 else 0.0
        rad = math.radians(h0)
        x = x0 - math.sin(rad) * back + math.cos(rad) * side
        z = z0 - math.cos(rad) * back - math.sin(rad) * side
        return {"position": [r3(x), 0.6, r3(z)], "rotation": [0, r3(h0), 0]}

    spawner = {"name": "AI grid", "components": [], "children": []}
    slots = []
    for k, (slot_name, driver, config, paint, row, col) in enumerate(grid):
        sid = sc.nid()
        spawner["children"].append({"name": "Slot " + slot_name, "id": sid, "transform": slot_transform(row, col)})
        slot = {"Name": slot_name, "Point": sid, "Driver": driver, "HasPaint": True, "Paint": paint}
        if config:
            slot["AIConfigAsset"] = config
        slots.append(slot)
    spawner["components"] = [{"type": "AICarSpawner", "CarTemplate": "car_road", "Path": path_id, "Slots": slots}]
    objs.append(spawner)

    if player_slot is None:  # parked in the infield, out of the way
        pt = {"position": [r3(cx), 0.6, r3(cz)], "rotation": [0, 90, 0]}
    else:
        pt = slot_transform(*player_slot)
    objs.append({"name": "Start", "tag": "Respawn", "transform": pt})
    objs.append({"template": "car_road", "name": "Car", "transform": pt})
    objs += level_services()

    scene = {"name": name, "_comment": comment % {"length": round(length)}, "settings": {
        "physics": {"gravity": [0, -9.81, 0]},
        "render": {"fog": True, "fogMode": "Linear", "fogColor": [0.62, 0.72, 0.84], "fogStartDistance": 120,
                   "fogEndDistance": 1200, "ambientLight": [0.42, 0.45, 0.5], "skyColor": [0.55, 0.7, 0.9]}},
        "objects": objs}
    return scene, samples


def write_png(path, samples, size=512):
    xs = [s[0] for s in samples]
    zs = [s[1] for s in samples]
    lo_x, hi_x, lo_z, hi_z = min(xs) - 20, max(xs) + 20, min(zs) - 20, max(zs) + 20
    scale = (size - 1) / max(hi_x - lo_x, hi_z - lo_z)
    img = [[(40, 90, 40)] * size for _ in range(size)]
    for x, z, h, r, w in samples:
        for d in [k * 0.5 - w / 2 for k in range(int(w * 2) + 1)]:
            rad = math.radians(h)
            px = int((x + math.cos(rad) * d - lo_x) * scale)
            pz = size - 1 - int((z - math.sin(rad) * d - lo_z) * scale)
            if 0 <= px < size and 0 <= pz < size:
                img[pz][px] = (200, 200, 200) if math.isinf(r) else (230, 120, 60)
    x0, z0 = samples[0][0], samples[0][1]
    px, pz = int((x0 - lo_x) * scale), size - 1 - int((z0 - lo_z) * scale)
    for dx in range(-3, 4):
        for dz in range(-3, 4):
            if 0 <= px + dx < size and 0 <= pz + dz < size:
                img[pz + dz][px + dx] = (255, 0, 0)
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in img)
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


RED = [0.75, 0.08, 0.08, 1]
BLUE = [0.1, 0.25, 0.8, 1]
YELLOW = [0.9, 0.75, 0.1, 1]
GREEN = [0.1, 0.6, 0.25, 1]
WHITE = [0.9, 0.9, 0.9, 1]
ORANGE = [0.95, 0.45, 0.05, 1]
PURPLE = [0.5, 0.15, 0.6, 1]

NARROW = {"w": 7.5}
STIFF = float(os.environ.get("STIFF", "0.6"))


def twisty():
    # Clockwise: up the start straight, a fast sweeper, an S-bend, a switchback of two
    # hairpins, down the narrow section with its kink, and back along the bottom straight.
    pieces = [
        ("S", 150),             # 0 start/finish straight, north (closing)
        ("A", 70, 90),          # 1 fast right sweeper
        ("S", 70),              # 2 east
        ("A", 35, -45),         # 3 S-bend, left...
        ("A", 35, 45),          # 4 ...then right
        ("S", 190),             # 5
        ("A", 15, 180),         # 6 hairpin 1, right
        ("S", 170),             # 7 west
        ("A", 14, -180),        # 8 hairpin 2, left
        ("S", 230),             # 9 east
        ("A", 40, 90),          # 10 right, south
        ("S", 70, NARROW),      # 11 narrow section...
        ("A", 60, 25, NARROW),  # 12 ...with a kink
        ("A", 60, -25, NARROW),
        ("S", 60, NARROW),
        ("S", 40),
        ("A", 45, 90),          # 16 right, west
        ("S", 300),             # 17 bottom straight (closing)
        ("A", 50, 90),          # 18 right, north
    ]
    return close_loop(pieces, 0, 17)


def oval(width=14):
    # Symmetric, so it closes by itself.
    return [("S", 180, {"w": width}), ("A", 32, 180, {"w": width}), ("S", 180, {"w": width}),
            ("A", 32, 180, {"w": width})]


def main():
    preview = None
    if "--preview" in sys.argv:
        preview = sys.argv[sys.argv.index("--preview") + 1]
    root = os.getcwd()
    narrow_runoff = lambda i, s: 0.8 if s[4] < 10 else 2.5
    scene, samples = build(
        "circuit", "Twisty circuit of %(length)s m: a start straight, a fast sweeper, an S-bend, two hairpins "
        "and a narrow section; four AI racers on the grid and the player's car behind them.",
        twisty(), 2.0, narrow_runoff,
        [("Racer Red", "Race", "RaceAI_Fast", RED, 0, 0), ("Racer Blue", "Race", "RaceAI_Medium", BLUE, 0, 1),
         ("Racer Yellow", "Race", "RaceAI_Medium", YELLOW, 1, 0), ("Racer Green", "Race", "RaceAI_Steady", GREEN, 1, 1)],
        (2, 0), "CircuitRaceAI", 5, 90)
    write(root, "content/scenes/circuit.json", scene)
    if preview:
        write_png(os.path.join(preview, "circuit.png"), samples)
    print("circuit: %d samples, %.0f m" % (len(samples), len(samples) * 2.0))

    scene, samples = build(
        "oval", "Oval of %(length)s m: two straights and two bends, 20 m wide (room for the slides to carry "
        "the car wide); a drift bot shows off its slides, the player's car waits on the grid.",
        oval(20), 2.0, lambda i, s: 3.0,
        [("Drifter", "Drift", "DriftAI_Oval", ORANGE, 0, 0)], (0, 1), "OvalRaceAI", 5, 120, grip=20.0, top=30, stiffness=STIFF)
    write(root, "content/scenes/oval.json", scene)
    if preview:
        write_png(os.path.join(preview, "oval.png"), samples)
    print("oval: %d samples, %.0f m" % (len(samples), len(samples) * 2.0))

    scene, samples = build(
        "oval_pair", "Oval of %(length)s m with two racers side by side, a fast one and a slow one, "
        "for the overtaking test; the player's car is parked in the infield.",
        oval(), 2.0, lambda i, s: 3.0,
        [("Slow", "Race", "RaceAI_Slow", BLUE, 0, 1), ("Fast", "Race", "RaceAI_Fast", RED, 0, 0)],
        None, "OvalRaceAI", 5, 120)
    write(root, "tests/game/ai/data/oval_pair.json", scene)

    import race_level  # the race level dresses a circuit laid out here
    scene, samples = race_level.build_race()
    write(root, "content/scenes/race.json", scene)
    if preview:
        write_png(os.path.join(preview, "race.png"), samples)
    print("race: %d samples, %.0f m" % (len(samples), len(samples) * 2.0))


def write(root, rel, scene):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(scene, f, separators=(",", ":"))
        f.write("\n")
    if rel.startswith(os.path.join("content", "scenes")):
        import place_pause_menu  # every level has the pause menu
        place_pause_menu.place(path)


if __name__ == "__main__":
    main()
