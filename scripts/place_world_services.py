#!/usr/bin/env python3
"""Writes the world's service templates (WorldServices: both sound managers, the effects and
resource managers and the switch to the free camera; FreeCamRig: the flying camera with its
listener, move stick, interaction crosshair and gun) and puts WorldServices in every level of
the build list. Safe to run again; level generators call place() on the scenes they write."""
import json
import os

import place_pause_menu

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = ROOT + '/content/templates/'
NOT_LEVELS = {'menu'}


def rect(anchor, pos, size, pivot=None):
    r = {'type': 'RectTransform', 'anchorMin': anchor, 'anchorMax': anchor,
         'anchoredPosition': pos, 'sizeDelta': size}
    if pivot:
        r['pivot'] = pivot
    return r


def break_sound(name, clip, volume):
    return {'name': name, 'components': [
        {'type': 'AudioSource', 'id': 2, 'clip': clip, 'playOnAwake': False,
         'spatialBlend': 1.0, 'minDistance': 3, 'maxDistance': 80, 'volume': volume},
        {'type': 'SoundFX', 'AS': 2}]}


def burst(name, color, count, speed, size, gravity, material):
    return {'name': name, 'components': [{
        'type': 'ParticleSystem',
        'main': {'duration': 0.5, 'loop': False, 'playOnAwake': True, 'startLifetime': 1.2,
                 'startSpeed': speed, 'startSize': size, 'startColor': color,
                 'gravityModifier': gravity, 'maxParticles': count * 2,
                 'simulationSpace': 'World'},
        'emission': {'enabled': True, 'rateOverTime': count * 2.0},
        'shape': {'enabled': True, 'shapeType': 'Sphere', 'radius': 0.3},
        'material': material,
        'colorOverLifetime': {'enabled': True, 'endColor': color[:3] + [0.0]}}]}


def splatter():
    # Emitted on a hit only: nothing plays by itself.
    return {'name': 'FxSplatter', 'components': [{
        'type': 'ParticleSystem',
        'main': {'duration': 1.0, 'loop': False, 'playOnAwake': False, 'startLifetime': 0.8,
                 'startSpeed': 3.0, 'startSize': 0.06, 'startColor': [0.55, 0.05, 0.05, 1.0],
                 'gravityModifier': 1.0, 'maxParticles': 400, 'simulationSpace': 'World'},
        'emission': {'enabled': False, 'rateOverTime': 0.0},
        'shape': {'enabled': True, 'shapeType': 'Sphere', 'radius': 0.1},
        'material': 'fx_smoke'}]}


def bullet():
    return {'name': 'WorldBullet', 'layer': 'Prop', 'components': [
        {'type': 'Rigidbody', 'mass': 20, 'useGravity': True},
        {'type': 'SphereCollider', 'radius': 0.15},
        {'type': 'MeshFilter', 'mesh': {'builder': 'sphere', 'radius': 0.15}},
        {'type': 'MeshRenderer', 'materials': ['yard_barrel']},
        {'type': 'Bullet', '_destroyTime': 15}]}


