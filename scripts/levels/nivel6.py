#!/usr/bin/env python3
"""Writes level 6, the portcullis: data/levels/Nivel6.tmj (tiles, the hero, coins, checkpoints,
hidden hearts and their areas, the gem) and data/scenes/Nivel6.json (the gates and their levers,
the dropping platform, the collapsing bridge, the cascade, the chest and its key, the soldiers'
pool and the wiring the map cannot hold). Run from the repository root."""
import json

W, H = 112, 16  # tiles
T = 0.25  # world units per tile
PLAYER = 3

# Castle tiles (gid = frame + 1).
TOP, FILL, BACK, PILLAR, WINDOW, BATTLE, CRACK, BANNER, PLANK, TORCH = range(1, 11)


def wy(row):
    """World y of the top edge of map row `row`."""
    return (H - row) * T


def wx(col):
    """World x of the centre of map column `col`."""
    return (col + 0.5) * T


# ---------------------------------------------------------------- tiles
solid = [[0] * W for _ in range(H)]


def fill(c0, c1, r0, r1, tile=FILL):
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            solid[r][c] = tile


def clear(c0, c1, r0, r1):
    fill(c0, c1, r0, r1, 0)


FLOOR = 12
fill(0, 1, 0, H - 1)
fill(W - 2, W - 1, 0, H - 1)
fill(2, W - 3, 0, 1)  # the vault
fill(2, W - 3, FLOOR, H - 1)
# Bottomless gaps: under the dropping platform, the bridge and the cascade.
DROP_PIT = (30, 33)
BRIDGE_PIT = (44, 48)
CASCADE_PIT = (56, 65)
for a, b in (DROP_PIT, BRIDGE_PIT, CASCADE_PIT):
    clear(a, b, FLOOR, H - 1)
# The courtyard, the pit its soldiers walk into, and the barracks over its far end: a ledge
# behind the second gate, the way on passing under it.
YARD_PIT = (78, 79)
clear(YARD_PIT[0], YARD_PIT[1], FLOOR, H - 1)
BARRACKS = (91, 96, 9)  # ledge columns and row
fill(BARRACKS[0], BARRACKS[1], BARRACKS[2], BARRACKS[2])
fill(BARRACKS[1] + 1, BARRACKS[1] + 1, 2, BARRACKS[2])
# A spike notch between the platform and the bridge.
SPIKES = 41
clear(SPIKES, SPIKES, FLOOR, FLOOR)
for r in range(H):
    for c in range(W):
        if solid[r][c] == FILL and (r == 0 or solid[r - 1][c] == 0):
            solid[r][c] = TOP
        elif solid[r][c] == FILL and (c * 5 + r * 3) % 13 == 0:
            solid[r][c] = CRACK

wall = [[0] * W for _ in range(H)]
for r in range(2, FLOOR):
    for c in range(2, W - 2):
        wall[r][c] = BACK
        if c % 8 == 5:
            wall[r][c] = PILLAR
        elif c % 16 == 1 and r == 4:
            wall[r][c] = BANNER
        elif c % 16 == 9 and r == 3:
            wall[r][c] = WINDOW
        elif c % 16 == 13 and r == 6:
            wall[r][c] = TORCH


def csv(grid):
    return [v for row in grid for v in row]


# ---------------------------------------------------------------- map objects
map_objects, zones = [], []
next_id = [10]


def new_id():
    next_id[0] += 1
    return next_id[0]


def prop(name, value, kind=None):
    if kind is None:
        kind = {bool: "bool", int: "int", float: "float", str: "string"}[type(value)]
    return {"name": name, "type": kind, "value": value}


def point(name, cls, x, y, props=(), oid=None):
    o = {"id": oid or new_id(), "name": name, "type": cls, "x": round(x / T * 16, 3),
         "y": round((H * T - y) / T * 16, 3), "width": 0, "height": 0, "rotation": 0,
         "visible": True, "point": True}
    if props:
        o["properties"] = list(props)
    map_objects.append(o)
    return o["id"]


