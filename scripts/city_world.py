"""The city's world objects. By the start, on the east pavement of the first block: a shed with
two linked doors, locked until first used, facing the start, and north of it a sliding gate
across the pavement opened by a 4 s hold at its panel; past it a forecourt on the pavement (a
dropped kerb, two bushes, a hedge, a jointed lamp post and three blast barrels). Past the first
junction the start street is a boulevard: a planted median with bushes, jointed lamps and
keep-right signs, and a breakable fence along the park; round the corner west of that junction a
bus stands at its stop (shelter and a jointed stop sign). The chaos manager and its HUD score what the car smashes. make_city.py
adds them to both cities."""
from make_score_levels import chaos_hud
from world_props import barrel, bush, hedge, jointed_post

GARAGE = (10.8, -95.0)  # centre of the shed; its doors face south, 2 m ahead of the start
GATE_Z = -80.0
PAVEMENT = 0.15  # height of the pavement the props stand on


def solid(name, pos, size, material, rot=None, oid=None, extra=()):
    o = {"name": name, "transform": {"position": pos},
         "components": [{"type": "BoxCollider", "size": size},
                        {"type": "MeshFilter", "mesh": {"builder": "box", "size": size}},
                        {"type": "MeshRenderer", "materials": [material]}] + list(extra)}
    if rot:
        o["transform"]["rotation"] = rot
    if oid is not None:
        o["id"] = oid
    return o


def leaf(name, hinge_x, sign, door_id, other_id, pivot_id, marker_id, z):
    """A door leaf hung at hinge_x, its panel reaching `sign` along x; it swings 100 degrees
    into the shed."""
    pivot = {"name": name, "id": pivot_id, "transform": {"position": [hinge_x, 0, z]},
             "components": [
                 {"type": "Door", "id": door_id, "_unlocked": False, "_doorTransform": pivot_id,
                  "_openStateTransform": marker_id, "_openDuration": 0.8, "_shutDuration": 0.5,
                  "_openClip": "SfxDoorOpen", "_shutClip": "SfxDoorClose"},
                 {"type": "LinkedDoor", "linkedDoor": other_id, "myDoor": door_id}],
             "children": [solid("Panel", [sign * 1.3, 1.25, 0], [2.6, 2.5, 0.1], "city_building_a")]}
    marker = {"name": name + " open", "id": marker_id,
              "transform": {"position": [hinge_x, 0, z], "rotation": [0, -100 * sign, 0]}}
    return [pivot, marker]


def garage():
    gx, gz = GARAGE
    children = [
        solid("Wall west", [-2.8, 1.5, 0], [0.2, 3.0, 6.0], "city_building_b"),
        solid("Wall east", [2.8, 1.5, 0], [0.2, 3.0, 6.0], "city_building_b"),
        solid("Wall back", [0, 1.5, 3.0], [5.8, 3.0, 0.2], "city_building_b"),
        solid("Lintel", [0, 2.75, -3.0], [5.8, 0.5, 0.2], "city_building_b"),
        solid("Roof", [0, 3.1, 0], [6.0, 0.2, 6.4], "city_building_c"),
    ]
    children += leaf("Garage door west", -2.6, 1, 97001, 97002, 97011, 97021, -3.05)
    children += leaf("Garage door east", 2.6, -1, 97002, 97001, 97012, 97022, -3.05)
    return {"name": "Garage", "layer": "Prop",
            "_comment": "Two linked doors, locked until first used: E at either opens both.",
            "transform": {"position": [gx, 0, gz]}, "children": children}


