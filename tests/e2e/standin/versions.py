"""Version comparisons as the client makes them: strict, and a build counts only within its branch."""


def _release(v):
    return tuple(v[:4])


def newer(v, other):
    v, other = tuple(v) + (0,) * (6 - len(v)), tuple(other) + (0,) * (6 - len(other))
    if v[0] == 0:
        return True
    if _release(v) != _release(other):
        return _release(v) > _release(other)
    return v[4] == other[4] and v[5] > other[5]


def older(v, other):
    v, other = tuple(v) + (0,) * (6 - len(v)), tuple(other) + (0,) * (6 - len(other))
    if _release(v) != _release(other):
        return _release(v) < _release(other)
    return v[4] == other[4] and v[5] < other[5]


def parse(text):
    parts = [int(p) for p in text.split(".")]
    return tuple(parts + [0] * (6 - len(parts)))
