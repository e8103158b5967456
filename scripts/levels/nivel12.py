#!/usr/bin/env python3
"""Writes data/levels/Nivel12.tmj, the galleries of the ruins.

Run from the checkout: scripts/levels/nivel12.py. The map stays editable in Tiled; edit this
script instead when the layout changes, so the two do not drift apart. What the map cannot hold
(the angle camera, the falling stones, the chained platforms, the bridge, the chests, the signs)
is placed by data/scenes/Nivel12.json at the tiles named here.

Coordinates are in tiles: x from the map's left edge, y up from its bottom edge.
"""
import json
import pathlib

W, H = 130, 18
TILE = 16
FLOOR = 4

# ruins.tsj: top, fill, back, column, crack, moss, rubble, carving, vines
TOP, FILL, BACK, COLUMN, CRACK, MOSS, RUBBLE, CARVING, VINES = range(1, 10)

floor = [FLOOR] * W
for x in range(9, 12):  # the plinth of the first chest key
    floor[x] = 6
for x in range(26, 29):  # up into the high gallery
    floor[x] = 6
for x in range(29, 46):  # the walkway under the falling stones
    floor[x] = 8
for x in range(46, 49):
    floor[x] = 6
for x in range(52, 69):  # the chasm of the chained platforms
    floor[x] = 0
for x in range(84, 88):  # the gap the bridge closes
    floor[x] = 0
for x in (111, 112):  # the spikes' pit
    floor[x] = FLOOR - 1
for x in range(117, W):
    floor[x] = 6

solid = [[False] * H for _ in range(W)]


def fill(x0, x1, y0, y1):
    """Solid rock over tiles x0..x1-1, heights y0..y1-1."""
    for x in range(x0, x1):
        for y in range(y0, y1):
            solid[x][y] = True


for x in range(W):
    fill(x, x + 1, 0, floor[x])
fill(0, W, H - 2, H)  # the vault
fill(0, 2, 0, H)  # the walls at both ends
fill(W - 2, W, 0, H)
fill(2, 22, H - 6, H)  # low ceilings outside the high gallery
fill(51, W - 2, H - 6, H)
fill(95, 96, FLOOR + 2, H)  # lintel over the lift door


def row_of(y):
    return H - 1 - y


def tile_layer(name, lid, cells, props=None, tint=None):
    data = [0] * (W * H)
    for (x, y), gid in cells.items():
        data[row_of(y) * W + x] = gid
    layer = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": W,
             "height": H, "opacity": 1, "visible": True, "data": data}
    if tint:
        layer["tintcolor"] = tint
    if props:
        layer["properties"] = props
    return layer


ground = {}
for x in range(W):
    for y in range(H):
        if not solid[x][y]:
            continue
        exposed = y + 1 < H and not solid[x][y + 1]
        if exposed:
            ground[(x, y)] = TOP if (x * 3) % 7 else MOSS
        elif (x * 5 + y) % 23 == 0:
            ground[(x, y)] = CRACK
        else:
            ground[(x, y)] = FILL

back = {}
for x in range(2, W - 2):
    for y in range(0, H - 2):
        if solid[x][y]:
            continue
        if y == 7 and x % 9 == 4:
            back[(x, y)] = CARVING
        elif y >= 9 and x % 6 == 1 and 22 <= x < 51:
            back[(x, y)] = VINES
        else:
            back[(x, y)] = BACK

columns = {}
for x in (7, 18, 24, 33, 42, 50, 76, 91, 104, 121):
    for y in range(floor[x], H - 2):
        if not solid[x][y]:
            columns[(x, y)] = COLUMN
for x in (3, 14, 71, 99, 115):
    if not solid[x][floor[x]]:
        columns[(x, floor[x])] = RUBBLE

# ---- objects
objects = []
zones = []
next_id = [100]  # the ids below 100 are the named ones the scene wires


def px(x, y):
    return x * TILE, (H - y) * TILE


def prop(name, value):
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    elif isinstance(value, str) and value.startswith("#"):
        kind = "color"
    else:
        kind = "string"
    return {"name": name, "type": kind, "value": value}


def ref(name, oid):
    return {"name": name, "type": "object", "value": oid}