def gate():
    gx = GARAGE[0]
    leaf_obj = solid("Gate leaf", [0, 1.1, 0], [5.0, 2.2, 0.12], "city_lamp_post", oid=97031,
                     extra=[{"type": "Door", "id": 97032, "IsInteractable": False,
                             "_doorTransform": 97031, "_openStateTransform": 97033,
                             "_openDuration": 2.0, "_shutDuration": 1.0,
                             "_openClip": "SfxDoorOpen", "_shutClip": "SfxDoorClose"}])
    return {"name": "Yard gate", "layer": "Prop",
            "_comment": "A sliding gate across the pavement; hold E at its panel for 4 s.",
            "transform": {"position": [gx, 0, GATE_Z]},
            "children": [
                solid("Gate post west", [-2.8, 1.2, 0], [0.25, 2.4, 0.25], "city_lamp_post"),
                leaf_obj,
                {"name": "Gate open", "id": 97033, "transform": {"position": [4.6, 1.1, 0]}},
                solid("Panel post", [0.8, 0.55, -2.0], [0.15, 1.1, 0.15], "city_lamp_post"),
                solid("Gate panel", [0.8, 1.0, -2.0], [0.8, 0.8, 0.25], "city_building_a",
                      extra=[{"type": "TimeInterction", "_TimeRequired": 4.0,
                              "OnFinishEvent": [{"target": 97032, "method": "OpenDoor"}]}])]}


# The corner store's forecourt on the same pavement, past the gate: bushes in a planter strip,
# a hedge, a jointed lamp post and a stack of blast barrels. The shipped runs keep to the road.
FORECOURT_X = 10.0


def forecourt():
    x = FORECOURT_X
    # A dropped kerb: the pavement is built out across the parking strip (x 4.6 to 7) with a
    # long, gentle slope up from the road at its south end, so a car in the strip rolls up to
    # the pavement's height without a jolt and turns onto the pavement flush.
    children = [solid("Dropped kerb ramp", [5.8, 0.025, -56.0], [2.4, 0.1, 8.0], "city_pavement",
                      rot=[-1.07, 0, 0]),
                solid("Dropped kerb", [5.8, PAVEMENT / 2, -48.0], [2.4, PAVEMENT, 8.0],
                      "city_pavement")]
    children += [bush("Bush 0", 8.3, -37.0, PAVEMENT), bush("Bush 1", 8.7, -34.5, PAVEMENT)]
    children.append(hedge("Hedge", 9.3, -29.0, PAVEMENT))
    children.append(jointed_post("Jointed lamp post", 8.3, -24.0, "city_lamp_post", PAVEMENT))
    children += [barrel("Blast barrel %d" % i, bx, bz, PAVEMENT)
                 for i, (bx, bz) in enumerate([(10.0, -21.5), (11.4, -18.5), (8.9, -17.0)])]
    return {"name": "Forecourt", "_comment": "Bushes, a hedge, a jointed post and blast barrels.",
            "children": children}


# --- The boulevard past the first junction ---------------------------------------------------
# The start street runs on north of the first junction as a boulevard: a narrow planted median
# between the two lanes (each car keeps half a metre clear of it) and a fence along the park on
# the east pavement. Nothing stands in a traffic lane: the lanes are 4 m wide either side of the
# centre line at x = 0.
BOULEVARD_X = 0.0
MEDIAN_Z = (28.0, 96.0)
MEDIAN_HALF = 0.5
KERB = 0.15
# The bus stop is round the corner, on the cross street west of the first junction: in the
# south parking strip, the bus heading east with its doors to the pavement.
BUS = (-70.0, -5.5)
BUS_YAW = 90
FENCE_X = 11.8      # along the park's edge, at the back of the east pavement
FENCE_Z = (17.0, 50.0)


def mesh(builder, **params):
    return {"type": "MeshFilter", "mesh": dict(builder=builder, **params)}


def renderer(material, shadows=True):
    r = {"type": "MeshRenderer", "materials": [material]}
    if not shadows:
        r["shadowCastingMode"] = "Off"
    return r


def boxes(name, material, parts, pos=(0, 0, 0), shadows=True, extra=()):
    """One renderer for many boxes: parts are (centre, size) pairs in the object's frame."""
    return {"name": name, "transform": {"position": list(pos)},
            "components": [mesh("boxes", centers=[list(c) for c, _ in parts],
                                sizes=[list(s) for _, s in parts]),
                           renderer(material, shadows)] + list(extra)}


def jointed(name, pos, mass, collider, components, children, rot=None):
    """A prop held to the world at its origin until hit hard: it snaps for chaos points."""
    o = {"name": name, "layer": "Prop", "transform": {"position": [round(v, 3) for v in pos]},
         "components": [collider] + components + [{"type": "PhysicsJointSetup", "mass": mass}],
         "children": children}
    if rot:
        o["transform"]["rotation"] = rot
    return o


