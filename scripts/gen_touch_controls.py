"""Touch and desktop control panels of the player templates, their sprites and label texts.

Run from the repository root: python3 scripts/gen_touch_controls.py
Rewrites the "TouchControls" child of content/templates/PlayerController_ForMobile.json, the
"KeysPanel" child of content/templates/PlayerController.json, the ctl_* sprites in
content/textures and the controls.* entries of content/assets/LabelTexts.json.
Layout in canvas units (reference 1920 x 1080; at 2340 x 1080 one unit is 1.104 px)."""
import json, math, os, struct, sys, zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_tree import fill, obj  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else '.'

# ---------------------------------------------------------------- sprites
def png(path, w, h, fn):
    raw = b''
    for y in range(h):
        raw += b'\x00'
        for x in range(w):
            a = fn((x + 0.5) / w * 2 - 1, 1 - (y + 0.5) / h * 2)
            a = max(0, min(1, a))
            raw += bytes([255, 255, 255, int(a * 255 + 0.5)])
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

N = 128
px = 2.0 / N
def rounded_sdf(x, y, r=0.32):
    qx, qy = abs(x) - (1 - r), abs(y) - (1 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r  # < 0 inside
def round_fill(x, y):
    # A fill with a more opaque rim, so one image gives the button its edge.
    d = rounded_sdf(x, y)
    inside = 0.5 - d / px
    rim = 1.0 if d > -0.05 else 0.72
    return min(inside, 1.0) * rim
def arrow(x, y):  # pointing right
    # triangle (0.55, 0), (-0.35, 0.55), (-0.35, -0.55)
    e1 = (x + 0.35) / px
    e2 = (0.55 * (0.55 - x) - 0.9 * abs(y)) / math.hypot(0.55, 0.9) / px
    return min(e1, e2) + 0.5
def wheel(x, y):
    r = math.hypot(x, y)
    return max(min((0.98 - r) / px, (r - 0.78) / px), (0.22 - r) / px) + 0.5

def cycle(x, y):
    """A ring open at the top right, its arrowhead at the top pointing clockwise."""
    r = math.hypot(x, y)
    ring = min((0.72 - r) / px, (r - 0.50) / px)
    th = math.degrees(math.atan2(y, x)) % 360
    if 25 < th < 90: ring = -1e9
    tri = min(x / px, ((0.34 - x) * 0.8 - abs(y - 0.61)) / px / 1.3)
    return max(ring, tri) + 0.5

def sprites():
    out = ROOT + '/content/textures/'
    png(out + 'ctl_round.png', N, N, round_fill)
    png(out + 'ctl_arrow.png', 96, 96, arrow)
    png(out + 'ctl_arrow_left.png', 96, 96, lambda x, y: arrow(-x, y))
    png(out + 'ctl_wheel.png', 256, 256, wheel)
    png(out + 'ctl_cycle.png', 96, 96, cycle)

# ---------------------------------------------------------------- labels
LANGS = ['RU', 'ENG', 'ES', 'DE', 'CN', 'TR', 'JP', 'ID', 'FR', 'HI', 'AR']
LABELS = {
    'controls.boost': ['Ускорение', 'Boost', 'Turbo', 'Turbo', '加速', 'Nitro', 'ブースト', 'Nitro', 'Turbo', 'बूस्ट', 'تعزيز'],
    'controls.brake': ['Тормоз', 'Brake', 'Freno', 'Bremse', '刹车', 'Fren', 'ブレーキ', 'Rem', 'Frein', 'ब्रेक', 'فرامل'],
    'controls.camera': ['Камера', 'Camera', 'Cámara', 'Kamera', '视角', 'Kamera', 'カメラ', 'Kamera', 'Caméra', 'कैमरा', 'الكاميرا'],
    'controls.gas': ['Газ', 'Gas', 'Acelerar', 'Gas', '油门', 'Gaz', 'アクセル', 'Tancap gas', 'Accélérer', 'गैस', 'تسارع'],
    'controls.handbrake': ['Ручник', 'Hand brake', 'Freno de mano', 'Handbremse', '手刹', 'El freni', 'サイド', 'Rem tangan', 'Frein à main', 'हैंडब्रेक', 'فرامل اليد'],
    'controls.hazard': ['Аварийка', 'Hazards', 'Emergencia', 'Warnlicht', '双闪', 'Dörtlü', 'ハザード', 'Lampu darurat', 'Détresse', 'हैज़र्ड', 'الطوارئ'],
    'controls.keys_footer': ['Tab — показать, Esc — закрыть', 'Tab shows, Esc closes', 'Tab muestra, Esc cierra', 'Tab zeigt, Esc schließt', 'Tab 显示，Esc 关闭', 'Tab gösterir, Esc kapatır', 'Tabで表示、Escで閉じる', 'Tab menampilkan, Esc menutup', 'Tab affiche, Échap ferme', 'Tab दिखाता है, Esc बंद करता है', 'اضغط Tab للعرض و Esc للإغلاق'],
    'controls.keys_title': ['Управление', 'Controls', 'Controles', 'Steuerung', '操作', 'Kontroller', '操作方法', 'Kontrol', 'Commandes', 'नियंत्रण', 'التحكم'],
    'controls.lights': ['Фары', 'Lights', 'Luces', 'Licht', '车灯', 'Farlar', 'ライト', 'Lampu', 'Phares', 'लाइट', 'الأضواء'],
    'controls.menu': ['Меню', 'Menu', 'Menú', 'Menü', '菜单', 'Menü', 'メニュー', 'Menu', 'Menu', 'मेनू', 'القائمة'],
    'controls.next_car': ['Другая машина', 'Next car', 'Otro coche', 'Nächstes Auto', '换车', 'Sonraki araç', '次の車', 'Mobil lain', 'Voiture suivante', 'अगली कार', 'سيارة تالية'],
    'controls.repair': ['Починить', 'Repair', 'Reparar', 'Reparieren', '修理', 'Onar', '修理', 'Perbaiki', 'Réparer', 'मरम्मत', 'إصلاح'],
    'controls.reset': ['Поставить', 'Reset', 'Enderezar', 'Aufrichten', '复位', 'Düzelt', 'リセット', 'Tegakkan', 'Redresser', 'रीसेट', 'تعديل'],
    'controls.signal_left': ['Левый поворот', 'Left signal', 'Intermitente izq.', 'Blinker links', '左转灯', 'Sol sinyal', '左ウインカー', 'Sein kiri', 'Clignotant gauche', 'बायाँ संकेत', 'إشارة يسار'],
    'controls.signal_right': ['Правый поворот', 'Right signal', 'Intermitente der.', 'Blinker rechts', '右转灯', 'Sağ sinyal', '右ウインカー', 'Sein kanan', 'Clignotant droit', 'दायाँ संकेत', 'إشارة يمين'],
    'controls.steer': ['Руль', 'Steer', 'Girar', 'Lenken', '转向', 'Direksiyon', 'ハンドル', 'Setir', 'Diriger', 'स्टीयर', 'التوجيه'],
}

def labels():
    path = ROOT + '/content/assets/LabelTexts.json'
    d = json.load(open(path))
    entries = {k: v for k, v in d['labels'].items() if not k.startswith('controls.')}
    for k, texts in LABELS.items():
        assert len(texts) == len(LANGS), k
        entries[k] = dict(zip(LANGS, texts))
    d['labels'] = dict(sorted(entries.items()))
    open(path, 'w').write(json.dumps(d, indent=1, ensure_ascii=False) + '\n')

# ---------------------------------------------------------------- UI tree helpers
ids = iter(range(5000, 9000))
def nid(): return next(ids)

def rect(anchor, pivot, pos, size, anchor_max=None):
    return {'type': 'RectTransform', 'anchorMin': anchor, 'anchorMax': anchor_max or anchor,
            'pivot': pivot, 'anchoredPosition': pos, 'sizeDelta': size}
def label(text, label_id, size, align='MiddleCenter', translate=True, id=None, rect_c=None):
    comps = [rect_c or fill(), {'type': 'Text', 'text': text, 'fontSize': size, 'alignment': align, 'bold': True,
                                'color': [1, 1, 1, 1], 'raycastTarget': False, 'wrap': True, 'bestFit': True,
                                'bestFitMinSize': 29}]
    if id is not None: comps[1]['id'] = id
    comps.append({'type': 'TextLanguage', 'labelId': label_id} if translate else {'type': 'DoNotTranslate'})
    return obj('Label', comps)

def button(name, r, color, kind='ButtonCustom', text=None, label_id=None, icon=None, icon_rot=0,
           id=None, onclick=None, font=34, extra=None):
    bid = nid()
    comp = {'type': kind}
    if id is not None: comp['id'] = id
    if kind in ('ButtonCustom', 'Button'):
        comp['targetGraphic'] = bid
        comp['colors'] = {'normalColor': [1, 1, 1, 1], 'highlightedColor': [1, 1, 1, 1],
                          'pressedColor': [1.6, 1.6, 1.6, 1], 'fadeDuration': 0.05}
        if onclick: comp['onClick'] = onclick
    children = []
    if icon:
        children.append(obj('Icon', [rect([0.5, 0.5], [0.5, 0.5], [0, 8 if text else 0], [64, 64]),
                                     {'type': 'Image', 'sprite': icon, 'color': [1, 1, 1, 0.95], 'raycastTarget': False}],
                            ))
        if icon_rot: children[-1]['transform'] = {'rotation': [0, 0, icon_rot]}
    if text:
        lr = rect([0, 0], [0, 0], [8, 6], [0, 0], anchor_max=[1, 1]) if not icon else \
            rect([0, 0], [0.5, 0], [0, 6], [-12, 44], anchor_max=[1, 0])
        if not icon:
            lr = {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [-16, -12]}
        children.append(label(text, label_id, font, rect_c=lr))
    comps = [r, {'type': 'Image', 'id': bid, 'sprite': 'ctl_round', 'color': color}, comp]
    if extra: comps.extend(extra)
    return obj(name, comps, children)

GAS = [0.10, 0.55, 0.28, 0.95]
BRAKE = [0.62, 0.14, 0.14, 0.95]
HAND = [0.72, 0.48, 0.08, 0.95]
BOOST = [0.12, 0.38, 0.75, 0.95]
DARK = [0.08, 0.10, 0.13, 0.92]

BR = [1, 0]  # bottom-right anchor and pivot
BL = [0, 0]

def pedals(prefix):
    """Right thumb, around the driving panel in the corner: gas and brake above the gauge,
    handbrake and boost above the car diagram at the gauge's left."""
    ids_ = {k: nid() for k in ('gas', 'brake', 'hand', 'boost')}
    objs = [
        button('Gas', rect(BR, BR, [-36, 415], [185, 250]), GAS, text='Gas', label_id='controls.gas', id=ids_['gas'], font=40),
        button('Brake', rect(BR, BR, [-236, 415], [160, 190]), BRAKE, text='Brake', label_id='controls.brake', id=ids_['brake'], font=36),
        button('HandBrake', rect(BR, BR, [-410, 235], [140, 140]), HAND, text='Handbrake', label_id='controls.handbrake', id=ids_['hand'], font=30),
        button('Boost', rect(BR, BR, [-410, 388], [140, 130]), BOOST, text='Boost', label_id='controls.boost', id=ids_['boost'], font=30),
    ]
    return ids_, objs

def batched(children):
    """Lifts the icons and labels out of the buttons into overlays placed like them, after
    all the buttons: the draw list merges neighbours that share a texture, so the buttons,
    the icons and the labels each draw in a few calls instead of three per button."""
    buttons, icons, labels = [], [], []
    for c in children:
        kids = c.get('children', [])
        lifted = [k for k in kids if k['name'] in ('Icon', 'Label')]
        if not lifted or not c['components'] or c['components'][0]['type'] != 'RectTransform':
            buttons.append(c)
            continue
        c = dict(c)
        c['children'] = [k for k in kids if k not in lifted]
        if not c['children']: del c['children']
        buttons.append(c)
        for k in lifted:
            wrapper = obj(c['name'] + k['name'], [dict(c['components'][0])], [k])
            (icons if k['name'] == 'Icon' else labels).append(wrapper)
    icons.sort(key=lambda w: w['children'][0]['components'][1]['sprite'])
    return buttons + icons + labels

def tag(ru, eng, cn): return {'type': 'NameTag', 'NameRU': ru, 'NameENG': eng, 'NameCN': cn}

def scheme_buttons(sid):
    p, objs = pedals('b')
    left, right = nid(), nid()
    objs += [
        button('Left', rect(BL, BL, [40, 40], [200, 200]), DARK, icon='ctl_arrow_left', id=left),
        button('Right', rect(BL, BL, [260, 40], [200, 200]), DARK, icon='ctl_arrow', id=right),
    ]
    objs[-2]['children'][0]['components'][0]['sizeDelta'] = [96, 96]
    objs[-1]['children'][0]['components'][0]['sizeDelta'] = [96, 96]
    return obj('Buttons', [fill(), {'type': 'ButtonControls', 'id': sid, 'AccelerationBtn': p['gas'],
                                    'BrakeReverseBtn': p['brake'], 'LeftSteerBtn': left, 'RightSteerBtn': right,
                                    'HandBrakeBtn': p['hand'], 'BoostBtn': p['boost']},
                           tag('Кнопки', 'Buttons', '按键')], batched(objs), active=True)

def scheme_wheel(sid):
    p, objs = pedals('w')
    wid = nid()
    marks, angles, radii, mark_objs = [], [], [], []
    def mark(angle, radius, size, color):
        mid = nid()
        marks.append(mid); angles.append(angle); radii.append(radius)
        mark_objs.append(obj('Mark', [dict(rect([0.5, 0.5], [0.5, 0.5], [0, 0], [size, size]), id=mid),
                                      {'type': 'Image', 'sprite': 'hud_disc', 'color': color, 'raycastTarget': False}]))
    for angle in (180, 0, 270):  # left, right and bottom spokes
        for radius in range(36, 146, 8):
            mark(angle, radius, 30, [0.92, 0.94, 0.97, 0.85])
    mark(90, 158, 26, [1.0, 0.6, 0.15, 1.0])  # the top of the rim
    objs.append(obj('SteerWheel', [rect(BL, [0.5, 0.5], [220, 220], [360, 360]),
                                   {'type': 'Image', 'sprite': 'ctl_wheel', 'color': [0.92, 0.94, 0.97, 0.85]},
                                   {'type': 'SteerWheelUI', 'id': wid},
                                   {'type': 'SteerWheelSpokes', 'Wheel': wid, 'Marks': marks, 'Angles': angles,
                                    'Radii': radii}], mark_objs))
    return obj('Wheel', [fill(), {'type': 'SteerWheelControls', 'id': sid, 'SteerWheelUI': wid,
                                  'AccelerationBtn': p['gas'], 'BrakeReverseBtn': p['brake'],
                                  'HandBrakeBtn': p['hand'], 'BoostBtn': p['boost']},
                         tag('Руль', 'Wheel', '方向盘')], batched(objs), active=False)

def scheme_tilt(sid):
    p, objs = pedals('t')
    return obj('Tilt', [fill(), {'type': 'AccelerometerControls', 'id': sid, 'AccelerationBtn': p['gas'],
                                 'BrakeReverseBtn': p['brake'], 'HandBrakeBtn': p['hand'], 'BoostBtn': p['boost']},
                        tag('Наклон', 'Tilt', '重力感应')], batched(objs), active=False)

HITCH_BTN, HITCH_IMG = 9101, 9102  # fixed ids, apart from the counted ones above

def hitch_button():
    """The hitch button, right of centre; ConnectTrailerBtn shows it while a trailer is in reach."""
    comps = [rect([1, 0.5], [1, 0.5], [-40, 160], [170, 130]),
             {'type': 'Image', 'id': HITCH_IMG, 'sprite': 'ctl_round', 'color': DARK},
             {'type': 'ButtonCustom', 'targetGraphic': HITCH_IMG,
              'colors': {'normalColor': [1, 1, 1, 1], 'highlightedColor': [1, 1, 1, 1],
                         'pressedColor': [1.6, 1.6, 1.6, 1], 'fadeDuration': 0.05}}]
    lr = {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [-16, -12]}
    return obj('Hitch', comps, [label('Hitch', 'trailer.hitch', 30, rect_c=lr)], id=HITCH_BTN)

def touch_controls():
    s = [nid(), nid(), nid()]
    cycle_id, name_id = nid(), nid()
    act = {k: nid() for k in ('lights', 'left', 'hazard', 'right', 'view', 'reset', 'repair', 'next')}
    open_id, close_id, fps_text = nid(), nid(), nid()
    TOP = [0.5, 1]
    items = [('Lights', 'lights', 'Lights', 'controls.lights', None, 0),
             ('LeftSignal', 'left', None, None, 'ctl_arrow_left', 0),
             ('Hazards', 'hazard', 'Hazards', 'controls.hazard', None, 0),
             ('RightSignal', 'right', None, None, 'ctl_arrow', 0),
             ('Camera', 'view', 'Camera', 'controls.camera', None, 0),
             ('Reset', 'reset', 'Reset', 'controls.reset', None, 0),
             ('Repair', 'repair', 'Repair', 'controls.repair', None, 0),
             ('NextCar', 'next', 'Next car', 'controls.next_car', None, 0)]
    # Two rows of wide buttons, so the longer translations fit their words.
    W, H, GAP = 200, 130, 12
    def place(i):
        r, c = divmod(i, 5)
        count = 5 if r == 0 else n - 5
        x = (c - (count - 1) / 2) * (W + GAP)
        y = (H + GAP) / 2 if r == 0 else -(H + GAP) / 2
        return rect([0.5, 0.5], [0.5, 0.5], [x, y], [W, H])
    row = []
    n = len(items) + 1
    for i, (name, key, text, lid, icon, rot) in enumerate(items):
        b = button(name, place(i), DARK, kind='Button',
                   text=text, label_id=lid, icon=icon, icon_rot=rot, id=act[key], font=30)
        if icon:
            b['children'][0]['components'][0]['sizeDelta'] = [70, 70]
        row.append(b)
    fps = button('MaxFps', place(len(items)), DARK,
                 kind='TargetFrameSwitch', text='Max FPS: 60', label_id=None, font=30)
    fps['components'][2]['CurrentFpsText'] = fps_text
    lbl = fps['children'][-1]['components']
    lbl[1]['id'] = fps_text
    lbl[2] = {'type': 'DoNotTranslate'}
    row.append(fps)
    width = 5 * (W + GAP) + 2 * GAP
    height = 2 * (H + GAP) + 2 * GAP
    tab = lambda name, bid, text, lid, active: dict(button(
        name, rect([0.5, 0], [0.5, 1], [0, 0], [240, 130]), DARK, kind='Button', text=text, label_id=lid,
        id=bid, font=34), **({} if active else {'active': False}))
    panel = obj('ButtonsPanel', [rect(TOP, TOP, [0, height], [width, height]),
                                 {'type': 'Image', 'color': [0.05, 0.06, 0.08, 0.55]},
                                 {'type': 'MobileButtonsPanel', 'CloseY': height, 'OpenY': 0, 'OpenCloseSpeed': 1000,
                                  'OpenButton': open_id, 'CloseButton': close_id}],
                batched(row) + [tab('Open', open_id, 'Menu', 'controls.menu', True),
                       tab('Close', close_id, 'Close', 'common.close', False)])
    top_left = [
        button('NextScheme', rect([0, 1], [0, 1], [30, -30], [140, 140]), DARK, kind='Button', icon='ctl_cycle',
               id=cycle_id),
        obj('SchemeName', id=name_id, components=[rect([0, 1], [0, 1], [30, -178], [300, 56]),
                           {'type': 'Text', 'text': 'Buttons', 'fontSize': 40, 'bold': True,
                            'alignment': 'MiddleLeft', 'color': [1, 1, 1, 1], 'raycastTarget': False,
                            'bestFit': True, 'bestFitMinSize': 29},
                           {'type': 'DoNotTranslate'}]),
    ]
    top_left[0]['children'][0]['components'][0]['sizeDelta'] = [96, 96]
    schemes = obj('Schemes', [fill()], [scheme_buttons(s[0]), scheme_wheel(s[1]), scheme_tilt(s[2])])
    ui = {'type': 'MobileUI', 'UserInput': 2, 'PlayerController': 3, 'CurrentControlText': name_id,
          'AllControls': s, 'SelectNextControl': cycle_id,
          'SwitchLightsBtn': act['lights'], 'SwitchLeftTurnSignalBtn': act['left'],
          'SwitchAlarmBtn': act['hazard'], 'SwitchRightTurnSignalBtn': act['right'],
          'ChangeViewBtn': act['view'], 'ResetCarBtn': act['reset'], 'RestoreCarBtn': act['repair'],
          'SetNextCarBtn': act['next']}
    return obj('TouchControls', [{'type': 'Canvas', 'sortingOrder': 6, 'matchWidthOrHeight': 0.5}, ui,
                                 {'type': 'ConnectTrailerBtn', '_connectBtn': HITCH_BTN}],
               [schemes] + top_left + [panel, hitch_button()])

KEYS = [('W / Up', 'controls.gas', 'Gas'), ('S / Down', 'controls.brake', 'Brake'),
        ('A D / Left Right', 'controls.steer', 'Steer'), ('Space', 'controls.handbrake', 'Handbrake'),
        ('Left Alt', 'controls.boost', 'Boost'), ('C', 'controls.camera', 'Camera'),
        ('L', 'controls.lights', 'Lights'), ('Q', 'controls.signal_left', 'Left signal'),
        ('E', 'controls.signal_right', 'Right signal'),
        ('X', 'controls.hazard', 'Hazards'), ('R', 'controls.reset', 'Reset'),
        ('F2', 'controls.repair', 'Repair'), ('N', 'controls.next_car', 'Next car')]

def keys_panel():
    view = nid()
    rows = []
    for i, (key, lid, text) in enumerate(KEYS):
        y = -110 - i * 52
        rows.append(obj('Key' + str(i), [rect([0, 1], [0, 1], [40, y], [300, 48]),
                                         {'type': 'Text', 'text': key, 'fontSize': 32, 'bold': True,
                                          'alignment': 'MiddleLeft', 'color': [1, 0.85, 0.35, 1], 'raycastTarget': False},
                                         {'type': 'DoNotTranslate'}]))
        rows.append(obj('Action' + str(i), [rect([0, 1], [0, 1], [360, y], [400, 48]),
                                            {'type': 'Text', 'text': text, 'fontSize': 32,
                                             'alignment': 'MiddleLeft', 'color': [1, 1, 1, 1], 'raycastTarget': False},
                                            {'type': 'TextLanguage', 'labelId': lid}]))
    title = obj('Title', [rect([0, 1], [0, 1], [40, -30], [720, 64]),
                          {'type': 'Text', 'text': 'Controls', 'fontSize': 44, 'bold': True, 'alignment': 'MiddleLeft',
                           'color': [1, 1, 1, 1], 'raycastTarget': False},
                          {'type': 'TextLanguage', 'labelId': 'controls.keys_title'}])
    footer = obj('Footer', [rect([0, 0], [0, 0], [40, 24], [720, 48]),
                            {'type': 'Text', 'text': 'Tab shows, Esc closes', 'fontSize': 32, 'alignment': 'MiddleLeft',
                             'color': [0.8, 0.84, 0.9, 1], 'raycastTarget': False},
                            {'type': 'TextLanguage', 'labelId': 'controls.keys_footer'}])
    panel = obj('Panel', [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [800, 110 + len(KEYS) * 52 + 90]),
                          {'type': 'Image', 'sprite': 'ctl_round', 'color': [0.05, 0.06, 0.08, 0.88]},
                          {'type': 'UIView', 'id': view, 'startShown': False}],
                [title] + rows + [footer, obj('Closer', [fill(), {'type': 'EscCloseContainer'}])])
    return obj('KeysPanel', [{'type': 'Canvas', 'sortingOrder': 60, 'matchWidthOrHeight': 0.5},
                             {'type': 'TabKeyListener', 'eventToPerform': [{'target': view, 'method': 'Show', 'arg': True}]}],
               [panel])

