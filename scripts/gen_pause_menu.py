#!/usr/bin/env python3
"""Writes the pause and settings menu (content/templates/PauseMenu.json) and its labels, and
places it in every scene of the build list (scripts/place_pause_menu.py).

The menu is one canvas: a pause button on the HUD, and a hidden view with the level's buttons
on the left and the settings on the right. The settings entries are bound to the stored keys
"RenderScale", "ViolenceLevel", "Gravity" and "EnableSounds"; the steppers and toggles keep
"Quality", "Sensetivity", "Limit60FPS" and "LockCursor"."""
import itertools
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import place_pause_menu  # noqa: E402
from ui_tree import fill, obj, rect, write_labels  # noqa: E402

# settings.quality, settings.sound and settings.sensitivity are in the label file already.
LABELS = {
    'settings.title': ['Настройки', 'Settings', 'Ajustes', 'Einstellungen', '设置', 'Ayarlar', '設定', 'Pengaturan', 'Paramètres', 'सेटिंग्स', 'الإعدادات'],
    'settings.continue': ['Продолжить', 'Continue', 'Continuar', 'Weiter', '继续', 'Devam et', '続ける', 'Lanjutkan', 'Continuer', 'जारी रखें', 'متابعة'],
    'settings.restart': ['Заново', 'Restart', 'Reiniciar', 'Neustart', '重新开始', 'Yeniden başlat', 'やり直す', 'Mulai ulang', 'Recommencer', 'फिर से शुरू करें', 'إعادة البدء'],
    'settings.tuning': ['Тюнинг', 'Tuning', 'Tuning', 'Tuning', '改装', 'Modifiye', 'チューニング', 'Tuning', 'Tuning', 'ट्यूनिंग', 'تعديل'],
    'settings.main_menu': ['Главное меню', 'Main menu', 'Menú principal', 'Hauptmenü', '主菜单', 'Ana menü', 'メインメニュー', 'Menu utama', 'Menu principal', 'मुख्य मेनू', 'القائمة الرئيسية'],
    'settings.repair': ['Починить', 'Repair', 'Reparar', 'Reparieren', '修理', 'Tamir et', '修理する', 'Perbaiki', 'Réparer', 'मरम्मत करें', 'إصلاح'],
    'settings.select_car': ['Выбрать машину', 'Select car', 'Elegir coche', 'Auto wählen', '选择车辆', 'Araç seç', '車を選ぶ', 'Pilih mobil', 'Choisir la voiture', 'कार चुनें', 'اختيار السيارة'],
    'settings.render_scale': ['Масштаб рендера', 'Render scale', 'Escala de render', 'Renderskalierung', '渲染比例', 'Çizim ölçeği', '描画スケール', 'Skala render', 'Échelle de rendu', 'रेंडर स्केल', 'دقة العرض'],
    'settings.violence': ['Жестокость', 'Violence', 'Violencia', 'Gewalt', '暴力程度', 'Şiddet', '暴力表現', 'Kekerasan', 'Violence', 'हिंसा', 'العنف'],
    'settings.gravity': ['Гравитация', 'Gravity', 'Gravedad', 'Schwerkraft', '重力', 'Yerçekimi', '重力', 'Gravitasi', 'Gravité', 'गुरुत्वाकर्षण', 'الجاذبية'],
    'settings.volume': ['Громкость', 'Volume', 'Volumen', 'Lautstärke', '音量', 'Ses düzeyi', '音量', 'Volume', 'Volume', 'वॉल्यूम', 'مستوى الصوت'],
    'settings.fps60': ['60 FPS', '60 FPS', '60 FPS', '60 FPS', '60 帧', '60 FPS', '60 FPS', '60 FPS', '60 IPS', '60 FPS', '60 إطارًا'],
    'settings.lock_cursor': ['Захват курсора', 'Lock cursor', 'Bloquear cursor', 'Mauszeiger sperren', '锁定光标', 'İmleci kilitle', 'カーソルを固定', 'Kunci kursor', 'Verrouiller le curseur', 'कर्सर लॉक करें', 'قفل المؤشر'],
}

ids = itertools.count(7001)
def nid(): return next(ids)

