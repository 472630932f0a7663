#!/usr/bin/env python3
# Writes content/templates/tuning_screen.json: the tuning screen (TuningManager, its panels,
# part-group buttons, sliders, save slots) and the tuning camera rig that circles the parked
# car. The template's position is where the car is parked. Run from the repository root.
import json

ids = iter(range(10, 100000))


def nid():
    return next(ids)


def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def fill(inset=0):
    return rt((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def node(name, comps, children=None, active=True, oid=None):
    n = {"name": name}
    if oid is not None:
        n["id"] = oid
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = children
    return n


def img(color, cid=None, **kw):
    c = {"type": "Image", "color": color}
    if cid is not None:
        c["id"] = cid
    c.update(kw)
    return c


def text(s, size, label=None, color="#FFFFFF", bold=False, align="MiddleCenter", cid=None):
    c = {"type": "Text", "text": s, "fontSize": size, "bold": bold, "alignment": align,
         "color": color, "raycastTarget": False}
    if cid is not None:
        c["id"] = cid
    comps = [c]
    if label:
        comps.append({"type": "TextLanguage", "labelId": label})
    return comps


def label(name, s, size, lab, r, **kw):
    return node(name, [r] + text(s, size, lab, **kw))


PANEL = "#101820E0"
BUTTON = "#2A3644FF"
RED = "#D23A1EFF"
manager_id = nid()


def button(name, r, caption, lab, method, color=BUTTON, size=28, target=None, extra=None,
           children=None, oid=None):
    comps = [r, img(color), {"type": "Button", "onClick": [
        {"target": target or manager_id, "method": method}]}]
    comps += extra or []
    kids = [label("Label", caption, size, lab, fill(), bold=True)] if caption else []
    return node(name, comps, kids + (children or []), oid=oid)


# --- Part-group buttons ---
GROUPS = [("Body", "Body", "tuning.body"), ("Door", "Doors", "tuning.door"),
          ("Hood", "Hood", "tuning.hood"), ("Trunk", "Trunk", "tuning.trunk"),
          ("Bumper", "Bumpers", "tuning.bumper"), ("WheelTyre", "Tyres", "tuning.tyre"),
          ("WheelDisk", "Brake discs", "tuning.disk"), ("WheelRim", "Rims", "tuning.rim"),
          ("WheelBreaks", "Brakes", "tuning.brakes")]
group_buttons = []
for i, (kind, caption, lab) in enumerate(GROUPS):
    outline, back, preview, hint, btn = nid(), nid(), nid(), nid(), nid()
    group_buttons.append(node(kind, [
        rt((0, 0), pos=(i * 162, 0), size=(150, 130), pivot=(0, 0)),
        img("#FFFFFFFF", outline),
        {"type": "Button", "onClick": [{"target": btn, "method": "OnClick_SelectType"}]},
        {"type": "SelectTuningTypeBtn", "id": btn, "TuningType": kind, "_mainOutline": outline,
         "_colorPreview": preview, "_colorPreviewBackground": back, "_selectHint": hint}], [
        node("Background", [fill(5), img("#EBEBEBFF", back, raycastTarget=False)]),
        node("Colour", [rt((0.5, 1), pos=(0, -14), size=(110, 62), pivot=(0.5, 1)),
                        img("#FFFFFFFF", preview, raycastTarget=False)]),
        label("Label", caption, 21, lab, rt((0, 0), (1, 0), pos=(0, 8), size=(-8, 40),
                                            pivot=(0.5, 0)), color="#1A1A1AFF", bold=True),
        node("Hint", [rt((0.5, 1), pos=(0, 30), size=(130, 40), pivot=(0.5, 1))],
             [node("Back", [fill(), img("#101820E6", raycastTarget=False)]),
              label("Label", "Pick", 22, "tuning.pick", fill(), color="#FFEB04FF", bold=True)],
             active=False, oid=hint)]))
groups_holder = nid()

# --- Painting panel: picker, ready-made paints, revert and pipette ---
SWATCHES = [[0.72, 0.08, 0.07, 1], [0.1, 0.25, 0.8, 1], [0.1, 0.6, 0.25, 1],
            [0.95, 0.75, 0.1, 1], [0.95, 0.45, 0.05, 1], [0.5, 0.15, 0.6, 1],
            [0.92, 0.92, 0.92, 1], [0.08, 0.08, 0.1, 1]]
swatches = []
for i, c in enumerate(SWATCHES):
    sid = nid()
    swatches.append(node("Swatch %d" % (i + 1), [
        rt((0, 1), pos=(20 + i * 61, -380), size=(52, 52), pivot=(0, 1)), img(c),
        {"type": "Button", "onClick": [{"target": sid, "method": "OnClick_PickSwatch"}]},
        {"type": "TuningSwatchBtn", "id": sid, "color": c}]))
picker, paint_view = nid(), nid()
painting = node("Painting", [rt((1, 0.5), pos=(-30, 40), size=(530, 560), pivot=(1, 0.5)),
                             {"type": "UIView", "id": paint_view, "startShown": True}], [
    node("Back", [fill(), img(PANEL)]),
    label("Title", "Paint", 30, "tuning.paint", rt((0, 1), (1, 1), pos=(0, -10), size=(0, 44),
                                                   pivot=(0.5, 1)), bold=True),
    node("Colour picker", [rt((0, 1), (1, 1), pos=(0, -62), size=(-40, 300), pivot=(0.5, 1)),
                           {"type": "ColorPicker", "id": picker}]),
    node("Swatches", [fill()], swatches),
    button("Reset", rt((0, 0), pos=(20, 20), size=(235, 80), pivot=(0, 0)), "Reset",
           "tuning.reset", "OnClick_RevertColor"),
    button("Pipette", rt((1, 0), pos=(-20, 20), size=(235, 80), pivot=(1, 0)), "Copy colour",
           "tuning.pipette", "OnClick_ColorPippeteEnable"),
])

# --- Wheel panel: six ten-step sliders ---
SLIDERS = [("_frontWHSlider", "Front height", "tuning.front_height", 0),
           ("_rearWHSlider", "Rear height", "tuning.rear_height", 0),
           ("_frontWRollSlider", "Front camber", "tuning.front_camber", -5),
           ("_rearWRollSlider", "Rear camber", "tuning.rear_camber", -5),
           ("_frontWSizeSlider", "Front wheel size", "tuning.front_size", 0),
           ("_rearWSizeSlider", "Rear wheel size", "tuning.rear_size", 0)]
slider_ids = {}
rows = []
for i, (field, caption, lab, low) in enumerate(SLIDERS):
    sid, fill_id, handle_id = nid(), nid(), nid()
    slider_ids[field] = sid
    rows.append(node(caption, [rt((0, 1), (1, 1), pos=(0, -70 - i * 78), size=(-40, 72),
                                  pivot=(0.5, 1))], [
        label("Label", caption, 24, lab, rt((0, 1), (1, 1), size=(0, 30), pivot=(0.5, 1)),
              align="MiddleLeft"),
        node("Slider", [rt((0, 0), (1, 0), pos=(0, 4), size=(-20, 30), pivot=(0.5, 0)),
                        img("#3A4654FF"),
                        {"type": "Slider", "id": sid, "minValue": low,
                         "maxValue": 5 if low < 0 else 10, "wholeNumbers": True,
                         "fillRect": fill_id, "handleRect": handle_id}], [
            node("Fill", [rt((0, 0), (1, 1), size=(0, 0)), img("#E8A317FF", raycastTarget=False)],
                 oid=fill_id),
            node("Handle", [rt((0, 0.5), size=(30, 44)), img("#FFFFFFFF", raycastTarget=False)],
                 oid=handle_id)])]))
wheel_view = nid()
wheels = node("Wheels", [rt((1, 0.5), pos=(-30, 40), size=(530, 560), pivot=(1, 0.5)),
                         {"type": "UIView", "id": wheel_view, "startShown": False}], [
    node("Back", [fill(), img(PANEL)]),
    label("Title", "Suspension", 30, "tuning.suspension",
          rt((0, 1), (1, 1), pos=(0, -10), size=(0, 44), pivot=(0.5, 1)), bold=True)] + rows)

# --- Wheel set switcher ---
variant_view = nid()
variants = node("Wheel set", [rt((0, 0), pos=(30, 180), size=(480, 90), pivot=(0, 0)),
                              {"type": "UIView", "id": variant_view, "startShown": False}], [
    node("Back", [fill(), img(PANEL)]),
    button("Previous", rt((0, 0.5), pos=(10, 0), size=(100, 70), pivot=(0, 0.5)), "<", None,
           "OnClick_PreviusVariant", size=40),
    label("Label", "Wheel set", 28, "tuning.wheel_set", rt(size=(240, 60)), bold=True),
    button("Next", rt((1, 0.5), pos=(-10, 0), size=(100, 70), pivot=(1, 0.5)), ">", None,
           "OnClick_NextVariant", size=40),
])

# --- Apply with its price ---
apply_go, price_label, price_text, price_icon = nid(), nid(), nid(), nid()
apply_btn = button("Apply", rt((1, 0), pos=(-30, 30), size=(400, 130), pivot=(1, 0)), None, None,
                   "OnClick_ApplyColor", color=RED, oid=apply_go, children=[
                       label("Label", "Apply", 34, "tuning.apply",
                             rt((0, 1), (1, 1), pos=(0, -10), size=(0, 60), pivot=(0.5, 1)),
                             bold=True),
                       node("Price", [rt((0.5, 0), pos=(0, 12), size=(220, 50), pivot=(0.5, 0)),
                                      {"type": "PriceLabel", "id": price_label,
                                       "_priceT": price_text, "_image": price_icon}], [
                           node("Icon", [rt((0, 0.5), size=(44, 44), pivot=(0, 0.5)),
                                         img("#FFFFFFFF", price_icon, sprite="currency_money",
                                             raycastTarget=False)]),
                           node("Amount", [rt((0, 0), (1, 1), pos=(26, 0), size=(-52, 0))] +
                                text("0", 30, None, bold=True, cid=price_text))])])

# --- Save slots ---
slots_view, slots_holder = nid(), nid()
slot_buttons = []
for i in range(4):
    sid, num, mark = nid(), nid(), nid()
    slot_buttons.append(node("Slot %d" % (i + 1), [
        rt((0, 0), pos=(30 + i * 180, 30), size=(160, 160), pivot=(0, 0)), img(BUTTON),
        {"type": "Button", "onClick": [{"target": sid, "method": "OnClick_PickSlot"}]},
        {"type": "SaveSlotBtn", "id": sid, "_numT": num, "_hasSaveGO": mark}], [
        node("Number", [fill()] + text(str(i + 1), 64, None, bold=True, cid=num)),
        node("Saved", [rt((1, 1), pos=(-12, -12), size=(28, 28), pivot=(1, 1)),
                       img("#3CC850FF", raycastTarget=False)], active=False, oid=mark)]))
slots = node("Save slots", [fill(), {"type": "UIView", "id": slots_view, "startShown": False}], [
    node("Shade", [fill(), img("#00000099")]),
    node("Panel", [rt(size=(780, 300)), img("#101820F5")], [
        label("Title", "Save slots", 32, "tuning.slots",
              rt((0, 1), (1, 1), pos=(0, -12), size=(0, 50), pivot=(0.5, 1)), bold=True),
        node("Slots", [fill()], slot_buttons, oid=slots_holder)])])

# --- The whole screen ---
main_view = nid()
main = node("Main", [fill(), {"type": "UIView", "id": main_view, "startShown": False}], [
    node("Top bar", [rt((0, 1), (1, 1), size=(0, 96), pivot=(0.5, 1)), img("#101820FF")], [
        label("Title", "Tuning", 40, "tuning.title",
              rt((0, 0.5), pos=(30, 0), size=(400, 80), pivot=(0, 0.5)), bold=True,
              align="MiddleLeft"),
        button("Paint", rt((0.5, 0.5), pos=(-130, 0), size=(240, 70)), "Paint", "tuning.paint",
               "OnClick_Painting"),
        button("Suspension", rt((0.5, 0.5), pos=(130, 0), size=(240, 70)), "Suspension",
               "tuning.suspension", "OnClick_WheelH"),
        button("Load", rt((1, 0.5), pos=(-470, 0), size=(200, 70), pivot=(1, 0.5)), "Load",
               "tuning.load", "OnClick_Load"),
        button("Save", rt((1, 0.5), pos=(-250, 0), size=(200, 70), pivot=(1, 0.5)), "Save",
               "tuning.save", "OnClick_Save"),
        button("Close", rt((1, 0.5), pos=(-30, 0), size=(200, 70), pivot=(1, 0.5)), "Close",
               "common.close", "OnClick_Close", color=RED),
    ]),
    node("Bottom bar", [rt((0, 0), (1, 0), size=(0, 222), pivot=(0.5, 0)), img("#101820FF")]),
    node("Groups", [rt((0, 0), pos=(30, 30), size=(1460, 130), pivot=(0, 0))], group_buttons,
         oid=groups_holder),
    variants,
    painting,
    wheels,
    apply_btn,
    slots,
])

rig, camera = nid(), nid()
screen = node("TuningScreen", [{
    "type": "TuningManager", "id": manager_id,
    "_mainContriner": main_view, "_paintingContainer": paint_view,
    "_wheelHContainer": wheel_view, "_varientSwitcherContriner": variant_view,
    "_typeBtnsHolder": groups_holder, "colorPicker": picker, "tuningCamera": rig,
    "_repaintPrice": {"SaveKey": "Repaint", "Price": 300, "Currency": "Money"},
    "_priceLabel": price_label, "_applyBtnGO": apply_go,
    **slider_ids,
    "_saveSlotsContainer": slots_view, "_saveSlotsBtnsHolder": slots_holder}], [
    node("Tuning camera", [{"type": "ConstantCameraRotator", "_rotationSpeed": 0.25}], [
        {"name": "Camera", "transform": {"position": [1.5, 1.8, -7.2], "rotation": [9, 0, 0]},
         "components": [{"type": "Camera", "id": camera, "fieldOfView": 45, "depth": 10,
                         "farClipPlane": 600}]}], oid=rig),
    node("Tuning canvas", [{"type": "Canvas", "sortingOrder": 55}], [main]),
])
screen["_comment"] = ("The tuning screen and its camera rig (scripts/gen_tuning_screen.py). "
                      "Place it where the tuned car should stand, on open ground.")
out = {"name": screen["name"], "_comment": screen.pop("_comment")}
out.update(screen)
open("content/templates/tuning_screen.json", "w").write(
    json.dumps(out, indent=1, ensure_ascii=False) + "\n")
