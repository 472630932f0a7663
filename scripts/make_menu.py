#!/usr/bin/env python3
"""Writes the menu scene (build index 0): the garage with its lit turntable, the garage and
shop views, the balance, the money shop button, the settings and language buttons; and the
pieces it spawns: the shop category button, the money shop pop-up "MoneyOptions - Canvas"
with its offers, the vehicle pools and the garage's materials.

    scripts/make_menu.py

Run it again after changing this file; the outputs are plain content files."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content", "scenes")
TEMPLATES = os.path.join(ROOT, "content", "templates")
ASSETS = os.path.join(ROOT, "content", "assets")
LANGS = ["RU", "ENG", "ES", "DE", "CN", "TR", "JP", "ID", "FR", "HI", "AR"]

# The cars for sale, by category: (save key, template, price).
POOLS = [
    ("VehiclePool_Road", "shop.category_road", [("road", "car_road", 0), ("hatch", "car_hatch", 500)]),
    ("VehiclePool_Trucks", "shop.category_trucks", [("truck", "car_truck", 2000)]),
]
OFFERS = [
    ("MoneyOffer_Small", 0, 3, [("Money", 500)]),
    ("MoneyOffer_Pack", 10, 3, [("Money", 500), ("Gems", 1)]),
    ("MoneyOffer_Big", 25, 2, [("Money", 2000)]),
]

DARK = [0.09, 0.11, 0.15, 0.86]
ACCENT = [0.95, 0.62, 0.1, 1]
BLUE = [0.16, 0.42, 0.78, 1]
GREEN = [0.2, 0.58, 0.28, 1]
WHITE = [1, 1, 1, 1]


class Ids:
    def __init__(self, start):
        self.n = start

    def __call__(self):
        self.n += 1
        return self.n


def save(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, label_id, size, color=WHITE, align="MiddleCenter", rect=None, bold=False,
          text_id=None):
    text = {"type": "Text", "text": "", "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False, "bestFit": True, "bestFitMinSize": 12, "bold": bold}
    if text_id:
        text["id"] = text_id
    comps = [rect or rt(stretch=True), text]
    if label_id:
        comps.append({"type": "TextLanguage", "labelId": label_id})
    return node(name, comps)


def number(name, text, size, rect, text_id=None, color=WHITE, align="MiddleCenter", bold=True):
    t = {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "bold": bold}
    if text_id:
        t["id"] = text_id
    return node(name, [rect, t])


def button(name, rect, color, calls, children, sprite=None, comps_extra=None, active=True):
    img = {"type": "Image", "color": color}
    if sprite:
        img["sprite"] = sprite
    comps = [rect, img, {"type": "Button", "onClick": calls}] + (comps_extra or [])
    return node(name, comps, children, active)


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["argument"] = arg
    return c


def materials():
    mats = {
        "garage_floor": {"color": [0.16, 0.17, 0.2, 1], "floats": [{"name": "_Glossiness", "value": 0.55}]},
        "garage_wall": {"color": [0.24, 0.26, 0.3, 1]},
        "garage_turntable": {"color": [0.42, 0.44, 0.48, 1], "floats": [{"name": "_Glossiness", "value": 0.75}]},
        "garage_ring": {"color": [0.62, 0.36, 0.08, 1], "emissionColor": [0.3, 0.15, 0.02]},
    }
    for name, m in mats.items():
        data = {"type": "Material", "shader": "Standard"}
        data.update(m)
        save(os.path.join(ASSETS, name + ".json"), data)


def pools():
    for name, label_id, cars in POOLS:
        save(os.path.join(ASSETS, name + ".json"), {
            "type": "VehicleShopPoolSO", "LabelId": label_id,
            "Vehicles": [{"SaveKey": k, "Price": p, "Currency": "Money", "vehicleTemplate": t}
                         for k, t, p in cars]})
    save(os.path.join(ASSETS, "VehiclePool_Garage.json"), {
        "type": "VehicleShopPoolSO",
        "_comment": "The garage list: filled with the owned cars when the garage opens.",
        "Vehicles": []})
    for name, benefit, max_ads, rewards in OFFERS:
        save(os.path.join(ASSETS, name + ".json"), {
            "type": "MoneyOfferSO", "Benefit": benefit,
            "MoneyRewards": [{"CurrencySO": c, "Amount": a} for c, a in rewards],
            "offerType": {"MaxAds": max_ads}})


def category_button():
    save(os.path.join(TEMPLATES, "garage_category_button.json"), node("Category", [
        rt(size=(300, 64)),
        {"type": "Image", "color": [0.2, 0.24, 0.32, 0.95]},
        {"type": "Button", "onClick": [call(1, "OnClick_SelectCategory")]},
        {"type": "VehicleCategoryButton", "id": 1, "_categoryLabel": 2},
    ], [node("Label", [rt(stretch=True),
                       {"type": "Text", "text": "", "fontSize": 26, "alignment": "MiddleCenter",
                        "color": WHITE, "raycastTarget": False, "bestFit": True,
                        "bestFitMinSize": 12},
                       {"type": "TextLanguage", "id": 2, "labelId": ""}])]))


def money_shop():
    ids = Ids(100)
    screen, offers = ids(), ids()
    cards = []
    for i, (name, benefit, max_ads, rewards) in enumerate(OFFERS):
        card, r1, i1, r2, i2, ben, left = (ids() for _ in range(7))
        x = (i - 1) * 330
        cards.append(node("Offer " + str(i + 1), [
            rt(pos=(x, -10), size=(300, 360)),
            {"type": "Image", "color": [0.14, 0.17, 0.23, 1]},
            {"type": "MoneyOfferCard", "id": card, "moneyOfferSO": name, "_benefitT": ben,
             "_reward1T": r1, "_reward1Img": i1, "_reward2T": r2, "_reward2Img": i2,
             "_adsLeftT": left},
        ], [
            node("Reward 1", [rt(anchor=(0.5, 1), pos=(0, -40), size=(260, 64), pivot=(0.5, 1))], [
                node("Icon", [rt(anchor=(0, 0.5), pos=(10, 0), size=(52, 52), pivot=(0, 0.5)),
                              {"type": "Image", "id": i1, "color": WHITE, "raycastTarget": False}]),
                number("Amount", "0", 40, rt(anchor=(1, 0.5), pos=(-10, 0), size=(180, 60),
                                              pivot=(1, 0.5)), r1, align="MiddleRight"),
            ]),
            node("Reward 2", [rt(anchor=(0.5, 1), pos=(0, -110), size=(260, 64), pivot=(0.5, 1))], [
                node("Icon", [rt(anchor=(0, 0.5), pos=(10, 0), size=(52, 52), pivot=(0, 0.5)),
                              {"type": "Image", "id": i2, "color": WHITE, "raycastTarget": False}]),
                number("Amount", "0", 40, rt(anchor=(1, 0.5), pos=(-10, 0), size=(180, 60),
                                              pivot=(1, 0.5)), r2, align="MiddleRight"),
            ]),
            # The bonus number's object holds its caption, so a card without a bonus hides both.
            dict(number("Bonus", "0", 26, rt(anchor=(0.5, 1), pos=(0, -185), size=(240, 40),
                                             pivot=(0.5, 1)), ben, color=ACCENT,
                        align="MiddleRight"),
                 children=[label("Caption", "money_shop.bonus", 22, [0.8, 0.85, 0.9, 1],
                                 "MiddleLeft", rt(anchor=(0, 0.5), pos=(0, 0), size=(150, 40),
                                                  pivot=(0, 0.5)))]),
            node("Ads left", [rt(anchor=(0.5, 0), pos=(0, 96), size=(260, 36), pivot=(0.5, 0))], [
                label("Caption", "money_shop.ads_left", 22, [0.8, 0.85, 0.9, 1], "MiddleLeft",
                      rt(anchor=(0, 0.5), pos=(10, 0), size=(160, 36), pivot=(0, 0.5))),
                number("Count", "0/0", 24, rt(anchor=(1, 0.5), pos=(-10, 0), size=(90, 36),
                                              pivot=(1, 0.5)), left, color=WHITE,
                       align="MiddleRight"),
            ]),
            button("Watch", rt(anchor=(0.5, 0), pos=(0, 20), size=(260, 64), pivot=(0.5, 0)),
                   GREEN, [call(card, "OnClick_Select")],
                   [label("Label", "money_shop.watch", 28, bold=True)]),
        ]))
    panel = node("Panel", [rt(stretch=True), {"type": "UIView"}], [
        node("Shade", [rt(stretch=True), {"type": "Image", "color": [0, 0, 0, 0.6]}]),
        node("Window", [rt(size=(1060, 520)), {"type": "Image", "color": [0.08, 0.1, 0.14, 0.97]}], [
            label("Title", "money_shop.title", 40, ACCENT, rect=rt(anchor=(0.5, 1), pos=(0, -18),
                                                                   size=(700, 56), pivot=(0.5, 1)),
                  bold=True),
            dict(node("Offers", [rt(pos=(0, -30), size=(1000, 380))], cards), id=offers),
            button("Close", rt(anchor=(1, 1), pos=(-14, -14), size=(150, 50), pivot=(1, 1)),
                   [0.45, 0.16, 0.16, 1], [call(screen, "OnClick_Close")],
                   [label("Label", "money_shop.close", 24)]),
        ]),
    ])
    root = node("MoneyOptions - Canvas", [
        {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5, "sortingOrder": 20},
        {"type": "MoneyShopScreen", "id": screen, "offerCardsParent": offers},
    ], [panel])
    save(os.path.join(TEMPLATES, "MoneyOptions - Canvas.json"), root)


def currency_display(name, currency, x, icon, ids):
    img, txt = ids(), ids()
    return node(name, [rt(anchor=(0, 1), pos=(x, -16), size=(210, 56), pivot=(0, 1)),
                       {"type": "Image", "color": DARK},
                       {"type": "CurrencyDisplay", "currency": currency, "displayT": txt,
                        "displayImg": img}], [
        node("Icon", [rt(anchor=(0, 0.5), pos=(8, 0), size=(44, 44), pivot=(0, 0.5)),
                      {"type": "Image", "id": img, "sprite": icon, "raycastTarget": False}]),
        number("Label", "0", 30, rt(anchor=(1, 0.5), pos=(-12, 0), size=(140, 50), pivot=(1, 0.5)),
               txt, align="MiddleRight"),
    ])


def menu():
    ids = Ids(9000)
    shop, cam, big, stand, garage_view, shop_view, nav, cats, owned, price, price_t, price_i, \
        count_t, select_go, tuning_go, empty_go, lang_panel, lang_go, money_btn, settings_btn = \
        (ids() for _ in range(20))

    world = [
        {"name": "Garage camera", "id": cam, "tag": "MainCamera",
         "transform": {"position": [0, 1.7, -6.4], "rotation": [9, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 53, "farClipPlane": 200,
                         "clearFlags": "SolidColor", "backgroundColor": [0.05, 0.06, 0.08, 1]},
                        {"type": "AudioListener"}]},
        {"name": "Big car view", "id": big,
         "_comment": "Where the garage camera stands for the largest cars (size class 2).",
         "transform": {"position": [0, 2.0, -7.0], "rotation": [11, 0, 0]}},
        {"name": "Key light", "transform": {"position": [0, 6, -1.5], "rotation": [75, 0, 0]},
         "components": [{"type": "Light", "lightType": "Spot", "color": [1.0, 0.96, 0.9],
                         "intensity": 2.6, "range": 16, "spotAngle": 70, "shadows": "Soft",
                         "shadowStrength": 0.7}]},
        {"name": "Fill light", "transform": {"position": [-4, 2.5, -4]},
         "components": [{"type": "Light", "lightType": "Point", "color": [0.65, 0.75, 1.0],
                         "intensity": 1.2, "range": 12}]},
        {"name": "Rim light", "transform": {"position": [3.5, 3, 3.5]},
         "components": [{"type": "Light", "lightType": "Point", "color": [1.0, 0.7, 0.4],
                         "intensity": 1.4, "range": 10}]},
        {"name": "Room light", "transform": {"rotation": [55, -25, 0]},
         "components": [{"type": "Light", "lightType": "Directional", "color": [0.8, 0.85, 0.95],
                         "intensity": 0.35}]},
        {"name": "Floor", "transform": {"position": [0, -0.1, 0]},
         "components": [{"type": "BoxCollider", "size": [40, 0.2, 40]},
                        {"type": "MeshFilter", "mesh": {"builder": "box", "size": [40, 0.2, 40]}},
                        {"type": "MeshRenderer", "materials": ["garage_floor"]}]},
        {"name": "Back wall", "transform": {"position": [0, 7, 7]},
         "components": [{"type": "MeshFilter", "mesh": {"builder": "box", "size": [40, 14, 0.3]}},
                        {"type": "MeshRenderer", "materials": ["garage_wall"]}]},
        {"name": "Turntable", "transform": {"position": [0, 0, 0]},
         "components": [{"type": "BoxCollider", "center": [0, 0.09, 0], "size": [5.4, 0.18, 5.4]},
                        {"type": "MeshFilter", "mesh": {"builder": "cylinder", "radius": 3.1,
                                                        "height": 0.18, "segments": 64}},
                        {"type": "MeshRenderer", "materials": ["garage_turntable"]}],
         "children": [
             {"name": "Ring", "transform": {"position": [0, -0.01, 0]},
              "components": [{"type": "MeshFilter", "mesh": {"builder": "cylinder", "radius": 3.25,
                                                             "height": 0.16, "segments": 64}},
                             {"type": "MeshRenderer", "materials": ["garage_ring"]}]},
             {"name": "Car stand", "id": stand, "transform": {"position": [0, 0.35, 0],
                                                              "rotation": [0, 210, 0]}}]},
        {"template": "ads_manager"},
        {"template": "level_menu"},
        {"template": "tuning_screen", "name": "Tuning screen",
         "_comment": "The tuning screen and its orbiting camera; the car is parked on the turntable.",
         "transform": {"position": [0, 0.4, 0]}},
        {"name": "Languages", "components": [
            {"type": "LanguageManager", "allowRU": True, "allowEN": True, "allowCN": True,
             "allowTR": True, "allowJA": True, "allowDE": True, "allowES": True, "allowID": True,
             "allowFR": True, "allowHI": True, "allowAR": True}]},
    ]

    shop_obj = {"name": "VehicleShop", "components": [{
        "type": "VehicleShop", "id": shop, "_garageContainer": garage_view,
        "_shopContainer": shop_view, "_navigationGO": nav,
        "vehiclePools": [p[0] for p in POOLS], "garagePool": "VehiclePool_Garage",
        "_categoryBtnsParent": cats, "_categoryBtnsTemplate": "garage_category_button",
        "_ownedLabel": owned, "_purchaseBtn": price, "carGOsParent": stand, "_curCarIDT": count_t,
        "_garageCamera": cam, "_bigCarPreviewTr": big, "_selectBtnGO": select_go,
        "_tuningBtnGO": tuning_go, "_emptyGarageGO": empty_go}]}

    bottom = lambda x, w=250: rt(anchor=(0.5, 0), pos=(x, 28), size=(w, 72), pivot=(0.5, 0))
    garage_panel = {"name": "Garage view", "id": ids(), "components": [
        rt(stretch=True), {"type": "UIView", "id": garage_view}], "children": [
        label("Title", "menu.garage", 44, ACCENT, rect=rt(anchor=(0.5, 1), pos=(0, -18),
                                                          size=(520, 60), pivot=(0.5, 1)), bold=True),
        button("Shop", bottom(-290), BLUE, [call(shop, "OnClick_ToShop")],
               [label("Label", "garage.shop", 30, bold=True)]),
        dict(button("Tuning", bottom(0), [0.35, 0.3, 0.55, 1], [call(shop, "OnClick_Tuning")],
                    [label("Label", "garage.tuning", 30, bold=True)]), id=tuning_go),
        dict(button("Select", bottom(290), GREEN, [call(shop, "OnClick_Select")],
                    [label("Label", "garage.select", 30, bold=True)]), id=select_go),
        dict(label("Empty", "garage.empty", 34, [0.85, 0.88, 0.95, 1],
                   rect=rt(pos=(0, -40), size=(700, 60))), id=empty_go, active=False),
    ]}
    shop_panel = {"name": "Shop view", "components": [
        rt(stretch=True), {"type": "UIView", "id": shop_view, "startShown": False}], "children": [
        label("Title", "shop.title", 44, ACCENT, rect=rt(anchor=(0.5, 1), pos=(0, -18),
                                                         size=(520, 60), pivot=(0.5, 1)), bold=True),
        {"name": "Categories", "id": cats, "components": [
            rt(anchor=(0, 0.5), pos=(24, 60), size=(300, 200), pivot=(0, 0.5)),
            {"type": "ListLayout", "spacing": 12}]},
        button("Back", rt(anchor=(0, 0), pos=(24, 28), size=(250, 72), pivot=(0, 0)),
               [0.3, 0.33, 0.4, 1], [call(shop, "OnClick_ToGarage")],
               [label("Label", "shop.back", 30, bold=True)]),
        dict(button("Buy", bottom(0, 320), ACCENT, [call(shop, "OnClick_Purchase")], [
            label("Caption", "garage.buy", 28, [0.1, 0.08, 0.05, 1], "MiddleLeft",
                  rt(anchor=(0, 0.5), pos=(20, 0), size=(130, 60), pivot=(0, 0.5)), bold=True),
            node("Icon", [rt(anchor=(1, 0.5), pos=(-132, 0), size=(44, 44), pivot=(1, 0.5)),
                          {"type": "Image", "id": price_i, "sprite": "currency_money",
                           "raycastTarget": False}]),
            number("Price", "0", 32, rt(anchor=(1, 0.5), pos=(-18, 0), size=(110, 60),
                                        pivot=(1, 0.5)), price_t, color=[0.1, 0.08, 0.05, 1],
                   align="MiddleRight"),
        ], comps_extra=[{"type": "PriceLabel", "id": price, "_priceT": price_t,
                         "_image": price_i}]), active=False),
        dict(node("Owned", [rt(anchor=(0.5, 0), pos=(0, 28), size=(320, 72), pivot=(0.5, 0)),
                            {"type": "Image", "color": [0.12, 0.4, 0.2, 0.9]}],
                  [label("Label", "garage.owned", 30, bold=True)]), id=owned, active=False),
    ]}
    navigation = {"name": "Navigation", "id": nav, "components": [rt(stretch=True)], "children": [
        button("Previous", rt(anchor=(0, 0.5), pos=(360, 0), size=(84, 84), pivot=(0, 0.5)), DARK,
               [call(shop, "OnClick_PrevCar")],
               [node("Arrow", [rt(stretch=True), {"type": "Image", "sprite": "ctl_arrow_left",
                                                 "raycastTarget": False}])]),
        button("Next", rt(anchor=(1, 0.5), pos=(-360, 0), size=(84, 84), pivot=(1, 0.5)), DARK,
               [call(shop, "OnClick_NextCar")],
               [node("Arrow", [rt(stretch=True), {"type": "Image", "sprite": "ctl_arrow",
                                                 "raycastTarget": False}])]),
        node("Car number", [rt(anchor=(0.5, 0), pos=(0, 116), size=(140, 44), pivot=(0.5, 0)),
                            {"type": "Image", "color": DARK}],
             [number("Label", "0/0", 30, rt(stretch=True), count_t)]),
    ]}
    # The balance and the menu buttons go with the navigation while the tuning screen is open.
    lang_buttons = []
    for i, code in enumerate(LANGS):
        btn_id = ids()
        lang_buttons.append(node("Language " + code, [
            rt(anchor=(0.5, 1), pos=(0, -70 - i * 46), size=(240, 42), pivot=(0.5, 1)),
            {"type": "Image", "color": [0.18, 0.22, 0.3, 1]},
            {"type": "Button", "onClick": [call(btn_id, "OnClick_SetLanguage"),
                                           call(lang_panel, "HidePanel")]},
            {"type": "LanguageBtn", "id": btn_id, "Set" + code: True}],
            [label("Label", "language." + code, 22)]))
    top_bar = {"name": "Top bar", "components": [rt(stretch=True)], "children": [
        currency_display("Money", "Money", 20, "currency_money", ids),
        currency_display("Gems", "Gems", 244, "currency_gems", ids),
        dict(button("Money shop", rt(anchor=(0, 1), pos=(468, -16), size=(56, 56), pivot=(0, 1)),
                    ACCENT, [call(money_btn, "OnClick_OpenShop")],
                    [number("Plus", "+", 40, rt(stretch=True), color=[0.1, 0.08, 0.05, 1])],
                    comps_extra=[{"type": "MoneyShopBtn", "id": money_btn}])),
        # Opens the pause menu's settings (placed in every scene by place_pause_menu).
        button("Settings", rt(anchor=(1, 1), pos=(-20, -16), size=(200, 56), pivot=(1, 1)), DARK,
               [call(settings_btn, "OnClick_Pause")], [label("Label", "menu.settings", 26)],
               comps_extra=[{"type": "PauseBtn", "id": settings_btn}]),
        button("Language", rt(anchor=(1, 1), pos=(-236, -16), size=(200, 56), pivot=(1, 1)), DARK,
               [call(lang_panel, "OnClick_ShowPanel")], [label("Label", "menu.language", 26)],
               comps_extra=[{"type": "LanguagePickPanel", "id": lang_panel,
                             "langButtonsGO": lang_go}]),
    ]}
    navigation["children"].append(top_bar)
    lang_popup = {"name": "Language panel", "id": lang_go, "active": False, "components": [
        rt(anchor=(1, 1), pos=(-236, -80), size=(280, 590), pivot=(1, 1)),
        {"type": "Image", "color": [0.08, 0.1, 0.14, 0.97]}], "children": [
        label("Title", "menu.language", 26, ACCENT, rect=rt(anchor=(0.5, 1), pos=(0, -12),
                                                            size=(240, 44), pivot=(0.5, 1)))
    ] + lang_buttons}
    canvas = {"name": "Menu UI", "components": [
        {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5, "sortingOrder": 1}],
        "children": [navigation, garage_panel, shop_panel, lang_popup]}

    scene = {"name": "menu",
             "_comment": "The front door: the garage and shop round a lit turntable, the balance, "
                         "the money shop, the settings and language buttons. Written by "
                         "scripts/make_menu.py.",
             "settings": {"render": {"fog": False, "ambientLight": [0.3, 0.32, 0.36],
                                     "skyColor": [0.05, 0.06, 0.08]}},
             "objects": world + [shop_obj, canvas]}
    save(os.path.join(SCENES, "menu.json"), scene)
    import place_pause_menu  # the settings the Settings button opens
    place_pause_menu.place(os.path.join(SCENES, "menu.json"))


def main():
    materials()
    pools()
    category_button()
    money_shop()
    menu()
    print("wrote the menu scene and its pieces")


if __name__ == "__main__":
    main()
