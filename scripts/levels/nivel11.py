#!/usr/bin/env python3
"""Writes data/levels/Nivel11.tmj, the dark crypt of the ruins.

Run from the checkout: scripts/levels/nivel11.py. The map stays editable in Tiled; edit this
script instead when the layout changes, so the two do not drift apart.

Coordinates are in tiles: x from the map's left edge, y up from its bottom edge.
"""
import json
import pathlib

W, H = 120, 16
TILE = 16
FLOOR = 4  # the crypt's floor height in most places

# ruins.tsj: top, fill, back, column, crack, moss, rubble, carving, vines
TOP, FILL, BACK, COLUMN, CRACK, MOSS, RUBBLE, CARVING, VINES = range(1, 10)

# Floor height per column (0: a pit), then blocks of solid rock over it.
floor = [FLOOR] * W
for x in (14, 15, 91, 92, 96, 97, 98):
    floor[x] = 0
for x in (28, 29, 31, 32, 104):  # shallow pits that hold the spikes
    floor[x] = FLOOR - 1
for x in range(34, 37):
    floor[x] = 6
for x in range(37, 43):
    floor[x] = 8
for x in range(99, 107):
    floor[x] = 3
floor[104] = 2
for x in range(107, 118):
    floor[x] = 5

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
fill(51, 52, FLOOR + 2, H)  # lintel over the key door
fill(69, 71, 0, H)  # the wall only the portal gets through
fill(83, 84, FLOOR + 2, H)  # lintel over the lift door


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
            ground[(x, y)] = TOP
        elif (x * 5 + y) % 23 == 0:
            ground[(x, y)] = CRACK
        else:
            ground[(x, y)] = FILL

back = {}
for x in range(2, W - 2):
    for y in range(0, H - 2):
        if solid[x][y]:
            continue
        if y == 9 and x % 12 == 3:
            back[(x, y)] = CARVING
        elif y >= H - 5 and x % 7 == 2:
            back[(x, y)] = VINES
        else:
            back[(x, y)] = BACK

columns = {}
for x in (6, 20, 32, 46, 58, 76, 88, 102, 112):
    for y in range(floor[x], H - 2):
        if not solid[x][y]:
            columns[(x, y)] = COLUMN
for x in (10, 40, 62, 80, 108):  # rubble heaps at the foot of the walls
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
    """A dim red light over a hazard, so that it shows in the dark before it hurts."""
    point(name, "Luz", x, y, [prop("Light.color", "#ffff4a3a"), prop("Light.radius", 0.45),
                              prop("Light.intensity", 0.9)])


START = 4.5
origin = point("PuntoDeOrigen", "", START, FLOOR + 0.05, oid=1)
key_none = point("KeyNone", "", START, FLOOR + 0.05, oid=2)
PLAYER, KEY, CUBE, GEM = 3, 40, 60, 15
point("Player", "Player", START, FLOOR + 0.05, [
    ref("PlayerController.OriginPoint", origin), ref("PlayerHealth.OriginPoint", origin),
    ref("PlayerHealth.Key", KEY), ref("FreezeInAni.Key", CUBE)], oid=PLAYER)

# The entrance hall, still lit by torches; the first pit.
for i, x in enumerate((6.5, 7.5, 8.5)):
    point("Moneda%d" % (i + 1), "Coin", x, FLOOR + 0.5)
zone("ZonaDeCaida", "Disable", 14, 0, 2, 1)
point("Moneda4", "Coin", 15, FLOOR + 2)
point("Faro", "Lighthouse", 21.5, FLOOR, [
    ref("FaroPuntoDeControl.OriginPoint", origin), prop("FaroPuntoDeControl.PosX", 21.5 * 0.25),
    prop("FaroPuntoDeControl.PosY", (FLOOR + 0.05) * 0.25)])
for x in (4, 12, 19):
    point("Antorcha", "Antorcha", x, 7.5)

# Into the dark (the zone that puts out the vault is the scene's, at tile 25, with its lights).
for i, x in enumerate((28.5, 29.5, 31.5, 32.5)):
    point("Pinchos%d" % (i + 1), "Spikes", x, FLOOR - 1, [ref("DanoPorObjeto.Player", PLAYER)])
    glow("BrilloPinchos", x, FLOOR)
point("Moneda5", "Coin", 35.5, 6.5)
point("Moneda6", "Coin", 38.5, 8.5)
point("Llave", "Key", 41.5, 8.3, [
    ref("KeysScript.target", 41), prop("KeysScript.TieneLuzAparte", True)], oid=KEY)
point("DestinoLlave", "", 50.8, FLOOR + 1.1, oid=41)
for i, x in enumerate((45.5, 46.5, 47.5)):
    point("Moneda%d" % (i + 7), "Coin", x, FLOOR + 0.5)
