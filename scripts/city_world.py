"""The city's world objects by the start, on the east pavement of the first block: a shed with
two linked doors, locked until first used, facing the start, and north of it a sliding gate
across the pavement opened by a 4 s hold at its panel; past it a forecourt on the pavement (a dropped kerb, two
bushes, a hedge, a jointed lamp post and three blast barrels). make_city.py adds them to both
cities."""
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
    # A dropped kerb: a shallow ramp from the parking strip up onto the pavement.
    children = [solid("Dropped kerb", [6.45, 0.06, -52.0], [1.6, 0.1, 12.0], "city_pavement",
                      rot=[0, 0, -6])]
    children += [bush("Bush 0", 8.3, -37.0, PAVEMENT), bush("Bush 1", 8.7, -34.5, PAVEMENT)]
    children.append(hedge("Hedge", 9.3, -29.0, PAVEMENT))
    children.append(jointed_post("Jointed lamp post", 8.3, -24.0, "city_lamp_post", PAVEMENT))
    children += [barrel("Blast barrel %d" % i, bx, bz, PAVEMENT)
                 for i, (bx, bz) in enumerate([(10.0, -21.5), (11.4, -18.5), (8.9, -17.0)])]
    return {"name": "Forecourt", "_comment": "Bushes, a hedge, a jointed post and blast barrels.",
            "children": children}


def objects():
    return [garage(), gate(), forecourt()]