def point(name, cls, x, y, props=(), oid=None):
    if oid is None:
        oid = next_id[0]
        next_id[0] += 1
    pxx, pyy = px(x, y)
    o = {"id": oid, "name": name, "type": cls, "x": pxx, "y": pyy, "width": 0, "height": 0,
         "rotation": 0, "visible": True, "point": True}
    if props:
        o["properties"] = list(props)
    objects.append(o)
    return oid


def zone(name, cls, x, y, w, h, props=(), oid=None):
    """A trigger rectangle over tiles x..x+w, heights y..y+h."""
    if oid is None:
        oid = next_id[0]
        next_id[0] += 1
    pxx, pyy = px(x, y + h)
    o = {"id": oid, "name": name, "type": cls, "x": pxx, "y": pyy, "width": w * TILE,
         "height": h * TILE, "rotation": 0, "visible": True}
    if props:
        o["properties"] = list(props)
    zones.append(o)
    return oid


def glow(name, x, y):
    """A dim red light over a hazard, so that it shows before it hurts."""
    point(name, "Luz", x, y, [prop("Light.color", "#ffff4a3a"), prop("Light.radius", 0.45),
                              prop("Light.intensity", 0.9)])


def coins(first, xs, y):
    for i, x in enumerate(xs):
        point("Moneda%d" % (first + i), "Coin", x, y)
    return first + len(xs)


START = 4.5
PLAYER, CUBE, GEM = 3, 60, 15
KEY1, KEY2 = 40, 42
origin = point("PuntoDeOrigen", "", START, FLOOR + 0.05, oid=1)
point("KeyNone", "", START, FLOOR + 0.05, oid=2)
point("Player", "Player", START, FLOOR + 0.05, [
    ref("PlayerController.OriginPoint", origin), ref("PlayerHealth.OriginPoint", origin),
    ref("PlayerHealth.Key", 2), ref("FreezeInAni.Key", CUBE)], oid=PLAYER)

# The entrance gallery: the first chest key on its plinth, its chest (the scene's, at x 15.5)
# and the lighthouse.
n = coins(1, (6.5, 7.5), FLOOR + 0.5)
point("LlaveCofre1", "Key", 10.5, 6.3, [
    prop("tag", "KeyCofres"), ref("KeysScript.target", 41)], oid=KEY1)
point("DestinoLlaveCofre1", "", 15.5, FLOOR + 0.5, oid=41)
point("Faro", "Lighthouse", 20.5, FLOOR, [
    ref("FaroPuntoDeControl.OriginPoint", origin), prop("FaroPuntoDeControl.PosX", 20.5 * 0.25),
    prop("FaroPuntoDeControl.PosY", (FLOOR + 0.05) * 0.25)])
for x in (5, 13, 19):
    point("Antorcha", "Antorcha", x, 9)

# The high gallery, seen wide (the scene's angle triggers at x 22.5 and x 50.5): up the steps,
# along the walkway where stones fall at x 39, and down again.
n = coins(n, (28.2,), 6.5)
n = coins(n, (32,), 10.2)
n = coins(n, (29.6,), 8.5)
n = coins(n, (43.5, 44.5), 8.5)
for x in (25, 32, 38, 46):
    point("Antorcha", "Antorcha", x, 12)

# The chasm, with a lighthouse before it: the chained platforms are the scene's; the sign at its
# far side too.
point("FaroDelAbismo", "Lighthouse", 49.6, FLOOR, [
    ref("FaroPuntoDeControl.OriginPoint", origin), prop("FaroPuntoDeControl.PosX", 49.6 * 0.25),
    prop("FaroPuntoDeControl.PosY", (FLOOR + 0.05) * 0.25)])
zone("ZonaDeCaida", "Disable", 52, 0, 17, 1)
n = coins(n, (58, 62), 5.0)
point("Antorcha", "Antorcha", 60, 9)