def zone(name, cls, c0, c1, r0, r1, props=()):
    o = {"id": new_id(), "name": name, "type": cls, "x": c0 * 16, "y": r0 * 16,
         "width": (c1 - c0 + 1) * 16, "height": (r1 - r0 + 1) * 16, "rotation": 0,
         "visible": True}
    if props:
        o["properties"] = list(props)
    zones.append(o)
    return o["id"]


GROUND = wy(FLOOR)
START_X, START_Y = wx(3), GROUND + 0.0125
KEY = 4  # the chest's key
point("PuntoDeOrigen", "", START_X, START_Y, oid=1)
point("KeyNone", "", START_X, START_Y, oid=2)
point("Player", "Player", START_X, START_Y, [
    prop("PlayerController.OriginPoint", 1, "object"),
    prop("PlayerHealth.OriginPoint", 1, "object"),
    prop("PlayerHealth.Key", KEY, "object"),
    prop("FreezeInAni.Key", KEY, "object")], oid=PLAYER)
CHEST_COL = 100
point("LlaveDelCofre", "Key", wx(76), GROUND + 0.075, [prop("tag", "KeyCofres")], oid=KEY)

for i, c in enumerate([5, 6, 7, 21, 25, 26, 37, 38, 39, 51, 52, 68, 69, 84, 85, 103, 105]):
    point("Moneda%d" % (i + 1), "Coin", wx(c), GROUND + 0.125)


def faro(name, col):
    point(name, "Lighthouse", wx(col), GROUND, [
        prop("FaroPuntoDeControl.OriginPoint", 1, "object"),
        prop("FaroPuntoDeControl.PosX", wx(col)),
        prop("FaroPuntoDeControl.PosY", GROUND + 0.0125)])


faro("FaroDeLaReja", 23)
faro("FaroDelPatio", 72)
GEM = point("Gema", "Gem", wx(108), GROUND + 0.175, [
    prop("Gem.Players", PLAYER, "object"), prop("Gem.EsElNivel1", False)])

hearts = [point("CorazonOculto%d" % (i + 1), "HeartBox", wx(c), GROUND, [prop("active", False)])
          for i, c in enumerate([27, 54, 70])]
dd_areas = [zone("AreaDificultad%d" % (i + 1), "DificultadDinamicaHijo", c, c, FLOOR - 4, FLOOR - 1,
                 [prop("DificultadDinamicaHijo.EsDespuesdelnivel5", True),
                  prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", 3),
                  prop("DificultadDinamicaHijo.Corazon", hearts[i], "object")])
            for i, c in enumerate([26, 53])]
point("Pinchos", "Spikes", wx(SPIKES), wy(FLOOR + 1), [prop("DanoPorObjeto.Player", PLAYER, "object")])
for name, (a, b) in [("CaidaBajoLaPlataforma", DROP_PIT), ("CaidaBajoElPuente", BRIDGE_PIT),
                     ("CaidaBajoLaCascada", CASCADE_PIT), ("CaidaDelPatio", YARD_PIT)]:
    zone(name, "Disable", a, b, H - 2, H - 1)

tmj = {
    "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
    "orientation": "orthogonal", "renderorder": "right-down", "width": W, "height": H,
    "tilewidth": 16, "tileheight": 16, "infinite": False, "nextlayerid": 5,
    "nextobjectid": next_id[0] + 1, "tilesets": [{"firstgid": 1, "source": "castle.tsj"}],
    "layers": [
        {"id": 1, "name": "MuroDeLaBarbacana", "type": "tilelayer", "x": 0, "y": 0, "width": W,
         "height": H, "opacity": 1, "visible": True, "tintcolor": "#b0a08c", "data": csv(wall)},
        {"id": 2, "name": "Suelo", "type": "tilelayer", "x": 0, "y": 0, "width": W, "height": H,
         "opacity": 1, "visible": True, "tintcolor": "#c8b8a0",
         "properties": [{"name": "solid", "type": "bool", "value": True}], "data": csv(solid)},
        {"id": 3, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
         "visible": True, "draworder": "topdown", "objects": map_objects},
        {"id": 4, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
         "visible": True, "draworder": "topdown", "objects": zones},
    ],
}