def median():
    x = BOULEVARD_X
    z0, z1 = MEDIAN_Z
    length = z1 - z0
    zc = (z0 + z1) / 2
    objs = [{"name": "Median kerb", "layer": "Ground",
             "transform": {"position": [x, KERB / 2, zc]},
             "components": [{"type": "BoxCollider", "size": [2 * MEDIAN_HALF, KERB, length]},
                            mesh("box", size=[2 * MEDIAN_HALF, KERB, length]),
                            renderer("city_pavement", shadows=False),
                            {"type": "ObjectGroundEntity", "GroundType": "Asphalt"}]},
            {"name": "Median grass", "transform": {"position": [x, KERB + 0.02, zc]},
             "components": [mesh("box", size=[2 * MEDIAN_HALF - 0.16, 0.04, length - 0.16]),
                            renderer("city_grass", shadows=False)]}]
    lamps = [z0 + 11.5, zc, z1 - 11.5]
    for i, lz in enumerate(lamps):
        objs.append(jointed(
            "Median lamp %d" % i, (x, KERB + 3.02, lz), 100,
            {"type": "CapsuleCollider", "radius": 0.12, "height": 6.0, "direction": 1},
            [mesh("cylinder", radius=0.12, height=6.0, segments=10), renderer("city_lamp_post")],
            [boxes("Arms", "city_lamp_post", [((0, 2.9, 0), (2.2, 0.1, 0.12))], shadows=False),
             boxes("Heads", "city_lamp_head", [((-1.05, 2.82, 0), (0.5, 0.12, 0.28)),
                                               ((1.05, 2.82, 0), (0.5, 0.12, 0.28))],
                   shadows=False)]))
    n = 0
    z = z0 + 3.0
    while z < z1 - 2.5:
        if all(abs(z - lz) > 2.5 for lz in lamps):
            objs.append(bush("Median bush %d" % n, x, round(z, 2), KERB, radius=0.42, shadows=False))
            n += 1
        z += 4.0
    # A keep-right sign on each nose, facing the traffic that meets it.
    objs.append(keep_right("Keep right south", (x, z0 + 0.35), 180))
    objs.append(keep_right("Keep right north", (x, z1 - 0.35), 0))
    return {"name": "Boulevard median", "_comment": "Kerb, grass, bushes, jointed lamps and signs.",
            "children": objs}


def keep_right(name, at, yaw):
    """A blue round sign with a white arrow on a thin jointed pole; `yaw` 180 faces south."""
    plate = {"name": "Plate", "transform": {"position": [0, 0.85, 0.04], "rotation": [90, 0, 0]},
             "components": [mesh("cylinder", radius=0.3, height=0.03, segments=20),
                            renderer("city_sign_blue", shadows=False)]}
    arrow = boxes("Arrow", "city_sign_white",
                  [((0, 0, 0), (0.07, 0.34, 0.02)), ((0.06, -0.12, 0), (0.14, 0.07, 0.02))],
                  pos=(0, 0.85, 0.065), shadows=False)
    arrow["transform"]["rotation"] = [0, 0, 40]
    return jointed(name, (at[0], KERB + 1.02, at[1]), 30,
                   {"type": "CapsuleCollider", "radius": 0.05, "height": 2.0, "direction": 1},
                   [mesh("cylinder", radius=0.04, height=2.0, segments=8),
                    renderer("city_lamp_post", shadows=False)],
                   [plate, arrow], rot=[0, yaw, 0])