WHITE = [1, 1, 1, 1]
CARD = [0.07, 0.09, 0.12, 0.94]
BTN = [0.16, 0.21, 0.28, 1]
GO = [0.10, 0.55, 0.28, 1]
TRACK = [0.22, 0.26, 0.32, 1]
ACCENT = [0.96, 0.62, 0.12, 1]

def text(value, size, align='MiddleCenter', label_id=None, id=None, bold=False):
    t = {'type': 'Text', 'text': value, 'fontSize': size, 'alignment': align, 'bold': bold,
         'color': WHITE, 'raycastTarget': False}
    if id is not None: t['id'] = id
    comps = [t, {'type': 'TextLanguage', 'labelId': label_id} if label_id else {'type': 'DoNotTranslate'}]
    return comps
def button(name, pos, size, caption, label_id, onclick, color=BTN, id=None, active=True, extra=None, font=30):
    img = nid()
    comps = [rect(pos, size), {'type': 'Image', 'id': img, 'sprite': 'ctl_round', 'color': color},
             {'type': 'Button', 'targetGraphic': img, 'onClick': onclick}]
    if extra: comps += extra
    return obj(name, comps, [obj('Label', [fill()] + text(caption, font, label_id=label_id, bold=True))],
               id=id, active=active)

def row(name, y, caption, label_id, control):
    return obj(name, [rect([210, y], [600, 64])],
               [obj('Caption', [rect([0, 0], [250, 64], (0, 0.5), (0, 0.5))] +
                    text(caption, 28, 'MiddleLeft', label_id)), control])

def slider(entry_key, lo, hi, whole, value, value_text, label_target=None, method=None):
    sid, fill_id, handle_id = nid(), nid(), nid()
    s = {'type': 'Slider', 'id': sid, 'minValue': lo, 'maxValue': hi, 'wholeNumbers': whole,
         'fillRect': fill_id, 'handleRect': handle_id, 'value': value}
    if method: s['onValueChanged'] = [{'target': label_target, 'method': method}]
    comps = [rect([265, 0], [230, 14], (0, 0.5), (0, 0.5)), {'type': 'Image', 'color': TRACK}, s]
    if entry_key == 'volume': comps.append({'type': 'VolumeSlider', 'slider': sid})
    children = [
        obj('Fill', [{'type': 'RectTransform', 'id': fill_id, 'anchorMin': [0, 0], 'anchorMax': [0.5, 1],
                      'sizeDelta': [0, 0]}, {'type': 'Image', 'color': ACCENT, 'raycastTarget': False}]),
        obj('Handle', [{'type': 'RectTransform', 'id': handle_id, 'anchorMin': [0.5, 0.5], 'anchorMax': [0.5, 0.5],
                        'sizeDelta': [26, 44]}, {'type': 'Image', 'sprite': 'ctl_round', 'color': WHITE}]),
    ]
    value_id = nid()
    control = obj('Slider', comps, children)
    value_label = obj('Value', [rect([510, 0], [90, 64], (0, 0.5), (0, 0.5))] +
                      text(value_text, 28, 'MiddleLeft', id=value_id, bold=True))
    return control, value_label, sid, value_id

def toggle(on, extra_components, toggle_id=None):
    check = nid()
    tid = toggle_id or nid()
    comps = [rect([265, 0], [52, 52], (0, 0.5), (0, 0.5)),
             {'type': 'Image', 'sprite': 'ctl_round', 'color': TRACK},
             {'type': 'Toggle', 'id': tid, 'graphic': check, 'isOn': on}] + extra_components
    return obj('Toggle', comps, [obj('Check', [rect([0, 0], [30, 30]),
                                              {'type': 'Image', 'id': check, 'sprite': 'ctl_round', 'color': ACCENT,
                                               'raycastTarget': False}])]), tid

def stepper(component, value_text):
    cid, value_id = nid(), nid()
    comp = dict(component, id=cid)
    comps = [rect([265, 0], [330, 64], (0, 0.5), (0, 0.5)), comp]
    children = [
        button('Decrease', [-120, 0], [64, 56], '−', None, [{'target': cid, 'method': 'OnClick_Decrease'}], font=34),
        obj('Value', [rect([0, 0], [120, 56])] + text(value_text, 30, id=value_id, bold=True)),
        button('Increase', [120, 0], [64, 56], '+', None, [{'target': cid, 'method': 'OnClick_Increase'}], font=34),
    ]
    return obj('Stepper', comps, children), cid, value_id