# ---------------------------------------------------------------- scene objects
objs = []
sid = [1000]


def add(o):
    if "id" not in o:
        sid[0] += 1
        o["id"] = sid[0]
    objs.append(o)
    return o["id"]


ORANGE = [1, 0.55, 0.2]
for c in range(6, W - 4, 8):
    add({"name": "Antorcha", "position": [wx(c), wy(6)],
         "components": [{"type": "Light", "color": ORANGE, "radius": 0.9, "intensity": 1}]})

# Two portcullises on one pair of levers: the first lever raises the gate on the way and, far
# ahead, the barracks' gate; the second, at the courtyard, lets both down and shuts the
# barracks before the hero crosses.
GATE1 = add({"name": "Reja1", "prefab": "Gate", "position": [wx(12), GROUND]})
GATE2 = add({"name": "Reja2", "prefab": "Gate", "position": [wx(BARRACKS[0]), wy(BARRACKS[2])]})
for name, col, kind in [("PalancaSubeRejas", 9, "PalancaParaPuertaN6R"),
                        ("PalancaBajaRejas", 74, "PalancaParaPuertaVuelveN6R")]:
    sign = add({"name": "Senal" + name, "position": [wx(col), GROUND + 0.45],
                "components": [{"type": "Sprite", "sheet": "sign", "order": 6}]})
    add({"name": name, "position": [wx(col), GROUND], "components": [
        {"type": "Sprite", "sheet": "lever_base", "order": 5},
        {"type": "BoxShape", "size": [0.2, 0.25], "offset": [0, 0.125], "is_trigger": True},
        {"type": "Animator", "controller": "Lever"},
        {"type": "SoundSource", "clip": "lever"},
        {"type": kind, "TiempoVolver": 1, "Puerta1": GATE1, "Puerta2": GATE2,
         "Senaletica": sign}]})
    add({"name": "Handle", "parent": objs[-1]["id"], "position": [0, 0.075], "rotation": 35,
         "components": [{"type": "Sprite", "sheet": "lever_handle", "order": 4}]})

# The platform over the first pit, dropped by the switch on its far side once crossed.
pieces = [add({"name": "PiezaDeLaPlataforma%d" % (i + 1), "prefab": "CuboCae",
               "position": [(DROP_PIT[0] + 0.5 + i * 1.5) * T, GROUND - 0.375]})
          for i in range(3)]
PLATFORM = add({"name": "PlataformaQueCae", "layer": "ground",
                "position": [(DROP_PIT[0] + DROP_PIT[1] + 1) / 2 * T, GROUND],
                "components": [{"type": "Body", "body_type": "kinematic", "freeze_rotation": True},
                               {"type": "BoxShape", "size": [(DROP_PIT[1] - DROP_PIT[0] + 1) * T,
                                                             0.125], "offset": [0, -0.0625]},
                               {"type": "PlataformaCaeRn6", "Cubo1": pieces[0],
                                "Cubo2": pieces[1], "Cubo3": pieces[2]}]})
for dx in (-0.25, 0.25):
    add({"name": "Tablon", "parent": PLATFORM, "position": [dx, 0],
         "components": [{"type": "Sprite", "sheet": "platform", "order": 5,
                         "color": [0.85, 0.75, 0.6, 1]}]})
add({"name": "InterruptorDeLaPlataforma", "position": [wx(DROP_PIT[1] + 2), GROUND + 0.25],
     "components": [{"type": "BoxShape", "size": [0.25, 0.5], "is_trigger": True},
                    {"type": "PlataformaRN6", "Plataforma": PLATFORM}]})

# The bridge of blocks on chains, which gives way under the plate on its far side.
bridge = {}
for i in range(5):
    x = (BRIDGE_PIT[0] + i + 0.5) * T
    bridge["Bloque%d" % (i + 1)] = add({"name": "BloquePuente%d" % (i + 1), "prefab": "BloquePuente",
                                        "position": [x, GROUND - 0.125],
                                        "set": {"DistanceJoint": {"connected_anchor": [x, wy(4)]}}})
