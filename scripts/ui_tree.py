"""Building blocks of the generated interface templates (the pause menu, the car select screen):
rect transforms, objects, and the label file writer."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANGS = ['RU', 'ENG', 'ES', 'DE', 'CN', 'TR', 'JP', 'ID', 'FR', 'HI', 'AR']


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {'type': 'RectTransform', 'anchorMin': list(anchor), 'anchorMax': list(anchor),
            'pivot': list(pivot), 'anchoredPosition': list(pos), 'sizeDelta': list(size)}


def fill():
    return {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]}


def obj(name, components, children=None, id=None, active=True):
    o = {'name': name}
    if id is not None: o['id'] = id
    if not active: o['active'] = False
    o['components'] = components
    if children: o['children'] = children
    return o


def write_labels(labels):
    """Puts `labels` (id -> texts in LANGS order) into content/assets/LabelTexts.json. The other
    labels keep their order (other generators and hands edit the file too): ours are changed in
    place, or go in where they sort."""
    path = ROOT + '/content/assets/LabelTexts.json'
    d = json.load(open(path))
    items = list(d['labels'].items())
    for k, texts in sorted(labels.items()):
        assert len(texts) == len(LANGS), k
        entry = dict(zip(LANGS, texts))
        at = next((i for i, (key, _) in enumerate(items) if key >= k), len(items))
        if at < len(items) and items[at][0] == k:
            items[at] = (k, entry)
        else:
            items.insert(at, (k, entry))
    d['labels'] = dict(items)
    open(path, 'w').write(json.dumps(d, indent=1, ensure_ascii=False) + '\n')
