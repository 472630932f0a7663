#!/usr/bin/env python3
"""Writes the in-level car select screen (content/templates/car_select_screen.json) and its
labels (prefix carselect.).

The screen is one canvas with a hidden panel in the upper half of the screen, so the car the
camera follows stays in sight below it and the controls hint at the bottom stays readable: a
title, the shown car's name and its place in the level's car list between a previous and a next
button, a police-car tag, a take-over button that carries an "AD" badge when the car costs an
ad, a back button and a close cross. On a keyboard A and D browse, Space takes the car over and
Escape goes back to the old car.

Levels place it with place(objects) (the city generator and this script for the test drive)."""
import itertools
import json
import os

from ui_tree import fill, obj, rect, write_labels

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATE = 'car_select_screen'

LABELS = {
    'carselect.title': ['Выбор машины', 'Choose a car', 'Elige un coche', 'Wähle ein Auto', '选择车辆', 'Araç seç', '車を選ぶ', 'Pilih mobil', 'Choisis une voiture', 'कार चुनें', 'اختر سيارة'],
    'carselect.take': ['Сесть за руль', 'Take over', 'Conducir', 'Übernehmen', '驾驶这辆', 'Direksiyona geç', '乗り換える', 'Ambil alih', 'Prendre le volant', 'चलाएँ', 'قُد هذه'],
    'carselect.back': ['Назад', 'Back', 'Volver', 'Zurück', '返回', 'Geri', '戻る', 'Kembali', 'Retour', 'वापस', 'رجوع'],
    'carselect.ad': ['РЕКЛАМА', 'AD', 'ANUNCIO', 'WERBUNG', '广告', 'REKLAM', '広告', 'IKLAN', 'PUB', 'विज्ञापन', 'إعلان'],
    'carselect.bot': ['Полицейская машина: за рекламу', 'Police car: watch an ad to drive it', 'Coche de policía: mira un anuncio para conducirlo', 'Polizeiauto: schau Werbung, um es zu fahren', '警车：观看广告即可驾驶', 'Polis aracı: sürmek için reklam izle', 'パトカー：広告を見ると運転できます', 'Mobil polisi: tonton iklan untuk mengemudikannya', 'Voiture de police : regarde une pub pour la conduire', 'पुलिस कार: चलाने के लिए विज्ञापन देखें', 'سيارة شرطة: شاهد إعلانًا لقيادتها'],
    'carselect.keys': ['A / D — листать · Пробел — сесть · Esc — назад', 'A / D browse · Space take over · Esc back', 'A / D cambiar · Espacio conducir · Esc volver', 'A / D blättern · Leertaste übernehmen · Esc zurück', 'A / D 切换 · 空格 驾驶 · Esc 返回', 'A / D gezin · Boşluk direksiyona geç · Esc geri', 'A / D 切り替え · スペース 乗り換え · Esc 戻る', 'A / D telusuri · Spasi ambil alih · Esc kembali', 'A / D parcourir · Espace prendre le volant · Échap retour', 'A / D बदलें · स्पेस चलाएँ · Esc वापस', 'اضغط A أو D للتصفح و المسافة للقيادة و Esc للرجوع'],
    # The shown car's name: "carselect.car." + its name in lower case with "_" for spaces.
    'carselect.car.road_car': ['Седан', 'Road car', 'Turismo', 'Limousine', '轿车', 'Sedan', 'セダン', 'Sedan', 'Berline', 'सेडान', 'سيدان'],
    'carselect.car.hatchback': ['Хэтчбек', 'Hatchback', 'Compacto', 'Kompaktwagen', '掀背车', 'Hatchback', 'ハッチバック', 'Hatchback', 'Citadine', 'हैचबैक', 'هاتشباك'],
    'carselect.car.pickup_truck': ['Пикап', 'Pickup truck', 'Camioneta', 'Pick-up', '皮卡', 'Kamyonet', 'ピックアップトラック', 'Mobil bak', 'Pick-up', 'पिकअप ट्रक', 'شاحنة بيك أب'],
    'carselect.car.pickup': ['Рабочий пикап', 'Work pickup', 'Camioneta de trabajo', 'Arbeits-Pick-up', '工作皮卡', 'İş kamyoneti', '作業用ピックアップ', 'Mobil bak kerja', 'Pick-up utilitaire', 'काम का पिकअप', 'بيك أب للعمل'],
    'carselect.car.bike': ['Мотоцикл', 'Motorbike', 'Moto', 'Motorrad', '摩托车', 'Motosiklet', 'バイク', 'Motor', 'Moto', 'मोटरसाइकिल', 'دراجة نارية'],
    'carselect.car.police': ['Полиция', 'Police car', 'Coche de policía', 'Polizeiauto', '警车', 'Polis aracı', 'パトカー', 'Mobil polisi', 'Voiture de police', 'पुलिस कार', 'سيارة شرطة'],
}

ids = itertools.count(8601)
def nid(): return next(ids)

WHITE = [1, 1, 1, 1]
CARD = [0.07, 0.09, 0.12, 0.9]
BTN = [0.16, 0.21, 0.28, 1]
GO = [0.10, 0.55, 0.28, 1]
AD = [0.96, 0.62, 0.12, 1]
MUTED = [0.72, 0.78, 0.86, 1]