def bus():
    """A city bus at its stop, facing +z in its own frame (turned to face south in the street):
    two doors on its right that swing out and two stop signs on its left that fold out while it
    stands with its doors open."""
    body = [((0, 2.0, 0), (2.5, 2.2, 11.0)),                       # upper body
            ((0, 0.625, 4.675), (2.5, 0.55, 1.65)),                 # skirts between the wheels
            ((0, 0.625, 0.175), (2.5, 0.55, 4.75)),
            ((0, 0.625, -4.5), (2.5, 0.55, 2.0)),
            ((0, 3.17, 0), (2.3, 0.14, 10.4))]                      # roof cap
    for side in (-1, 1):
        for pz in (-4.2, -2.6, 1.6, 3.2) + ((-1.0, 0.3) if side < 0 else ()):
            body.append(((side * 1.27, 2.1, pz), (0.05, 1.25, 0.12)))  # window pillars
    glass = [((-1.26, 2.1, -0.1), (0.02, 1.2, 9.8)),                # left side, one band
             ((1.26, 2.1, -2.85), (0.02, 1.2, 4.3)),                # right side, between doors
             ((1.26, 2.1, 2.3), (0.02, 1.2, 3.2)),
             ((0, 1.9, 5.51), (2.2, 1.8, 0.02)),                    # windscreen
             ((0, 2.35, -5.51), (2.0, 0.9, 0.02))]                  # rear window
    trim = [((0, 0.5, 5.56), (2.5, 0.3, 0.12)), ((0, 0.5, -5.56), (2.5, 0.3, 0.12)),
            ((0, 0.9, 0), (2.52, 0.06, 11.02))]                     # belt line
    lamps = [((0, 2.93, 5.53), (1.6, 0.22, 0.03)),                  # destination board
             ((-0.95, 0.78, 5.52), (0.3, 0.14, 0.03)), ((0.95, 0.78, 5.52), (0.3, 0.14, 0.03))]
    children = [boxes("Body", "city_bus_paint", body), boxes("Glass", "city_bus_glass", glass,
                                                              shadows=False),
                boxes("Trim", "city_bus_trim", trim, shadows=False),
                boxes("Lamps", "city_lamp_head", lamps, shadows=False)]
    for name, z in (("Front wheels", 3.2), ("Rear wheels", -2.85)):
        children.append({"name": name, "transform": {"position": [0, 0.5, z], "rotation": [0, 0, 90]},
                         "components": [mesh("cylinder", radius=0.5, height=2.3, segments=18),
                                        renderer("car_road_tyre", shadows=False)]})
    # The doors swing out about their front edges; the signs fold out from flat on the side.
    parts = [("Door 1", 99011, (1.28, 0, 5.25), 1.15, -85),
             ("Door 2", 99012, (1.28, 0, 0.6), 1.2, -85)]
    for name, aid, hinge, width, angle in parts:
        children.append({"name": name, "transform": {"position": list(hinge)},
                         "components": [{"type": "Animator", "id": aid},
                                        {"type": "TriggeredPose", "rotationOffset": [0, angle, 0],
                                         "duration": 0.8}],
                         "children": [
                             boxes("Frame", "city_bus_paint",
                                   [((0.0, 2.65, -width / 2), (0.06, 0.1, width)),
                                    ((0.0, 0.45, -width / 2), (0.06, 0.1, width)),
                                    ((0.0, 1.55, -0.04), (0.06, 2.3, 0.08)),
                                    ((0.0, 1.55, -width + 0.04), (0.06, 2.3, 0.08)),
                                    ((0.0, 1.5, -width / 2), (0.06, 0.06, width))],
                                   shadows=False),
                             boxes("Pane", "city_bus_glass",
                                   [((0.0, 1.55, -width / 2), (0.03, 2.2, width - 0.1))],
                                   shadows=False)]})
    for name, aid, z in (("Stop sign 1", 99013, 4.3), ("Stop sign 3", 99014, -3.9)):
        children.append({"name": name, "transform": {"position": [-1.3, 1.5, z]},
                         "components": [{"type": "Animator", "id": aid},
                                        {"type": "TriggeredPose", "rotationOffset": [0, 90, 0],
                                         "duration": 0.8}],
                         "children": [boxes("Sign", "circuit_barrier_red",
                                            [((0, 0, -0.1), (0.03, 0.06, 0.2)),
                                             ((0, 0, -0.42), (0.03, 0.44, 0.44))],
                                            shadows=False)]})
    return {"name": "Bus", "_comment": "Stands at its stop: its doors open for 8 s every 20 s.",
            "components": [{"type": "BoxCollider", "center": [0, 1.75, 0], "size": [2.5, 2.8, 11.0]},
                           {"type": "BusControl", "Door1": 99011, "Door2": 99012,
                            "StopSign1": 99013, "StopSign3": 99014, "OpenCloseSpeed": 1},
                           {"type": "BusStop", "firstOpenSeconds": 3, "dwellSeconds": 8,
                            "shutSeconds": 12}],
            "children": children}