def pause_menu():
    menu, config, behaviour, view, pause_btn = nid(), nid(), nid(), nid(), nid()
    main_menu, restart, repair, select, tuning, tuning_btn, ad_label = (nid() for _ in range(7))
    cont = [{'target': menu, 'method': 'OnClick_Continue'}]
    # The level's buttons, stacked: those a scene does not offer leave no gap.
    column = [
        button('Continue', [0, 0], [380, 84], 'Continue', 'settings.continue', cont, GO),
        button('Restart', [0, 0], [380, 84], 'Restart', 'settings.restart',
               [{'target': menu, 'method': 'OnClick_RestartLevel'}], id=restart),
        # Tuning closes the menu first, so the screen saves the running time scale, not 0.
        button('Tuning', [0, 0], [380, 84], 'Tuning', 'settings.tuning',
               cont + [{'target': tuning_btn, 'method': 'OnClick_StartTuning'}], id=tuning,
               extra=[{'type': 'TuningBtn', 'id': tuning_btn}]),
        button('Repair', [0, 0], [380, 84], 'Repair', 'settings.repair',
               [{'target': menu, 'method': 'OnClick_RepairCar'}], id=repair, active=False),
        button('Select car', [0, 0], [380, 84], 'Select car', 'settings.select_car',
               [{'target': menu, 'method': 'OnClick_NextCar'}], id=select, active=False),
        button('Main menu', [0, 0], [380, 84], 'Main menu', 'settings.main_menu',
               [{'target': menu, 'method': 'OnClick_ToMainMenu'}], id=main_menu),
    ]
    buttons = [obj('Buttons', [rect([-330, 220], [380, 500], pivot=(0.5, 1)),
                               {'type': 'ListLayout', 'spacing': 22, 'fitHeight': False}], column)]
    rs_slider, rs_value, rs_id, rs_label = slider('render', 50, 100, True, 100, '100%')
    vl_slider, vl_value, vl_id, vl_label = slider('violence', 0, 3, True, 3, ': 3')
    # The root of 9.81 to float precision, so the default pull is the scenes' own -9.81.
    gr_slider, gr_value, gr_id, gr_label = slider('gravity', 1.5, 4, False, 3.132092, ': 9,8')
    vo_slider, vo_value, vo_id, _ = slider('volume', 0, 1, False, 0.4, '')
    vo_slider['components'][2]['onValueChanged'] = [{'target': vo_id + 100000, 'method': 'SetNewVolume'}]
    vo_slider['components'][3]['id'] = vo_id + 100000
    snd_toggle, snd_id = toggle(True, [])
    fps_toggle, _ = toggle(True, [{'type': 'SettingToggle', 'saveKey': 'Limit60FPS', 'value': True,
                                   'onChange': [{'target': config, 'method': 'LimitFPS'}]}])
    lock_id = nid()
    lock_toggle, _ = toggle(False, [{'type': 'CursorLockToggle', 'id': lock_id},
                                    {'type': 'SettingToggle', 'saveKey': 'LockCursor', 'value': False,
                                     'onChange': [{'target': lock_id, 'method': 'SwitchLockState'}]}])
    q_stepper, _, q_value = stepper({'type': 'QualityLevelChanger'}, '1')
    q_stepper['components'][1]['_qualityLevelT'] = q_value
    s_stepper, _, s_value = stepper({'type': 'SensetivityStepper'}, '4')
    s_stepper['components'][1]['_displayValueT'] = s_value

    ys = [250, 180, 110, 40, -30, -100, -170, -240, -310]
    rows = [
        row('Render scale', ys[0], 'Render scale', 'settings.render_scale', rs_slider),
        row('Violence', ys[1], 'Violence', 'settings.violence', vl_slider),
        row('Gravity', ys[2], 'Gravity', 'settings.gravity', gr_slider),
        row('Volume', ys[3], 'Volume', 'settings.volume', vo_slider),
        row('Sound', ys[4], 'Sound', 'settings.sound', snd_toggle),
        row('Quality', ys[5], 'Quality', 'settings.quality', q_stepper),
        row('Sensitivity', ys[6], 'Sensitivity', 'settings.sensitivity', s_stepper),
        row('60 FPS', ys[7], '60 FPS', 'settings.fps60', fps_toggle),
        row('Lock cursor', ys[8], 'Lock cursor', 'settings.lock_cursor', lock_toggle),
    ]
    # The cursor is a desktop thing: phones hide the row.
    rows[-1]['components'].append({'type': 'HideOnPlatform', 'AvailableOnAndroid': False,
                                   'AvailableOnIOS': False})
    # The "AD" mark of a repair paid by an ad.
    ad_badge = obj('AD', [rect([150, 30], [64, 34]), {'type': 'Image', 'sprite': 'ctl_round', 'color': ACCENT}]
                   + text('AD', 22, bold=True), id=ad_label, active=False)
    for b in column:
        if b['name'] == 'Repair': b['children'].append(ad_badge)
    for r, value in ((rows[0], rs_value), (rows[1], vl_value), (rows[2], gr_value)):
        r['children'].append(value)
    card = obj('Card', [rect([0, 0], [1240, 800]), {'type': 'Image', 'color': CARD}],
               [obj('Title', [rect([0, 346], [800, 72])] + text('Settings', 46, label_id='settings.title', bold=True)),
                obj('Rule', [rect([0, 304], [1160, 3]), {'type': 'Image', 'color': [1, 1, 1, 0.12], 'raycastTarget': False}])]
               + buttons + rows)
    settings_view = obj('Settings', [fill(), {'type': 'Image', 'color': [0, 0, 0, 0.5]},
                                     {'type': 'UIView', 'id': view, 'startShown': False, 'showDuration': 0.15}],
                        [card])
    # Left of the time scale's caption and buttons, clear of the level timers below them.
    hud_button = obj('PauseButton', [rect([-248, -14], [64, 56], (1, 1), (1, 1)),
                                     {'type': 'Image', 'id': pause_btn + 100000, 'sprite': 'ctl_round', 'color': [0.12, 0.16, 0.22, 0.8]},
                                     {'type': 'PauseBtn', 'id': pause_btn, 'levelsOnly': True},
                                     {'type': 'Button', 'targetGraphic': pause_btn + 100000,
                                      'onClick': [{'target': pause_btn, 'method': 'OnClick_Pause'}]}],
                     [obj('Label', [fill()] + text('II', 30, bold=True))])
    root_components = [
        {'type': 'Canvas', 'sortingOrder': 80, 'matchWidthOrHeight': 0.5},  # over the hints and key panel
        {'type': 'SettingsMenu', 'id': menu, '_settingsContriner': view, '_backToMainMenu': main_menu,
         '_restartLevel': restart, '_rpairCar': repair, '_selectCar': select, '_tuning': tuning,
         '_repairCarAdLabel': ad_label},
        {'type': 'SettingsConfigBehaviour', 'id': behaviour, '_renderScaleLabel': rs_label,
         '_violenceLevelLabel': vl_label, '_gravityLabel': gr_label},
        {'type': 'SettingsConfig', 'id': config,
         '_renderScale': {'name': 'RenderScale', 'slider': rs_id, 'value': 100,
                          'onChange': [{'target': behaviour, 'method': 'ChangeRenderScale'}]},
         '_violenceLevel': {'name': 'ViolenceLevel', 'slider': vl_id, 'value': 3,
                            'onChange': [{'target': behaviour, 'method': 'ChangeViolenceLevel'}]},
         '_gravity': {'name': 'Gravity', 'slider': gr_id, 'value': 3.132092,
                      'onChange': [{'target': behaviour, 'method': 'ChangeGravity'}]},
         '_sounds': {'name': 'EnableSounds', 'toggle': snd_id, 'value': True,
                     'onChange': [{'target': behaviour, 'method': 'SetSoundsEnable'}]}},
        {'type': 'StartQualitySetter'},
    ]
    return obj('PauseMenu', root_components, [hud_button, settings_view])

def labels():
    write_labels(LABELS)

if __name__ == '__main__':
    tpl = pause_menu()
    open(ROOT + '/content/templates/PauseMenu.json', 'w').write(json.dumps(tpl, indent=1, ensure_ascii=False) + '\n')
    labels()
    place_pause_menu.place_all()
