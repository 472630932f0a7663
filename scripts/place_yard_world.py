#!/usr/bin/env python3
"""The yard's world objects: a row of explosive barrels in the south-west corner (a left turn
from the start and a straight run at them, through three bushes, a hedge and past a jointed
lamp post) and crash-test dummies at the north end, four
standing free in a file and two stuck on a pallet behind them, in the line of the free
camera flown straight on from the start. Safe to run again: the objects are replaced."""
import json
import os

import place_pause_menu
import place_world_services
from world_props import barrel, bush, hedge, jointed_post

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
YARD = ROOT + '/content/scenes/yard.json'
MARK = 'world-objects'


def limb(name, lid, pos, size, mass, parent_id=None):
    comps = [{'type': 'Rigidbody', 'id': lid, 'mass': mass},
             {'type': 'BoxCollider', 'size': size},
             {'type': 'MeshFilter', 'mesh': {'builder': 'box', 'size': size}},
             {'type': 'MeshRenderer', 'materials': ['yard_lines']}]
    if parent_id is not None:
        comps.append({'type': 'CharacterJoint', 'connectedBody': parent_id})
    return {'name': name, 'layer': 'Prop', 'transform': {'position': pos}, 'components': comps}


def dummy(name, base, x, z):
    """A figure of six boxes: the pelvis carries the torso and legs, the torso the head and
    arms; each holds to its neighbour until hit hard."""
    p, t = base, base + 1
    return {'name': name, '_generated': MARK, 'transform': {'position': [x, 0.0, z]},
            'components': [{'type': 'Ragdoll'}],
            'children': [
                limb('Pelvis', p, [0, 0.95, 0], [0.36, 0.2, 0.22], 0.3),
                limb('Torso', t, [0, 1.3, 0], [0.42, 0.5, 0.24], 0.5, p),
                limb('Head', base + 2, [0, 1.7, 0], [0.22, 0.24, 0.22], 0.12, t),
                limb('Arm L', base + 3, [-0.3, 1.25, 0], [0.12, 0.6, 0.12], 0.08, t),
                limb('Arm R', base + 4, [0.3, 1.25, 0], [0.12, 0.6, 0.12], 0.08, t),
                limb('Legs', base + 5, [0, 0.42, 0], [0.34, 0.84, 0.18], 0.35, p)]}


def stuck_dummy(name, x, y, z):
    """A standing figure pinned to what it stands on: one body, one collider."""
    return {'name': name, 'layer': 'Prop', '_generated': MARK,
            'transform': {'position': [x, y, z]},
            'components': [
                {'type': 'Rigidbody', 'mass': 60},
                {'type': 'BoxCollider', 'center': [0, 0.9, 0], 'size': [0.45, 1.8, 0.25]},
                {'type': 'MeshFilter', 'mesh': {'builder': 'boxes',
                                                'centers': [[0, 0.45, 0], [0, 1.2, 0],
                                                            [0, 1.68, 0]],
                                                'sizes': [[0.34, 0.9, 0.2], [0.45, 0.6, 0.25],
                                                          [0.22, 0.24, 0.22]]}},
                {'type': 'MeshRenderer', 'materials': ['yard_lines']},
                {'type': 'Ragdoll', 'stick': True}]}


def pallet():
    return {'name': 'Dummy pallet', 'layer': 'Prop', '_generated': MARK,
            'transform': {'position': [0.3, 0.1, 59]},
            'components': [
                {'type': 'Rigidbody', 'mass': 25},
                {'type': 'BoxCollider', 'size': [2.4, 0.2, 1.2]},
                {'type': 'MeshFilter', 'mesh': {'builder': 'box', 'size': [2.4, 0.2, 1.2]}},
                {'type': 'MeshRenderer', 'materials': ['yard_crate']}]}


def objects():
    out = [bush('Bush %d' % i, -5.0 - 1.4 * i, -40.1, tag=MARK) for i in range(3)]
    out.append(hedge('Hedge', -13.5, -40.1, tag=MARK))
    out.append(jointed_post('Jointed lamp post', -18.5, -38.4, 'yard_pole', tag=MARK))
    out += [barrel('Blast barrel %d' % i, -21.0, -50.0 + 5.0 * i, tag=MARK) for i in range(4)]
    out += [dummy('Dummy %d' % i, 86100 + 10 * i, 0.3, 46.0 + 3.0 * i) for i in range(4)]
    out.append(pallet())
    out += [stuck_dummy('Pallet dummy %d' % i, -0.3 + 1.2 * i, 0.2, 59.0) for i in range(2)]
    return out


def place_in(scene):
    kept = [o for o in scene['objects'] if o.get('_generated') != MARK]
    # Before the services and pause menu, which stay last.
    at = next((i for i, o in enumerate(kept) if o.get('template') in
               ('PauseMenu', 'WorldServices')), len(kept))
    scene['objects'] = kept[:at] + objects() + kept[at:]
    return scene


def hedge_broken():
    return {'name': 'HedgeBroken', 'components': [
        {'type': 'MeshFilter', 'mesh': {'builder': 'boxes',
                                        'centers': [[0.2, 0.12, -1.0], [-0.2, 0.1, 0.1],
                                                    [0.1, 0.14, 1.0]],
                                        'sizes': [[0.7, 0.24, 0.9], [0.8, 0.2, 1.0],
                                                  [0.6, 0.28, 0.8]]}},
        {'type': 'MeshRenderer', 'materials': ['city_tree']}]}


def main():
    path = ROOT + '/content/templates/HedgeBroken.json'
    text = json.dumps(hedge_broken(), indent=1) + '\n'
    if not os.path.exists(path) or open(path).read() != text:
        open(path, 'w').write(text)
    original = open(YARD).read()
    scene = place_in(json.loads(original))
    place_world_services.place_in(scene)
    place_pause_menu.place_in(scene)
    text = place_pause_menu.dump_like(original, scene)
    if text != original:
        open(YARD, 'w').write(text)


if __name__ == '__main__':
    main()