def world_services():
    return {'name': 'WorldServices', 'components': [
        {'type': 'SoundManager', 'glassBreakTemplate': 'FxBreakGlass',
         'stoneBreakTemplate': 'FxBreakStone', 'metalBreakTemplate': 'FxBreakMetal',
         'woodBreakTemplate': 'FxBreakWood'},
        {'type': 'SoundsManager', 'DoorOpenClip': 'SfxDoorOpen', 'DoorShutClip': 'SfxDoorClose',
         'DoorUnlockClip': 'SfxUiClick', 'DoorUnableToOpenClip': 'SfxHitLight'},
        {'type': 'VFXManager'},
        {'type': 'ResourceManager', 'BloodSplatterPS': 'FxSplatter',
         'BushExplosionPS': 'FxBushBurst'},
        {'type': 'ControllerSwitcher', 'id': 8001, 'FreeCamTemplate': 'FreeCamRig'}],
        'children': [{'name': 'FreeCamHud', 'components': [
            {'type': 'Canvas', 'sortingOrder': 6}],
            'children': [{'name': 'Free camera button', 'components': [
                rect([1, 1], [-16, -172], [120, 44], [1, 1]),
                {'type': 'Image', 'id': 8002, 'sprite': 'ctl_round',
                 'color': [0.12, 0.16, 0.22, 0.8]},
                {'type': 'Button', 'targetGraphic': 8002,
                 'onClick': [{'target': 8001, 'method': 'SwitchCamType'}]}],
                'children': [{'name': 'Label', 'components': [
                    rect([0.5, 0.5], [0, 0], [120, 44]),
                    {'type': 'Text', 'text': 'Free camera', 'fontSize': 16,
                     'alignment': 'MiddleCenter', 'color': '#FFFFFF', 'raycastTarget': False},
                    {'type': 'TextLanguage', 'labelId': 'freecam.title'}]}]}]}]}


def free_cam_rig():
    """The rig: the root flies (CameraMoveController), the camera looks; the interface holds
    the move stick (W, A, S, D read through its axes), the crosshair, the hold's progress and
    the use and fire buttons."""
    ui = {'name': 'FreeCamUI', 'components': [{'type': 'Canvas', 'sortingOrder': 5}],
          'children': [
              {'name': 'Move stick', 'components': [
                  rect([0, 0], [80, 220], [140, 140]),
                  {'type': 'Image', 'sprite': 'ctl_round', 'color': [0.1, 0.12, 0.16, 0.45]},
                  {'type': 'Joystick', 'id': 8103, 'knob': 8104, 'horizontalAxis': 'Horizontal',
                   'verticalAxis': 'Vertical'}],
               'children': [{'name': 'Knob', 'id': 8104, 'components': [
                   rect([0.5, 0.5], [0, 0], [60, 60]),
                   {'type': 'Image', 'sprite': 'ctl_round',
                    'color': [1, 1, 1, 0.6]}]}]},
              {'name': 'Crosshair', 'components': [
                  rect([0.5, 0.5], [0, 0], [18, 18]),
                  {'type': 'Image', 'id': 8105, 'sprite': 'ctl_round',
                   'color': [1, 1, 1, 0.7], 'raycastTarget': False}]},
              {'name': 'Hold progress', 'components': [
                  rect([0.5, 0.5], [0, 0], [64, 64]),
                  {'type': 'Image', 'id': 8106, 'sprite': 'ctl_round', 'imageType': 'Filled',
                   'fillMethod': 'Radial360', 'fillOrigin': 0, 'fillClockwise': True,
                   'fillAmount': 0, 'color': [1, 0.8, 0.2, 0.9], 'raycastTarget': False}],
               'children': [{'name': 'Time left', 'components': [
                   rect([0.5, 0.5], [0, -52], [120, 30]),
                   {'type': 'Text', 'id': 8107, 'text': '', 'fontSize': 20,
                    'alignment': 'MiddleCenter', 'color': '#FFFFFF', 'raycastTarget': False}]}]},
              {'name': 'Use button', 'id': 8108, 'components': [
                  rect([1, 0], [-120, 250], [120, 120]),
                  {'type': 'Image', 'id': 8109, 'sprite': 'ctl_round',
                   'color': [0.12, 0.16, 0.22, 0.8]},
                  {'type': 'Button', 'targetGraphic': 8109,
                   'onClick': [{'target': 8110, 'method': 'OnClick_Interact'}]}],
               'children': [{'name': 'Label', 'components': [
                   rect([0.5, 0.5], [0, 0], [120, 40]),
                   {'type': 'Text', 'text': 'Use', 'fontSize': 24, 'bold': True,
                    'alignment': 'MiddleCenter', 'color': '#FFFFFF', 'raycastTarget': False},
                   {'type': 'TextLanguage', 'labelId': 'world.use'}]}]},
              {'name': 'Fire button', 'components': [
                  rect([1, 0], [-120, 110], [120, 120]),
                  {'type': 'Image', 'id': 8111, 'sprite': 'ctl_round',
                   'color': [0.45, 0.12, 0.1, 0.8]},
                  {'type': 'Button', 'targetGraphic': 8111,
                   'onClick': [{'target': 8112, 'method': 'Shoot'}]}],
               'children': [{'name': 'Label', 'components': [
                   rect([0.5, 0.5], [0, 0], [120, 40]),
                   {'type': 'Text', 'text': 'Fire', 'fontSize': 24, 'bold': True,
                    'alignment': 'MiddleCenter', 'color': '#FFFFFF', 'raycastTarget': False},
                   {'type': 'TextLanguage', 'labelId': 'world.fire'}]}]}]}
    camera = {'name': 'Free camera view', 'id': 8102, 'tag': 'MainCamera', 'components': [
        {'type': 'Camera', 'id': 8113, 'fieldOfView': 75, 'farClipPlane': 600},
        {'type': 'CameraQuaityLevel'},
        {'type': 'AudioListener'},
        {'type': 'Shooting', 'id': 8112, '_bullet': 'WorldBullet', '_reload': 1.0,
         '_startSpeed': 30, '_firePoint': 8114}],
        'children': [{'name': 'Muzzle', 'id': 8114,
                      'transform': {'position': [0.3, -0.25, 0.8]}}]}
    return {'name': 'FreeCamRig', 'components': [
        {'type': 'FreeCamController', 'id': 8101, '_playerCam': 8102, 'moveJoystick': 8103,
         'CMC': 8115},
        {'type': 'CameraMoveController', 'id': 8115, 'FCC': 8101},
        {'type': 'InteractionManager', 'id': 8110, '_interactionDistance': 3.0,
         '_interactionBtn': 8108, '_crosshairImg': 8105, '_interactionProgressBar': 8106,
         '_interactionProgressText': 8107, 'mainCam': 8102}],
        'children': [camera, ui]}