point("PuertaConLlave", "KeyDoor", 51.5, FLOOR)

# Past the door: the cube, the portal through the wall and the plate of the lift door.
hijo1 = zone("DificultadDinamica1", "DificultadDinamicaHijo", 54, FLOOR, 1, 10, [
    prop("DificultadDinamicaHijo.EsDespuesdelnivel5", True),
    prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", 3)], oid=70)
heart1 = point("CorazonOculto1", "HeartBox", 56.5, FLOOR, [prop("active", False)], oid=72)
point("CuboDeCompania", "Cube", 61.5, FLOOR, [
    ref("CuboDeCompania.Player", PLAYER),
    prop("CuboDeCompania.TienePortalPurple", True), ref("CuboDeCompania.PortalPurple", 61),
    prop("CuboDeCompania.TienePortalPurple2", True), ref("CuboDeCompania.PortalPurple2", 63)],
    oid=CUBE)
point("PortalPurpura", "Portal", 67.5, FLOOR, [
    ref("TeleportScript.Target", 62), ref("TeleportScript.Player", PLAYER),
    prop("TeleportScript.TieneCubo", True), ref("TeleportScript.Cubo", CUBE)], oid=61)
point("PuntoDeLlegada", "ArrivalPoint", 74.5, FLOOR + 0.02, oid=62)
point("PortalDeVuelta", "Portal", 71.5, FLOOR, [
    ref("TeleportScript.Target", 64), ref("TeleportScript.Player", PLAYER),
    prop("TeleportScript.TieneCubo", True), ref("TeleportScript.Cubo", CUBE)], oid=63)
point("PuntoDeVuelta", "ArrivalPoint", 64.5, FLOOR + 0.02, oid=64)
for i, x in enumerate((76.5, 77.5)):
    point("Moneda%d" % (i + 10), "Coin", x, FLOOR + 0.5)
point("PlacaDePresion", "PressurePlate", 80.5, FLOOR, [
    ref("PlataformaActivadoraDePuertaScript.PuertaLevadiza", 66),
    ref("PlataformaActivadoraDePuertaScript.CuboCompania", CUBE)])
point("PuertaLevadiza", "LiftDoor", 83.5, FLOOR, oid=66)
for x in (59, 66, 73, 79):
    point("Antorcha", "Antorcha", x, 7.5)

# The last stretch: a second lighthouse, two pits, the spike pit and the gem's dais.
point("Faro2", "Lighthouse", 87.5, FLOOR, [
    ref("FaroPuntoDeControl.OriginPoint", origin), prop("FaroPuntoDeControl.PosX", 87.5 * 0.25),
    prop("FaroPuntoDeControl.PosY", (FLOOR + 0.05) * 0.25)])
zone("ZonaDeCaida2", "Disable", 91, 0, 2, 1)
point("Moneda12", "Coin", 94.5, FLOOR + 0.5)
zone("ZonaDeCaida3", "Disable", 96, 0, 3, 1)
hijo2 = zone("DificultadDinamica2", "DificultadDinamicaHijo", 100, 3, 1, 10, [
    prop("DificultadDinamicaHijo.EsDespuesdelnivel5", True),
    prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", 3)], oid=71)
heart2 = point("CorazonOculto2", "HeartBox", 102.5, 3, [prop("active", False)], oid=73)
point("Pinchos5", "Spikes", 104.5, 2, [ref("DanoPorObjeto.Player", PLAYER)])
glow("BrilloPinchos", 104.5, 3)
point("Moneda13", "Coin", 104.5, 5.5)
for i, x in enumerate((110.5, 111.5, 112.5)):
    point("Moneda%d" % (i + 14), "Coin", x, 5.5)
point("Gema", "Gem", 115.5, 5.7, [ref("Gem.Players", PLAYER)], oid=GEM)
for x in (89, 95, 108, 115):
    point("Antorcha", "Antorcha", x, 8.5)

# The hidden hearts' areas, as the scene's coordinator wires them.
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
        tile_layer("MuroDeLaCripta", 1, back, tint="#6f6a96"),
        tile_layer("Columnas", 2, columns, tint="#8a83b4"),
        tile_layer("Suelo", 3, ground, [{"name": "solid", "type": "bool", "value": True}],
                   tint="#a7a0c8"),
        {"id": 4, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
         "visible": True, "draworder": "topdown", "objects": objects},
        {"id": 5, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
         "visible": True, "draworder": "topdown", "objects": zones},
    ],
}
out = pathlib.Path(__file__).resolve().parents[2] / "data" / "levels" / "Nivel11.tmj"
out.write_text(json.dumps(tmj, indent=1) + "\n")
print("wrote", out)