def put_child(path, child, report=True):
    d = json.load(open(path))
    d['children'] = [c for c in d['children'] if c.get('name') != child['name']] + [child]
    comps = [c for c in d['components'] if c['type'] != 'ControlsRunReport']
    if report: comps.append({'type': 'ControlsRunReport'})
    d['components'] = comps
    open(path, 'w').write(json.dumps(d, indent=2, ensure_ascii=False) + '\n')

def timelines():
    """Touch timelines of the test drive at 2340 x 1080 (run with --size 2340x1080)."""
    k = (2340 / 1920) ** 0.5  # pixels per canvas unit
    gas = [round(2340 - (36 + 92.5) * k, 1), round((415 + 125) * k, 1)]
    right = [round((260 + 100) * k, 1), round((40 + 100) * k, 1)]
    wc = [220 * k, 220 * k]
    cyc = 'PlayerController_Car/TouchControls/NextScheme'
    def write(name, events):
        events = sorted(events, key=lambda e: e['t'])
        open(ROOT + '/content/timelines/' + name, 'w').write(json.dumps(events, indent=1) + '\n')
    def gas_held(t0, t1):
        return [{'t': t0, 'touch': 0, 'phase': 'began', 'pos': gas}, {'t': t1, 'touch': 0, 'phase': 'ended', 'pos': gas}]
    write('touch_buttons.json', gas_held(1.0, 7.0) + [
        {'t': 4.0, 'touch': 1, 'phase': 'began', 'pos': right},
        {'t': 5.0, 'touch': 1, 'phase': 'ended', 'pos': right}])
    write('touch_tilt.json', gas_held(1.0, 7.0) + [
        {'t': 0.0, 'accel': [0, 0, -1]}, {'t': 0.3, 'click': cyc}, {'t': 0.6, 'click': cyc},
        {'t': 4.0, 'accel': [0.5, 0, -0.87]}, {'t': 5.0, 'accel': [0, 0, -1]}])
    turn = [{'t': 0.3, 'click': cyc}]
    for i in range(0, 7):  # a clockwise quarter turn, 150 px from the centre
        a = -math.radians(15 * i)
        turn.append({'t': round(4.0 + 0.05 * i, 2), 'touch': 1, 'phase': 'began' if i == 0 else 'moved',
                     'pos': [round(wc[0] + 150 * math.cos(a), 1), round(wc[1] + 150 * math.sin(a), 1)]})
    turn.append({'t': 5.0, 'touch': 1, 'phase': 'ended', 'pos': turn[-1]['pos']})
    write('touch_wheel.json', gas_held(1.0, 7.0) + turn)
    write('touch_cycle.json', [{'t': 0.5, 'click': cyc}, {'t': 1.0, 'click': cyc}, {'t': 1.5, 'click': cyc}])

sprites()
labels()
timelines()
put_child(ROOT + '/content/templates/PlayerController_ForMobile.json', touch_controls())
put_child(ROOT + '/content/templates/PlayerController.json', keys_panel())