def write_templates():
    files = {
        'WorldServices': world_services(),
        'FreeCamRig': free_cam_rig(),
        'WorldBullet': bullet(),
        'FxSplatter': splatter(),
        'FxBushBurst': burst('FxBushBurst', [0.25, 0.5, 0.15, 1.0], 40, 4.0, 0.12, 0.6,
                             'fx_smoke'),
        'FxBarrelBlast': burst('FxBarrelBlast', [1.0, 0.6, 0.2, 1.0], 120, 9.0, 0.6, -0.2,
                               'fx_flame'),
        'FxBreakGlass': break_sound('FxBreakGlass', 'SfxGlassShards', 0.8),
        'FxBreakStone': break_sound('FxBreakStone', 'SfxHitHeavy', 0.8),
        'FxBreakMetal': break_sound('FxBreakMetal', 'SfxScrapeHeavy', 0.7),
        'FxBreakWood': break_sound('FxBreakWood', 'SfxHitMedium', 0.8),
    }
    for name, data in files.items():
        text = json.dumps(data, indent=1) + '\n'
        path = TEMPLATES + name + '.json'
        if not os.path.exists(path) or open(path).read() != text:
            open(path, 'w').write(text)


def place_in(scene):
    objects = scene.setdefault('objects', [])
    if scene.get('name') not in NOT_LEVELS and \
            not any(o.get('template') == 'WorldServices' for o in objects):
        objects.append({'template': 'WorldServices', 'name': 'WorldServices'})
    return scene


def place(path):
    original = open(path).read()
    text = place_pause_menu.dump_like(original, place_in(json.loads(original)))
    if original != text:
        open(path, 'w').write(text)


def place_all():
    write_templates()
    build = json.load(open(ROOT + '/content/build.json'))
    for name in build['scenes']:
        place(ROOT + '/content/scenes/' + name + '.json')


if __name__ == '__main__':
    place_all()
