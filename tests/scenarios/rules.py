"""The rules a scenario's expectations are derived from: the shipped formation table and the
few fixed numbers of the lane. Nothing here is copied from a run of the game."""
import os

# Where the held item is handed out, in field coordinates, and how far it may slide.
HAND_OUT = (0.0, 1.0, -4.5)
LANE_LIMIT = 1.7
# Inner faces of the side walls (x = +-WALL_X) and of the far wall, and the top of the floor.
WALL_X = 2.25
FAR_WALL_Z = 5.85
FLOOR_TOP = 0.5
# A resting cube nearer to the player than this ends the game.
GAME_OVER_Z = -2.35
# Formation cells: layer, depth and side steps of the table's codes.
LAYER_PITCH = 1.04
STEP = 0.104


def _resources():
    return os.environ.get("CUBELANE_RESOURCES",
                          os.path.join(os.path.dirname(__file__), "..", "..", "resources"))


def _ints(cell):
    return [int(part) for part in cell.split(",") if part.strip()]


def formation_rows():
    """CubeMatrix.bytes as {type: [row, ...]} in table order; a row is a dict with id, type,
    matrix (cell codes) and number (the opening cubes' numbers)."""
    path = os.path.join(_resources(), "Setting", "CubeMatrix.bytes")
    with open(path, encoding="utf-8") as table:
        lines = [line.rstrip("\r\n") for line in table if line.strip()]
    names = lines[0].split("\t")
    rows = {}
    for line in lines[2:]:  # names, then types
        cells = dict(zip(names, line.split("\t")))
        row = {"id": int(cells["id"]), "type": int(cells["type"]),
               "matrix": _ints(cells["matrix"]), "number": _ints(cells["number"])}
        rows.setdefault(row["type"], []).append(row)
    return rows


def current_row(record):
    """The formation row the record says the game under way opened with."""
    kind = record["curMatrixType"]
    index = record["curNormalMaritxIndex"] if kind == 1 else record["curHighMatrixIndex"]
    return formation_rows()[kind][index]


def decode(code):
    """One cell: (layer, number or None for the wildcard, field position)."""
    layer, depth = code // 1000000, (code % 1000000) // 10000
    side, exponent = (code % 10000) // 100, code % 100
    number = 2 ** exponent if exponent >= 1 else None
    pos = (side * STEP - 2.02, layer * LAYER_PITCH - 0.04, 5.29 - depth * STEP)
    return layer, number, pos


def layers(row):
    """The row's cells grouped by layer, layers in the order they first appear."""
    grouped = {}
    for code in row["matrix"]:
        layer, number, pos = decode(code)
        grouped.setdefault(layer, []).append((number, pos))
    return list(grouped.values())


def formation_cubes(dump):
    """The cubes of a dump that belong to the formation: all but the held one."""
    held = dump["held"]
    cubes = dump["cubes"]
    return cubes[:-1] if held is not None and cubes and not cubes[-1]["lying"] else cubes


def on_lane(cube):
    """The cube lies between the walls, on or above the floor."""
    x, y, z = cube["pos"]
    return abs(x) < WALL_X and y > FLOOR_TOP and z < FAR_WALL_Z


def near(a, b, tolerance=1e-3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def cube_at(dump, number, x, tolerance=0.2):
    """The first-layer cube of that number nearest to the lane position x."""
    found = [c for c in dump["cubes"]
             if c["number"] == number and c["lying"] and c["pos"][1] < LAYER_PITCH * 1.5
             and abs(c["pos"][0] - x) <= tolerance]
    return min(found, key=lambda c: abs(c["pos"][0] - x))


def first_merge(dumps):
    """At the first of the dumps in which a cube merges: the survivor's name and number, the
    names of all cubes and the score."""
    for dump in dumps:
        merging = [c for c in dump["cubes"] if c["merging"]]
        if merging:
            return {"survivor": merging[0]["name"], "number": merging[0]["number"],
                    "names": [c["name"] for c in dump["cubes"]],
                    "score": dump["record"]["score"]}
    raise AssertionError("no cube merged")


def statics(events, name):
    """The analytics events of that name among an `events` line, each as its key -> value text
    ("eb_key1,2#eb_key2,0#" gives {"eb_key1": "2", "eb_key2": "0"})."""
    found = []
    for call in events:
        if call["method"] == "Statics512" and call["args"][0] == name:
            pairs = [part.split(",", 1) for part in call["args"][1].split("#") if part]
            found.append({key: value for key, value in pairs})
    return found


def created(events):
    """The numbers made by merges, from their "create_cube" events (eb_key1 = log2 of it)."""
    return [2 ** int(event["eb_key1"]) for event in statics(events, "create_cube")]


def _rotation(euler):
    """The rotation matrix of Euler angles in degrees, turned about z, then x, then y."""
    import math
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    mul = lambda a, b: [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(ry, rx), rz)


def boxes_touch(a, b, slop, half=0.5):
    """Whether two unit cubes of the dump come within `slop` of each other (separating axes)."""
    ra, rb = _rotation(a["rot"]), _rotation(b["rot"])
    axes_a = [[ra[0][i], ra[1][i], ra[2][i]] for i in range(3)]
    axes_b = [[rb[0][i], rb[1][i], rb[2][i]] for i in range(3)]
    cross = lambda u, v: [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    dot = lambda u, v: sum(p * q for p, q in zip(u, v))
    t = [q - p for p, q in zip(a["pos"], b["pos"])]
    axes = axes_a + axes_b + [cross(u, v) for u in axes_a for v in axes_b]
    for axis in axes:
        length = dot(axis, axis) ** 0.5
        if length < 1e-6:
            continue
        axis = [c / length for c in axis]
        reach = sum(abs(dot(u, axis)) for u in axes_a) * (half + slop) + \
            sum(abs(dot(v, axis)) for v in axes_b) * half
        if abs(dot(t, axis)) > reach:
            return False
    return True


def resting_equal_pairs(dump, slop=0.02):
    """Names of cubes of equal numbers that lie still and touch, as "a-b (number)"."""
    lying = [c for c in dump["cubes"] if c["lying"] and not c["controlling"] and not c["merging"]
             and sum(v * v for v in c["vel"]) < 0.01]
    return [f'{p["name"]}-{q["name"]} ({p["number"]})' for i, p in enumerate(lying)
            for q in lying[i + 1:]
            if p["number"] == q["number"] and boxes_touch(p, q, slop)]
