#!/usr/bin/env python3
"""Writes the shop's extra cars from the road car: content/templates/car_<name>.json with its
own body kit, wheels, paint, mass, engine, gearbox and suspension, and the assets they name.

    scripts/make_cars.py [build/app/car_kit_layout]

Every part of the road car is kept (doors, hood, trunk, bumpers, glass, lamps, interior,
lights, effects, sound); the kit parts move to the pivots the kit tool gives for the new
body, and everything else is stretched with the body. Run it again after changing the road
car template, so the other cars follow.

It also writes the city's traffic car, content/templates/car_traffic.json: the road car with
the traffic driver and a spread of paints, and of its interior only what shows through the
windows (the seats and the dashboard top); the instruments, the steering wheel, the floor,
the bulkheads and the shelves go, which nobody passing by sees. Damage, glass, lamps, lights,
effects and sound are the road car's."""
import copy
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "content", "templates")
ASSETS = os.path.join(ROOT, "content", "assets")
ROAD = {"length": 4.4, "width": 1.8, "height": 0.95, "roofHeight": 1.42, "bonnetLength": 1.25,
        "trunkLength": 0.95, "groundClearance": 0.16, "wheelRadius": 0.33, "suspension": 0.2}
KIT_PARTS = ["body", "hood", "trunk", "front_bumper", "rear_bumper", "door_fl", "door_fr",
             "door_rl", "door_rr", "windshield", "rear_window", "window_fl", "window_fr",
             "window_rl", "window_rr", "head_lamp_l", "head_lamp_r", "brake_lamp_l",
             "brake_lamp_r"]
CARS = {
    "hatch": {
        "name": "Hatchback",
        "kit": {"length": 3.85, "width": 1.72, "height": 0.92, "roofHeight": 1.46,
                "wheelbase": 2.45, "track": 1.47, "wheelRadius": 0.3, "groundClearance": 0.15,
                "bonnetLength": 1.0, "trunkLength": 0.42, "windshieldLength": 0.78,
                "rearWindowLength": 0.32, "noseHeight": 0.7, "tailHeight": 1.0},
        "paint": [0.95, 0.7, 0.08, 1],
        "sizeClass": 0.9, "wheelH": [0.06, 0.2],
        "mass": 980, "torque": 235, "maxRpm": 7600, "cutOff": [7400, 7000], "nextGear": 7100,
        "gears": [3.5, 2.25, 1.62, 1.22, 0.96], "mainRatio": 4.2,
        "suspension": 0.2, "spring": 24000, "damper": 2800, "wheelMass": 15, "brake": 1300,
        "steer": 34,
    },
    "truck": {
        "name": "Pickup truck",
        "kit": {"length": 5.2, "width": 1.95, "height": 1.12, "roofHeight": 1.86,
                "wheelbase": 3.2, "track": 1.68, "wheelRadius": 0.4, "groundClearance": 0.3,
                "bonnetLength": 1.45, "trunkLength": 1.7, "windshieldLength": 0.7,
                "rearWindowLength": 0.18, "noseHeight": 1.02, "tailHeight": 1.12,
                "roofWidth": 0.82},
        "paint": [0.13, 0.33, 0.22, 1],
        "sizeClass": 1.45, "wheelH": [0.1, 0.28],
        "mass": 2300, "torque": 560, "maxRpm": 5200, "cutOff": [5000, 4700], "nextGear": 4800,
        "gears": [3.6, 2.2, 1.5, 1.1, 0.85], "mainRatio": 3.7,
        "suspension": 0.28, "spring": 62000, "damper": 6800, "wheelMass": 35, "brake": 2600,
        "steer": 30,
    },
}


def load(path):
    with open(path) as f:
        return json.load(f)