def text(value, size, label_id=None, id=None, bold=False, color=WHITE, align='MiddleCenter'):
    t = {'type': 'Text', 'text': value, 'fontSize': size, 'alignment': align, 'bold': bold,
         'color': color, 'raycastTarget': False}
    if id is not None: t['id'] = id
    return [t, {'type': 'TextLanguage', 'labelId': label_id} if label_id else {'type': 'DoNotTranslate'}]
def button(name, pos, size, caption, label_id, onclick, color=BTN, id=None, font=30, children=()):
    img = nid()
    comps = [rect(pos, size), {'type': 'Image', 'id': img, 'sprite': 'ctl_round', 'color': color},
             {'type': 'Button', 'targetGraphic': img, 'onClick': onclick}]
    return obj(name, comps, [obj('Label', [fill()] + text(caption, font, label_id, bold=True))] + list(children),
               id=id)

def screen():
    me, view, index_t, name_t, take, ad, bot = nid(), nid(), nid(), nid(), nid(), nid(), nid()
    call = lambda method: [{'target': me, 'method': method}]
    # Below the ad front's "no ad" notice, which would cover the buttons.
    card = obj('Card', [rect([0, -306], [940, 300], (0.5, 1), (0.5, 1)), {'type': 'Image', 'color': CARD}], [
        obj('Title', [rect([0, 120], [700, 44])] + text('Choose a car', 30, 'carselect.title', bold=True, color=MUTED)),
        button('Close', [436, 118], [56, 56], '×', None, call('OnClick_BackToOldCar'), font=38),
        # Triangles, not '<' and '>', which a right-to-left language would mirror.
        button('Previous', [-380, 40], [96, 96], '◀', None, call('PreviousCar'), font=40),
        obj('Name', [rect([0, 58], [600, 60])] + text('Road car', 44, id=name_t, bold=True)),
        obj('Index', [rect([0, 10], [300, 40])] + text('1/1', 28, id=index_t, color=MUTED)),
        button('Next', [380, 40], [96, 96], '▶', None, call('NextCar'), font=40),
        obj('Bot', [rect([0, -30], [760, 36])] +
            text('Police car: watch an ad to drive it', 24, 'carselect.bot', color=AD), id=bot, active=False),
        button('Back', [-170, -94], [280, 76], 'Back', 'carselect.back', call('OnClick_BackToOldCar')),
        button('Take over', [170, -94], [320, 76], 'Take over', 'carselect.take', call('OnClick_TakeControl'),
               GO, id=take, children=[
                   obj('Ad', [rect([150, 34], [96, 34], pivot=(1, 0.5)),
                              {'type': 'Image', 'sprite': 'ctl_round', 'color': AD, 'raycastTarget': False}],
                       [obj('Label', [fill()] + text('AD', 20, 'carselect.ad', bold=True, color=[0.1, 0.08, 0.04, 1]))],
                       id=ad, active=False)]),
        # The keyboard shortcuts and their hint, heard only while the screen is shown. On a
        # phone the Escape handler removes its object, and the hint goes with it.
        obj('Keys', [rect([0, -148], [900, 30])] +
            text('A / D browse · Space take over · Esc back', 20, 'carselect.keys', color=MUTED) +
            [{'type': 'AKeyPress', 'eventToPerform': call('PreviousCar')},
             {'type': 'DKeyPress', 'eventToPerform': call('NextCar')},
             {'type': 'SpaceKeyPress', 'eventToPerform': call('OnClick_TakeControl')},
             {'type': 'EscCloseContainer', 'additionalEventToPerform': call('OnClick_BackToOldCar')}]),
    ])
    # Left shown here: the screen hides it at creation (a view hidden before its own creation
    # step ran would hide itself again on its first show).
    # The faint full-screen veil takes the clicks meant for the level's own buttons (tuning,
    # repair, next car) while a car is being chosen.
    container = obj('Screen', [fill(), {'type': 'Image', 'color': [0, 0, 0, 0.12]},
                               {'type': 'UIView', 'id': view, 'showDuration': 0.15}],
                    [card])
    root = [{'type': 'Canvas', 'sortingOrder': 70, 'matchWidthOrHeight': 0.5},  # under the pause menu
            {'type': 'CarSelectScreen', 'id': me, '_carIndexT': index_t, '_carNameT': name_t,
             '_selectCarBtn': take, '_adLabel': ad, '_botCarLabel': bot, '_carSelectContainer': view}]
    return obj('Car select screen', root, [container])

def labels():
    write_labels(LABELS)

def place(objects):
    """Adds the screen to a level's object list once."""
    if not any(o.get('template') == TEMPLATE for o in objects):
        objects.append({'template': TEMPLATE, 'name': 'Car select screen'})
    return objects

def place_in_testdrive():
    import place_pause_menu
    path = ROOT + '/content/scenes/testdrive.json'
    original = open(path).read()
    scene = json.loads(original)
    place(scene['objects'])
    text_out = place_pause_menu.dump_like(original, scene)
    if text_out != original:
        open(path, 'w').write(text_out)

if __name__ == '__main__':
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    open(ROOT + '/content/templates/%s.json' % TEMPLATE, 'w').write(
        json.dumps(screen(), indent=1, ensure_ascii=False) + '\n')
    labels()
    place_in_testdrive()