# The cube, the gap that the bridge closes, the second chest key from the vault, the plate of the
# lift door.
hijo1 = zone("DificultadDinamica1", "DificultadDinamicaHijo", 72, FLOOR, 1, 8, [
    prop("DificultadDinamicaHijo.EsDespuesdelnivel5", True),
    prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", 3)], oid=70)
heart1 = point("CorazonOculto1", "HeartBox", 74.5, FLOOR, [prop("active", False)], oid=72)
point("CuboDeCompania", "Cube", 78.5, FLOOR, [ref("CuboDeCompania.Player", PLAYER)], oid=CUBE)
zone("DevolverCubo", "ResetPositionObject", 84, 1, 4, 2, [
    ref("ResetPositionObject.ObjectToReset", CUBE),
    prop("ResetPositionObject.PosX", 78.5 * 0.25), prop("ResetPositionObject.PosY", 4.2 * 0.25)])
zone("ZonaDeCaida2", "Disable", 84, 0, 4, 1)
point("LlaveCofre2", "Key", 90.5, 10, [
    prop("tag", "KeyCofres"), ref("KeysScript.target", 43)], oid=KEY2)
point("DestinoLlaveCofre2", "", 102.5, FLOOR + 0.5, oid=43)
zone("SoltarLlave", "ActivarObjetoScript", 86, FLOOR, 1, 6, [
    ref("ActivarObjetoScript.ObjetoParaActivar", KEY2)])
point("PlacaDePresion", "PressurePlate", 92.5, FLOOR, [
    ref("PlataformaActivadoraDePuertaScript.PuertaLevadiza", 66),
    ref("PlataformaActivadoraDePuertaScript.CuboCompania", CUBE)])
point("PuertaLevadiza", "LiftDoor", 95.5, FLOOR, oid=66)
for x in (74, 81, 88, 93):
    point("Antorcha", "Antorcha", x, 9)

# The last gallery: the second lighthouse and chest, the spikes and the gem up the step.
point("Faro2", "Lighthouse", 98.5, FLOOR, [
    ref("FaroPuntoDeControl.OriginPoint", origin), prop("FaroPuntoDeControl.PosX", 98.5 * 0.25),
    prop("FaroPuntoDeControl.PosY", (FLOOR + 0.05) * 0.25)])
hijo2 = zone("DificultadDinamica2", "DificultadDinamicaHijo", 106, FLOOR, 1, 8, [
    prop("DificultadDinamicaHijo.EsDespuesdelnivel5", True),
    prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", 3)], oid=71)
heart2 = point("CorazonOculto2", "HeartBox", 108.5, FLOOR, [prop("active", False)], oid=73)
for i, x in enumerate((111.5, 112.5)):
    point("Pinchos%d" % (i + 1), "Spikes", x, FLOOR - 1, [ref("DanoPorObjeto.Player", PLAYER)])
    glow("BrilloPinchos", x, FLOOR)
n = coins(n, (112, 119.5, 120.5, 121.5), 6.5)
point("Gema", "Gem", 124.5, 6.7, [ref("Gem.Players", PLAYER)], oid=GEM)
for x in (101, 108, 115, 124):
    point("Antorcha", "Antorcha", x, 9)

for o in zones:
    if o["id"] == hijo1:
        o["properties"].append(ref("DificultadDinamicaHijo.Corazon", heart1))
    if o["id"] == hijo2:
        o["properties"].append(ref("DificultadDinamicaHijo.Corazon", heart2))

objects.sort(key=lambda o: o["id"])
zones.sort(key=lambda o: o["id"])
tmj = {
    "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
    "orientation": "orthogonal", "renderorder": "right-down", "width": W, "height": H,
    "tilewidth": TILE, "tileheight": TILE, "infinite": False, "nextlayerid": 6,
    "nextobjectid": max(o["id"] for o in objects + zones) + 1,
    "tilesets": [{"firstgid": 1, "source": "ruins.tsj"}],
    "layers": [
        tile_layer("MuroDeLasGalerias", 1, back, tint="#c9ab86"),
        tile_layer("Columnas", 2, columns, tint="#e0c8a0"),
        tile_layer("Suelo", 3, ground, [{"name": "solid", "type": "bool", "value": True}],
                   tint="#f2e2c4"),
        {"id": 4, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
         "visible": True, "draworder": "topdown", "objects": objects},
        {"id": 5, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
         "visible": True, "draworder": "topdown", "objects": zones},
    ],
}
out = pathlib.Path(__file__).resolve().parents[2] / "data" / "levels" / "Nivel12.tmj"
out.write_text(json.dumps(tmj, indent=1) + "\n")
print("wrote", out)