def save(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def cabin(o):
    front = o["length"] / 2 - o["bonnetLength"]
    rear = -(o["length"] / 2 - o["trunkLength"])
    return (front + rear) / 2, front - rear


class Stretch:
    """Maps road-car positions to the new car: the body by its length, width and height; the
    cabin (interior, first-person seat, cabin collider) by the cabin's own length."""

    def __init__(self, o):
        self.sx = o["width"] / ROAD["width"]
        self.sy = o["height"] / ROAD["height"]
        self.sz = o["length"] / ROAD["length"]
        self.cy = o["roofHeight"] / ROAD["roofHeight"]
        self.c_old, self.l_old = cabin(ROAD)
        self.c_new, l_new = cabin(o)
        self.cz = l_new / self.l_old

    def body(self, p):
        return [round(p[0] * self.sx, 4), round(p[1] * self.sy, 4), round(p[2] * self.sz, 4)]

    def cabin(self, p):
        z = self.c_new + (p[2] - self.c_old) * self.cz
        return [round(p[0] * self.sx, 4), round(p[1] * self.cy, 4), round(z, 4)]

    def size(self, s, in_cabin=False):
        sz = self.cz if in_cabin else self.sz
        sy = self.cy if in_cabin else self.sy
        return [round(s[0] * self.sx, 4), round(s[1] * sy, 4), round(s[2] * sz, 4)]


def rename(value, key):
    if isinstance(value, str) and value.startswith("car_road_"):
        part = value[len("car_road_"):]
        if part in KIT_PARTS or part == "paint":
            return "car_" + key + "_" + part
    return value


def stretch_components(obj, st, in_cabin, key):
    for c in obj.get("components", []):
        t = c.get("type")
        if t == "BoxCollider":
            if "center" in c:
                c["center"] = st.size(c["center"], in_cabin)
            if "size" in c:
                c["size"] = st.size(c["size"], in_cabin)
        if t == "MeshFilter":
            m = c.get("mesh")
            if isinstance(m, dict) and m.get("builder") == "box" and "size" in m:
                m["size"] = st.size(m["size"], in_cabin)
            else:
                c["mesh"] = rename(m, key)
        if t == "MeshRenderer":
            c["materials"] = [rename(m, key) for m in c.get("materials", [])]
        if t == "WheelTuner":
            c["skinsSO"] = "WheelsSkins_" + key.capitalize()
        if t == "DetachableObject":
            c["DamageCheckPoints"] = [st.size(p, in_cabin) for p in c.get("DamageCheckPoints", [])]
            for j in c.get("Joints", []):
                if "hingeAnchor" in j:
                    j["hingeAnchor"] = st.size(j["hingeAnchor"], in_cabin)


def walk(obj, fn):
    fn(obj)
    for child in obj.get("children", []):
        walk(child, fn)


def make_car(key, figures, layout):
    road = load(os.path.join(TEMPLATES, "car_road.json"))
    car = copy.deepcopy(road)
    o = dict(ROAD)
    o.update(figures["kit"])
    st = Stretch(o)
    car["name"] = "Car" + key.capitalize()

    for c in car["components"]:
        if c["type"] == "Rigidbody":
            c["mass"] = figures["mass"]
        if c["type"] == "CarController":
            c["VehicleName"] = figures["name"]
            e = c["Engine"]
            e["MaxMotorTorque"] = float(figures["torque"])
            e["MaxRPM"] = figures["maxRpm"]
            e["CutOffRPM"], e["TargetCutOffRPM"] = figures["cutOff"]
            e["RPMToNextGear"] = figures["nextGear"]
            c["Gearbox"]["GearsRatio"] = figures["gears"]
            c["Gearbox"]["MainRatio"] = figures["mainRatio"]
            c["Steer"]["MaxSteerAngle"] = figures["steer"]
        if c["type"] == "CarTuning":
            c["CameraOffsetFactor"] = figures["sizeClass"]
            c["minWheelH"], c["maxWheelH"] = figures["wheelH"]

    wheels = {"Wheel FL": 0, "Wheel FR": 1, "Wheel RL": 2, "Wheel RR": 3}
    cabin_objects = {"Interior", "FirstPersonCameraPos", "Collider Cabin"}
    for child in car["children"]:
        name = child.get("name")
        if "template" in child:
            child["template"] = child["template"].replace("car_road_", "car_" + key + "_")
            continue
        tr = child.setdefault("transform", {})
        if name in KIT_PARTS:
            tr["position"] = [round(v, 4) for v in layout["parts"][name]["pivot"]]
            walk(child, lambda ob: stretch_components(ob, st, False, key))
        elif name in wheels:
            cx, _, cz = layout["wheels"][wheels[name]]
            travel = figures["suspension"] / 2
            tr["position"] = [round(cx, 4), round(o["wheelRadius"] + travel, 4), round(cz, 4)]
            for c in child["components"]:
                if c["type"] == "WheelCollider":
                    c["radius"] = o["wheelRadius"]
                    c["mass"] = figures["wheelMass"]
                    c["suspensionDistance"] = figures["suspension"]
                    c["suspensionSpring"]["spring"] = figures["spring"]
                    c["suspensionSpring"]["damper"] = figures["damper"]
                if c["type"] == "Wheel":
                    c["MaxBrakeTorque"] = float(figures["brake"])
            walk(child, lambda ob: stretch_components(ob, st, False, key))
        elif name in cabin_objects:
            in_cabin = True
            if "position" in tr and name != "Interior":
                tr["position"] = st.cabin(tr["position"])

            def inner(ob, top=child):
                if ob is not top and "position" in ob.get("transform", {}):
                    p = ob["transform"]["position"]
                    ob["transform"]["position"] = [round(p[0] * st.sx, 4),
                                                   round(p[1] * st.cy, 4),
                                                   round(p[2] * st.cz, 4)]
                stretch_components(ob, st, in_cabin, key)
            walk(child, inner)
            if name == "Interior":
                # The interior's parts are placed in car space under an object at the origin.
                for part in child.get("children", []):
                    p = part["transform"]["position"]
                    p[2] = round(st.c_new + (p[2] / st.cz - st.c_old) * st.cz, 4)
        elif name == "Collider Lower":
            bottom = 0.31 * o["groundClearance"] / ROAD["groundClearance"]
            top = o["height"] - 0.02
            tr["position"] = [0, round((bottom + top) / 2, 4), 0.0]
            child["components"][0]["size"] = [round(o["width"] - 0.02, 4), round(top - bottom, 4),
                                              round(o["length"] - 0.04, 4)]
        else:
            if "position" in tr:
                tr["position"] = st.body(tr["position"])
            walk(child, lambda ob: stretch_components(ob, st, False, key))

    # The cabin collider spans from the shoulder to the roof.
    for child in car["children"]:
        if child.get("name") == "Collider Cabin":
            c_mid, c_len = cabin(o)
            child["transform"]["position"] = [0, round((o["height"] + o["roofHeight"]) / 2, 4),
                                              round(c_mid - 0.05, 4)]
            child["components"][0]["size"] = [round(o["width"] * 0.78, 4),
                                              round(o["roofHeight"] - o["height"] - 0.01, 4),
                                              round(c_len * 0.95, 4)]
    save(os.path.join(TEMPLATES, "car_" + key + ".json"), car)

    for sub in ("sound", "lights", "effects"):
        t = load(os.path.join(TEMPLATES, "car_road_" + sub + ".json"))

        def move(ob):
            tr = ob.get("transform", {})
            if "position" in tr:
                tr["position"] = st.body(tr["position"])
        walk(t, move)
        save(os.path.join(TEMPLATES, "car_" + key + "_" + sub + ".json"), t)

    kit = dict(figures["kit"])
    for part in KIT_PARTS:
        params = {"part": part}
        params.update(kit)
        save(os.path.join(ASSETS, "car_" + key + "_" + part + ".json"),
             {"type": "MeshDescription", "builder": "car", "params": params})
    # The road car's wheel sets, scaled to this car's tyre radius.
    skins = load(os.path.join(ASSETS, "WheelsSkins_Road.json"))
    scale = round(o["wheelRadius"] / ROAD["wheelRadius"], 4)
    for w in skins["Wheels"]:
        w["BaseScale"] = scale
    skins["_comment"] = ("Wheel sets of the " + figures["name"].lower() + " (the road car's, scaled "
                         "to its tread radius of " + str(o["wheelRadius"]) + " m).")
    save(os.path.join(ASSETS, "WheelsSkins_" + key.capitalize() + ".json"), skins)
    paint = load(os.path.join(ASSETS, "car_road_paint.json"))
    paint["color"] = figures["paint"]
    save(os.path.join(ASSETS, "car_" + key + "_paint.json"), paint)


# What a traffic car keeps of the road car's interior (the rest of its parts go).
TRAFFIC_INTERIOR = ["Driver seat", "Passenger seat", "Rear bench", "Dashboard"]
TRAFFIC_COMPONENTS = [
    {"type": "TrafficAIControl", "AIConfigAsset": "TrafficAI"},
    {"type": "CarLivery", "PaintToReplace": "car_road_paint",
     "Paints": ["car_paint_white", "car_paint_silver", "car_paint_black", "car_paint_blue",
                "car_paint_green", "car_paint_yellow", "car_paint_grey", "car_paint_teal",
                "car_paint_maroon", "car_road_paint"]},
]


def ids_in(obj):
    found = set()

    def add(ob):
        if "id" in ob:
            found.add(ob["id"])
        for c in ob.get("components", []):
            if "id" in c:
                found.add(c["id"])
    walk(obj, add)
    return found


def references(value, ids):
    """The ids of `ids` that `value` (a component's fields) refers to."""
    if isinstance(value, dict):
        return set().union(*[references(v, ids) for k, v in value.items() if k != "id"])
    if isinstance(value, list):
        return set().union(*[references(v, ids) for v in value])
    if isinstance(value, int) and not isinstance(value, bool) and value in ids:
        return {value}
    return set()


def make_traffic_car():
    car = load(os.path.join(TEMPLATES, "car_road.json"))
    car["name"] = "CarTraffic"
    interior = next(c for c in car["children"] if c.get("name") == "Interior")
    dropped = [p for p in interior["children"] if p["name"] not in TRAFFIC_INTERIOR]
    interior["children"] = [p for p in interior["children"] if p["name"] in TRAFFIC_INTERIOR]
    # The dashboard stays as a plain box: its dials and their needles are gone.
    dash = next(p for p in interior["children"] if p["name"] == "Dashboard")
    dropped += dash.pop("children", [])
    dash["components"] = [c for c in dash["components"]
                          if c["type"] in ("MeshFilter", "MeshRenderer")]
    gone = set().union(*[ids_in(p) for p in dropped])
    left = set()
    walk(car, lambda ob: left.update(*[references(c, gone) for c in ob.get("components", [])]))
    if left:
        sys.exit("car_traffic: the road car refers to dropped interior parts " + str(sorted(left)))
    car["components"] += copy.deepcopy(TRAFFIC_COMPONENTS)
    save(os.path.join(TEMPLATES, "car_traffic.json"), car)


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "app", "car_kit_layout")
    for key, figures in CARS.items():
        out = subprocess.run([tool, json.dumps(figures["kit"])], check=True, capture_output=True,
                             text=True)
        if out.stderr:
            sys.stderr.write(out.stderr)
        make_car(key, figures, json.loads(out.stdout))
        print("wrote car_" + key)
    make_traffic_car()
    print("wrote car_traffic")


if __name__ == "__main__":
    main()
