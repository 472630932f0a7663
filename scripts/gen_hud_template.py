import json
ids = iter(range(2, 1000))
def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n
def img(color, sprite=None, **kw):
    c = {"type": "Image", "id": next(ids), "color": color}
    if sprite: c["sprite"] = sprite
    c.update(kw)
    return c
def text(s, size, color, bold=False, align="MiddleCenter", **kw):
    c = {"type": "Text", "id": next(ids), "text": s, "fontSize": size, "color": color,
         "bold": bold, "alignment": align, "wrap": False}
    c.update(kw)
    return c
W = [1, 1, 1, 1]
AMBER = [1.0, 0.7, 0.1, 1]
def needle(name, inner, outer, marks, big, small, angle_field_id):
    hub = img(W, "hud_disc")
    hub["id"] = angle_field_id[1]
    tr = rt(size=(0, 0))
    kids = []
    for i in range(marks):
        s = big + (small - big) * i / (marks - 1)
        kids.append(node("Mark%d" % i, [rt(size=(s, s)), img(W, "hud_disc")]))
    n = node(name, [tr, hub, {"type": "HudNeedle", "InnerRadius": inner, "OuterRadius": outer}], kids)
    n["id"] = angle_field_id[0]
    return n

speed = text("0", 74, W, bold=True)
units = text("km/h", 24, [0.75, 0.8, 0.85, 1])
gear = text("- ", 56, W)
gear_ring = img(W, "hud_ring_thin")
tacho = img([0.35, 0.8, 1.0, 1], "hud_arc", imageType="Filled", fillMethod="Radial360",
            fillOrigin=0, fillClockwise=True, fillAmount=0.125)
arrow_ids = (next(ids), next(ids))
turbo_ids = (next(ids), next(ids))
hb = text("(P)", 30, AMBER, bold=True)
abs_ = text("ABS", 26, AMBER, bold=True)
tcs = text("TCS", 26, AMBER, bold=True)
wheel = img(W)
engine_img = img(W)
boost_fill = img([0.2, 0.9, 1.0, 1], imageType="Filled", fillMethod="Horizontal", fillAmount=1)
turbo_go, boost_go = next(ids), next(ids)
turbo_tr = needle("TurboNeedle", 8, 52, 7, 9, 4, turbo_ids)

gauge = node("Gauge", [rt((1, 0), (-40, 40), (360, 360), (1, 0))], [
    node("Back", [rt(size=(360, 360)), img([0.04, 0.05, 0.07, 0.78], "hud_disc")]),
    node("Track", [rt(size=(320, 320)), img([1, 1, 1, 0.13], "hud_arc")]),
    node("Tacho", [rt(size=(320, 320)), tacho]),
    node("RedLine", [rt(size=(320, 320)), img([1, 0.2, 0.15, 0.6], "hud_arc", imageType="Filled",
         fillMethod="Radial360", fillOrigin=0, fillClockwise=False, fillAmount=0.1786)]),
    needle("Needle", 66, 150, 12, 12, 5, arrow_ids),
    node("GearCircle", [rt(pos=(0, 18), size=(104, 104)), gear_ring]),
    node("Gear", [rt(pos=(0, 18), size=(104, 80)), gear]),
    node("Speed", [rt(pos=(0, -72), size=(220, 76)), speed]),
    node("Units", [rt(pos=(0, -118), size=(160, 30)), units]),
])
icons = node("Icons", [rt((1, 0), (-220, 420), (300, 44), (0.5, 0.5))], [
    node("Handbrake", [rt(pos=(-95, 0), size=(80, 40)), hb]),
    node("ABS", [rt(pos=(0, 0), size=(80, 40)), abs_]),
    node("TCS", [rt(pos=(95, 0), size=(80, 40)), tcs]),
])
diagram = node("Diagram", [rt((1, 0), (-430, 60), (120, 170), (1, 0)), img([0.04, 0.05, 0.07, 0.6])], [
    node("Body", [rt(size=(44, 104)), img([0.8, 0.85, 0.9, 0.28])]),
    node("Windscreen", [rt(pos=(0, 14), size=(36, 14)), img([0.8, 0.85, 0.9, 0.35])]),
    node("Engine", [rt(pos=(0, 34), size=(24, 16)), engine_img]),
    node("Wheel", [rt(size=(12, 24)), wheel]),
])
turbo = node("TurboState", [rt((1, 0), (-430, 250), (120, 120), (1, 0))], [
    node("Back", [rt(size=(120, 120)), img([0.04, 0.05, 0.07, 0.7], "hud_disc")]),
    node("Ring", [rt(size=(104, 104)), img([1, 1, 1, 0.35], "hud_ring")]),
    turbo_tr,
    node("Label", [rt(pos=(0, -36), size=(80, 24)), text("TURBO", 16, [0.75, 0.8, 0.85, 1])]),
])
boost = node("BoostState", [rt((1, 0), (-40, 410), (300, 18), (1, 0)), img([1, 1, 1, 0.15])], [
    node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, boost_fill]),
    node("Label", [rt((0, 0.5), (-8, 0), (90, 24), (1, 0.5)), text("BOOST", 18, [0.75, 0.8, 0.85, 1], align="MiddleRight")]),
])
ui = {
    "type": "CarStateUI",
    "CurrentSpeedText": speed["id"], "CurrentGearText": gear["id"], "MeasurementUnits": units["id"],
    "GearCircleImage": gear_ring["id"], "ArrowImage": arrow_ids[1], "ArrowRotateTransform": arrow_ids[0],
    "ZeroRpmArrowAngle": 135, "MaxRpmArrowAnle": -135,
    "FillTachometrImage": tacho["id"], "ZeroRpmFill": 0.125, "MaxRpmFill": 0.875,
    "LowRpmColor": [1, 1, 1, 1], "MediumRpmColor": [1.0, 0.82, 0.2, 1], "HighRpmColor": [1.0, 0.25, 0.2, 1],
    "ChangeColorSpeed": 10,
    "TurboStateGO": turbo_go, "TurboArrowTransform": turbo_ids[0], "ZeroTurboAngle": 90, "MaxTurboAngle": -90,
    "BoostStateGO": boost_go, "BoostFillImage": boost_fill["id"],
    "ABSIcon": abs_["id"], "TCSIcon": tcs["id"], "HandbrakeIcon": hb["id"],
    "WheelImageRef": wheel["id"], "EngineImage": engine_img["id"],
    "FullHPPartColor": [0.45, 0.9, 0.5, 1], "HightHPPartColor": [1.0, 0.85, 0.25, 1],
    "LowHPPartColor": [1.0, 0.45, 0.1, 1], "DeadPartColor": [0.95, 0.1, 0.1, 1],
    "MaxLocalDistanceBetweenWheels": 45,
}
turbo["id"] = turbo_go
boost["id"] = boost_go
root = {"name": "CarStateUI", "components": [
    {"type": "Canvas", "sortingOrder": 5, "matchWidthOrHeight": 0.5}, ui],
    "children": [gauge, icons, diagram, turbo, boost]}
json.dump(root, open('/work/wt/presentation/content/templates/CarStateUI.json', 'w'), indent=1)
