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