for side, x in [("Cadena", BRIDGE_PIT[0] * T + 0.025), ("CadenaB", (BRIDGE_PIT[1] + 1) * T - 0.025)]:
    for k in range(3):
        y = GROUND + 0.125 + k * 0.25
        bridge["%s%d" % (side, k)] = add({"name": "%s%d" % (side, k), "prefab": "Eslabon",
                                          "position": [x, y],
                                          "set": {"HingeJoint": {"connected_anchor": [x, y + 0.125]}}})
plate = {"type": "CaePlataforma"}
plate.update(bridge)
add({"name": "PlacaDelPuente", "position": [(BRIDGE_PIT[1] + 1.6) * T, GROUND + 0.075],
     "components": [{"type": "BoxShape", "size": [0.2, 0.15], "is_trigger": True},
                    {"type": "SoundSource", "clip": "rocks"}, plate]})

# The cascade: the floor over the last pit crumbles block by block behind the running hero.
cascade = {"type": "PlataformasFallScript", "Timepo": 0.3, "TieneAudio": True,
           "RocasCaenSonido": "RocksSound"}
for k, c in enumerate(range(CASCADE_PIT[0], CASCADE_PIT[1] + 1)):
    cascade["Cubo%d" % k] = add({"name": "CuboCascada%d" % k, "prefab": "CuboCae",
                                 "position": [wx(c), GROUND - 0.125]})
add({"name": "ZonaDeCascada", "position": [CASCADE_PIT[0] * T - 0.1, GROUND + 0.25],
     "components": [{"type": "BoxShape", "size": [0.15, 0.5], "is_trigger": True}, cascade]})

# The barracks: soldiers come out one after another, turn at its back wall and, while the gate
# is up, drop into the courtyard and cross it into its pit, which hands them back to the pool.
add({"name": "CuartelDeSoldados", "position": [wx(BARRACKS[1] - 1), wy(BARRACKS[2]) + 0.015],
     "components": [{"type": "EnemyPooling", "enemyTemplate": "SoldadoDeReserva", "amount": 2,
                     "instantiateGap": 7}]})

# The chest that the key opens.
CHEST = add({"name": "Cofre", "position": [wx(CHEST_COL), GROUND], "scale": [1.4, 1.4],
             "components": [{"type": "Sprite", "sheet": "chest", "order": 5},
                            {"type": "CircleShape", "radius": 0.1125, "offset": [0, 0.08],
                             "is_trigger": True},
                            {"type": "Animator", "controller": "Chest"},
                            {"type": "SoundSource", "clip": "chest"}]})
expl = add({"name": "ExplosionCofre", "parent": CHEST, "components": [
    {"type": "Light", "color": [1, 0.8, 0.4], "radius": 0.875, "intensity": 1.6},
    {"type": "TiempoDeSonidoEspada", "TiempoDeVida": 0.6, "SoloDesactivar": True}]})
content = add({"name": "ContenidoCofre", "position": [wx(CHEST_COL), GROUND + 0.15]})
add({"name": "MonedasDelCofre", "parent": content, "prefab": "Coin", "scale": [1.6, 1.6],
     "set": {"AddCoins": {"Monedas": 10}}})
box = add({"name": "CajaCofre", "parent": CHEST, "components": [
    {"type": "Sprite", "sheet": "chest", "order": 4, "color": [0.5, 0.4, 0.3, 0.35]}]})
glow = add({"name": "LuzCofre", "position": [wx(CHEST_COL), GROUND + 0.25],
            "components": [{"type": "Light", "color": [1, 0.75, 0.3], "radius": 0.45,
                            "intensity": 0.7}]})
objs[[o["id"] for o in objs].index(CHEST)]["components"].append(
    {"type": "CofreScript", "Explosion": expl, "ContenidoCofre": content, "BoxCofre": box,
     "TieneLuz": True, "Luz": glow})