def bus_stop():
    """The bus, the shelter on the pavement by its front door and the stop's jointed sign, in
    the bus's frame (it faces +z there, its doors on the +x side)."""
    frame = []
    colliders = []
    for dx in (-0.7, 0.7):
        for dz in (-2.4, 2.4):
            frame.append(((dx, 1.25, dz), (0.08, 2.5, 0.08)))
            colliders.append({"type": "BoxCollider", "center": [dx, 1.25, dz], "size": [0.08, 2.5, 0.08]})
    frame += [((0, 2.52, 0), (1.7, 0.08, 5.1)),                     # roof
              ((0.05, 0.45, 0), (0.45, 0.06, 3.2)),                 # bench
              ((0.05, 0.22, -1.3), (0.06, 0.44, 0.06)), ((0.05, 0.22, 1.3), (0.06, 0.44, 0.06))]
    colliders.append({"type": "BoxCollider", "center": [-0.68, 1.15, 0], "size": [0.06, 1.9, 4.8]})
    glass = [((-0.68, 1.15, 0), (0.03, 1.9, 4.7)),                  # back
             ((0, 1.15, -2.4), (1.3, 1.9, 0.03)), ((0, 1.15, 2.4), (1.3, 1.9, 0.03))]
    shelter = {"name": "Bus shelter", "layer": "Prop",
               "transform": {"position": [5.25, KERB, 4.5], "rotation": [0, 180, 0]},
               "components": colliders,
               "children": [boxes("Frame", "city_lamp_post", frame),
                            boxes("Panes", "car_road_glass", glass, shadows=False)]}
    plate = boxes("Plate", "city_bus_paint", [((0, 1.2, 0), (0.04, 0.5, 0.5))], shadows=False)
    icon = boxes("Bus icon", "city_bus_trim", [((0.03, 1.22, 0), (0.02, 0.16, 0.34)),
                                               ((0.03, 1.11, -0.1), (0.02, 0.06, 0.06)),
                                               ((0.03, 1.11, 0.1), (0.02, 0.06, 0.06))],
                 shadows=False)
    sign = jointed("Bus stop sign", (2.1, KERB + 1.42, 7.8), 40,
                   {"type": "CapsuleCollider", "radius": 0.05, "height": 2.8, "direction": 1},
                   [mesh("cylinder", radius=0.045, height=2.8, segments=8),
                    renderer("city_lamp_post", shadows=False)],
                   [plate, icon])
    return {"name": "Bus stop",
            "transform": {"position": [BUS[0], 0, BUS[1]], "rotation": [0, BUS_YAW, 0]},
            "children": [bus(), shelter, sign]}


def park_fence():
    """White fence panels along the park's edge, each held by a breakable joint."""
    z0, z1 = FENCE_Z
    n = int((z1 - z0) // 3.0)
    pickets = [((0, 0, dz), (0.05, 1.0, 0.09)) for dz in (-1.45, -0.75, 0.0, 0.75, 1.45)]
    rails = [((0, -0.25, 0), (0.04, 0.1, 2.95)), ((0, 0.3, 0), (0.04, 0.1, 2.95))]
    panels = []
    for i in range(n):
        z = z0 + 1.5 + 3.0 * i
        panels.append(jointed("Fence panel %d" % i, (FENCE_X, KERB + 0.55, z), 40,
                              {"type": "BoxCollider", "size": [0.1, 1.0, 2.95]},
                              [mesh("boxes", centers=[list(c) for c, _ in pickets + rails],
                                    sizes=[list(s) for _, s in pickets + rails]),
                               renderer("city_sign_white", shadows=False)], []))
    return {"name": "Park fence", "children": panels}


def chaos():
    """The yard's chaos manager and HUD. The city only keeps the score: its cars keep the
    handling they have in the city (no chaos drift help, ABS or TCS)."""
    manager = chaos_hud()
    for c in manager["components"]:
        if c["type"] == "ChaosManager":
            c["SetCarAssists"] = False
    return manager


def objects():
    return [garage(), gate(), forecourt(), median(), bus_stop(), park_fence(), chaos()]
