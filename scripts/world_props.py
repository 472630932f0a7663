"""The breakable props a car drives through (bushes, hedges, jointed lamp posts, blast barrels),
as the yard and the city place them. `ground` is the height of the surface they stand on and
`tag`, when given, marks the objects a placing script owns."""


def _prop(name, tag, pos, components):
    o = {'name': name, 'layer': 'Prop'}
    if tag:
        o['_generated'] = tag
    o['transform'] = {'position': pos}
    o['components'] = components
    return o


def bush(name, x, z, ground=0.0, tag=None, radius=0.6, shadows=True):
    """Flattened by a car going through (a trigger: it does not slow the car). Rows of small
    bushes can leave their shadows out: each shadow is one more draw of the bush."""
    renderer = {'type': 'MeshRenderer', 'materials': ['city_tree']}
    if not shadows:
        renderer['shadowCastingMode'] = 'Off'
    return _prop(name, tag, [x, ground, z], [
        {'type': 'BoxCollider', 'center': [0, radius * 5 / 6, 0],
         'size': [2 * radius, radius * 5 / 3, 2 * radius], 'isTrigger': True},
        {'type': 'MeshFilter', 'mesh': {'builder': 'sphere', 'radius': radius}},
        renderer,
        {'type': 'BushSplush', 'scoreReward': 5}])


def hedge(name, x, z, ground=0.0, tag=None):
    """Swapped for its broken copy when a car goes through."""
    return _prop(name, tag, [x, ground, z], [
        {'type': 'BoxCollider', 'center': [0, 0.55, 0], 'size': [0.8, 1.1, 3.0], 'isTrigger': True},
        {'type': 'MeshFilter', 'mesh': {'builder': 'box', 'size': [0.8, 1.1, 3.0]}},
        {'type': 'MeshRenderer', 'materials': ['city_tree']},
        {'type': 'BushDestructable', 'brokenTemplate': 'HedgeBroken'}])


def jointed_post(name, x, z, material, ground=0.0, tag=None):
    """A lamp post held at its foot until hit hard (it snaps for chaos points)."""
    return _prop(name, tag, [x, ground + 2.0, z], [
        {'type': 'CapsuleCollider', 'radius': 0.12, 'height': 4.0, 'direction': 1},
        {'type': 'MeshFilter', 'mesh': {'builder': 'cylinder', 'radius': 0.12, 'height': 4.0,
                                        'segments': 12}},
        {'type': 'MeshRenderer', 'materials': [material]},
        {'type': 'PhysicsJointSetup', 'mass': 100}])


def barrel(name, x, z, ground=0.0, tag=None):
    """A blast barrel. Its push is 14, not the default 50, which throws a car out of a level."""
    return _prop(name, tag, [x, ground + 0.46, z], [
        {'type': 'Rigidbody', 'mass': 40},
        {'type': 'CapsuleCollider', 'radius': 0.3, 'height': 0.92, 'direction': 1},
        {'type': 'MeshFilter', 'mesh': {'builder': 'cylinder', 'radius': 0.3, 'height': 0.92,
                                        'segments': 20}},
        {'type': 'MeshRenderer', 'materials': ['yard_cone']},
        {'type': 'ExplosiveBarrel', 'health': 10, 'radius': 5, 'force': 14, 'difused': 'yard_tyre',
         'explosionTemplate': 'FxBarrelBlast', 'explosionFX': 'SfxExplosion'}])
