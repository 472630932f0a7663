#!/usr/bin/env python3
"""Puts the pause menu (the PauseMenu template) in every scene of the build list, and the
quality level's camera settings on the main cameras. Safe to run again; level generators call
place() on the scenes they write."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def place_in(scene):
    objects = scene.setdefault('objects', [])
    if not any(o.get('template') == 'PauseMenu' for o in objects):
        objects.append({'template': 'PauseMenu', 'name': 'PauseMenu'})
    for o in objects:
        comps = o.get('components', [])
        if o.get('tag') == 'MainCamera' and any(c.get('type') == 'Camera' for c in comps) \
                and not any(c.get('type') == 'CameraQuaityLevel' for c in comps):
            comps.append({'type': 'CameraQuaityLevel'})
    return scene

def dump_like(original, data):
    """JSON text in the layout of `original` (compact, or its indent), so a placement is a
    small change to a generated file."""
    lines = original.split('\n')
    if len(lines) <= 2:
        style = {'separators': (',', ':')}
    else:
        style = {'indent': len(lines[1]) - len(lines[1].lstrip(' '))}
    return json.dumps(data, ensure_ascii='\\u' in original, **style) + '\n'

def place(path):
    original = open(path).read()
    text = dump_like(original, place_in(json.loads(original)))
    if original != text:
        open(path, 'w').write(text)

def place_all():
    build = json.load(open(ROOT + '/content/build.json'))
    for name in build['scenes']:
        place(ROOT + '/content/scenes/' + name + '.json')
    cam = ROOT + '/content/templates/RovoMainCamera.json'
    original = open(cam).read()
    tpl = json.loads(original)
    if not any(c.get('type') == 'CameraQuaityLevel' for c in tpl.get('components', [])):
        tpl['components'].append({'type': 'CameraQuaityLevel'})
        open(cam, 'w').write(dump_like(original, tpl))

if __name__ == '__main__':
    place_all()