key_target = add({"name": "DestinoLlave", "position": [wx(CHEST_COL), GROUND + 0.4]})

# The coordinator of the hidden hearts, which also stands as an area of its own in the courtyard.
dd = {"type": "DificultadDinamicaPadre"}
for i, a in enumerate(dd_areas):
    dd["CorazonHijo%s" % ("" if i == 0 else i)] = a
    dd["CorazonHijo%sActivo" % ("" if i == 0 else i)] = True
DD = add({"name": "DificultadDinamica", "position": [wx(67), GROUND + 0.5], "components": [
    dd, {"type": "BoxShape", "size": [0.25, 1], "is_trigger": True},
    {"type": "DificultadDinamicaScript", "Corazon": hearts[2]}]})

level = {"id": 900, "prefab": "Level", "set": {
    "GameManager/GameManager": {"nivelActual": 6, "Player": PLAYER, "DifcultadDinamica": DD},
    "LuzGlobal/Light": {"color": [0.62, 0.58, 0.7], "intensity": 0.62},
    "CameraRig/CameraRig": {"target": PLAYER, "bounds_min": [0, 0], "bounds_max": [W * T, H * T]},
    "Musica/SoundSource": {"clip": "music_castle"},
    "NivelCompleto/SubtituloNivelCompleto/UiText": {"text": "Through the gates: the gatehouse gem."},
    "NivelCompleto/BotonContinuar/UiButton": {"target": GEM},
    "ControlesTactiles/BotonInteractuar/UiCall": [{"target": PLAYER}, {"target": PLAYER}],
    "ControlesTactiles/BotonEscudo/UiCall": [{"target": PLAYER}, {"target": PLAYER}],
    "ControlesTactiles/BotonAtaque/UiCall": {"target": PLAYER},
    "ControlesTactiles/BotonSalto/UiCall": {"target": PLAYER},
    "PausaNivel/CanvasPausa/BotonReiniciarPausa/UiCall": {"int_arg": 6}}}

scene = {
    "map": "Nivel6",
    "map_set": {
        "Player": {
            "PlayerController": {"_joystick": "900/ControlesTactiles/Joystick"},
            "PlayerHealth": {"heartUI": "900/HUD/BarraDeCorazones", "HUD": "900/HUD",
                             "ConvasGameOverMenu": "900/CanvasGameOver",
                             "GridGameOverMenu": "900/GridGameOver",
                             "gameManager": "900/GameManager",
                             "ControlesMoviles": "900/ControlesTactiles",
                             "DificultadDinamica": DD}},
        "LlaveDelCofre": {"KeysScript": {"target": key_target}},
        "Gema": {"Gem": {"HUDMenu": "900/HUD", "NivelCompletoMenu": "900/NivelCompleto",
                         "GridNivelCompleto": "900/GridNivelCompleto",
                         "ControlesMoviles": "900/ControlesTactiles",
                         "AdManagerNiveles": "900/AdManagerNiveles"}}},
    "objects": [level] + objs,
}


def dump_scene(s):
    out = ["{", '  "map": %s,' % json.dumps(s["map"]), '  "map_set": {']
    items = list(s["map_set"].items())
    for i, (k, v) in enumerate(items):
        out.append("    %s: %s%s" % (json.dumps(k), json.dumps(v, ensure_ascii=False),
                                     "," if i + 1 < len(items) else ""))
    out.append("  },")
    out.append('  "objects": [')
    for i, o in enumerate(s["objects"]):
        out.append("    " + json.dumps(o, ensure_ascii=False) +
                   ("," if i + 1 < len(s["objects"]) else ""))
    out.append("  ]")
    out.append("}")
    return "\n".join(out) + "\n"


open("data/levels/Nivel6.tmj", "w").write(json.dumps(tmj, indent=1, ensure_ascii=False) + "\n")
open("data/scenes/Nivel6.json", "w").write(dump_scene(scene))
print("Nivel6: %d x %d tiles, %d map objects, %d zones, %d scene objects" %
      (W, H, len(map_objects), len(zones), len(objs)))
