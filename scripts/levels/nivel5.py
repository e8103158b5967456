#!/usr/bin/env python3
"""Writes level 5, the dark dungeon: data/levels/Nivel5.tmj (tiles, the hero, coins,
checkpoints, hidden hearts and their areas, the gem) and data/scenes/Nivel5.json (lights, acid,
the story, the vendor and the wiring the map cannot hold). Run from the repository root."""
import copy
import json

W, H = 124, 22  # tiles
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


UPPER = 9  # the hall's floor row
LOWER = 19  # the dungeon's floor row
fill(0, 1, 0, H - 1)  # west wall
fill(W - 2, W - 1, 0, H - 1)  # east wall
fill(2, 33, 0, 1)  # the hall's vault
fill(2, 29, UPPER, H - 1)  # the hall's floor and the rock below it
fill(30, W - 3, LOWER, H - 1)  # the dungeon's floor
fill(33, 79, 0, 10)  # rock over the first dungeon
fill(80, W - 3, 0, 6)  # the last hall is taller
# The hall's acid trough.
clear(21, 22, UPPER, UPPER)
# Acid pools of the dungeon: gaps one tile deep.
POOLS = [(42, 43), (50, 51), (54, 55), (60, 61), (64, 65), (68, 69)]
for a, b in POOLS:
    clear(a, b, LOWER, LOWER)
# The acid moat of the last hall and its planks.
ACID_MOAT = (86, 97)
clear(ACID_MOAT[0], ACID_MOAT[1], LOWER, LOWER)
PLANKS = [(87, 88, 17), (91, 92, 16), (95, 96, 17)]
for a, b, r in PLANKS:
    fill(a, b, r, r, PLANK)
# The bottomless pit before the gem.
PIT = (104, 105)
clear(PIT[0], PIT[1], LOWER, H - 1)
# Surfaces: the top row of every solid run that has air above becomes a floor tile, and some
# fill shows cracks.
for r in range(H):
    for c in range(W):
        if solid[r][c] == FILL and (r == 0 or solid[r - 1][c] == 0):
            solid[r][c] = TOP
        elif solid[r][c] == FILL and (c * 7 + r * 3) % 11 == 0:
            solid[r][c] = CRACK

# The walls behind: the hall in grey stone with banners and torches, the dungeon in damp stone.
hall = [[0] * W for _ in range(H)]
dungeon = [[0] * W for _ in range(H)]
for r in range(2, UPPER):
    for c in range(2, 33):
        hall[r][c] = BACK
        if c % 6 == 3:
            hall[r][c] = PILLAR
        elif c % 12 == 7 and r == 4:
            hall[r][c] = BANNER
        elif c % 12 == 1 and r == 3:
            hall[r][c] = WINDOW
for r in range(UPPER, LOWER):
    for c in range(30, 33):
        dungeon[r][c] = BACK
for r in range(7, LOWER):
    for c in range(33, W - 2):
        if solid[r][c]:
            continue
        dungeon[r][c] = BACK
        if c % 9 == 4:
            dungeon[r][c] = PILLAR
        elif (c * 5 + r) % 13 == 0:
            dungeon[r][c] = CRACK


def csv(grid):
    return [v for row in grid for v in row]


# ---------------------------------------------------------------- map objects
map_objects = []
zones = []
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


START_X, START_Y = wx(4), wy(UPPER) + 0.0125
point("PuntoDeOrigen", "", START_X, START_Y, oid=1)
point("KeyNone", "", START_X, START_Y, oid=2)
point("Player", "Player", START_X, START_Y, [
    prop("PlayerController.OriginPoint", 1, "object"),
    prop("PlayerHealth.OriginPoint", 1, "object"),
    prop("PlayerHealth.Key", 2, "object"),
    prop("FreezeInAni.Key", 2, "object")], oid=PLAYER)

coin_cols = [(10, UPPER), (11, UPPER), (16, UPPER), (17, UPPER), (36, LOWER), (37, LOWER),
             (46, LOWER), (47, LOWER), (56, LOWER), (57, LOWER), (58, LOWER), (74, LOWER),
             (83, LOWER), (100, LOWER), (101, LOWER), (110, LOWER), (111, LOWER)]
for i, (c, r) in enumerate(coin_cols):
    point("Moneda%d" % (i + 1), "Coin", wx(c), wy(r) + 0.125)
# Coins over the jumps, for the brave.
for i, (c, r) in enumerate([(42.5, LOWER - 3), (62.5, LOWER - 2), (66.5, LOWER - 2),
                            (91.5, 14)]):
    point("MonedaDelSalto%d" % (i + 1), "Coin", (c + 0.5) * T, wy(r))


def faro(name, col, row):
    y = wy(row)
    point(name, "Lighthouse", wx(col), y, [
        prop("FaroPuntoDeControl.OriginPoint", 1, "object"),
        prop("FaroPuntoDeControl.PosX", wx(col)),
        prop("FaroPuntoDeControl.PosY", y + 0.0125)])


faro("FaroDelPozo", 26, UPPER)
faro("FaroDeLaMazmorra", 81, LOWER)

GEM = point("Gema", "Gem", wx(117), wy(LOWER) + 0.175, [
    prop("Gem.Players", PLAYER, "object"), prop("Gem.EsElNivel1", False)])

# Hidden hearts for a struggling player and the areas that decide on them.
hearts = []
for i, col in enumerate([38, 76, 99]):
    hearts.append(point("CorazonOculto%d" % (i + 1), "HeartBox", wx(col), wy(LOWER),
                        [prop("active", False)]))
dd_areas = []
for i, (col, life) in enumerate([(35, 3), (73, 3), (98, 4)]):
    dd_areas.append(zone("AreaDificultad%d" % (i + 1), "DificultadDinamicaHijo", col, col,
                         LOWER - 4, LOWER - 1, [
                             prop("DificultadDinamicaHijo.EsDelInicio5niveles", True),
                             prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", life),
                             prop("DificultadDinamicaHijo.Corazon", hearts[i], "object")]))
zone("ZonaDeCaida", "Disable", PIT[0], PIT[1], H - 2, H - 1)

tmj = {
    "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
    "orientation": "orthogonal", "renderorder": "right-down", "width": W, "height": H,
    "tilewidth": 16, "tileheight": 16, "infinite": False, "nextlayerid": 6,
    "nextobjectid": next_id[0] + 1, "tilesets": [{"firstgid": 1, "source": "castle.tsj"}],
    "layers": [
        {"id": 1, "name": "MuroDelSalon", "type": "tilelayer", "x": 0, "y": 0, "width": W,
         "height": H, "opacity": 1, "visible": True, "tintcolor": "#8a86a8",
         "data": csv(hall)},
        {"id": 2, "name": "MuroDeLaMazmorra", "type": "tilelayer", "x": 0, "y": 0, "width": W,
         "height": H, "opacity": 1, "visible": True, "tintcolor": "#5e6e66",
         "data": csv(dungeon)},
        {"id": 3, "name": "Suelo", "type": "tilelayer", "x": 0, "y": 0, "width": W,
         "height": H, "opacity": 1, "visible": True, "tintcolor": "#b4b0c8",
         "properties": [{"name": "solid", "type": "bool", "value": True}],
         "data": csv(solid)},
        {"id": 4, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
         "visible": True, "draworder": "topdown", "objects": map_objects},
        {"id": 5, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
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


def light(color, radius, intensity):
    return {"type": "Light", "color": color, "radius": radius, "intensity": intensity}


def group(name, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    return add(o)


ORANGE = [1, 0.55, 0.2]
GREEN = [0.45, 1, 0.35]


def torch(parent, col, row):
    add({"name": "Antorcha", "parent": parent, "position": [wx(col), wy(row)],
         "components": [{"type": "Sprite", "sheet": "castle", "frame": TORCH - 1, "order": -50},
                        light(ORANGE, 0.85, 1)]})


def chandelier(parent, col, row):
    c = add({"name": "Candelabro", "parent": parent, "position": [wx(col), wy(row)],
             "components": [{"type": "Sprite", "sheet": "candle", "order": 4,
                             "color": [1, 0.85, 0.6, 1]}, light([1, 0.75, 0.4], 1.1, 0.9),
                            {"type": "LightsScript2D"}]})
    add({"name": "Cadena", "parent": c, "position": [0, 0.2],
         "components": [{"type": "Sprite", "sheet": "chain", "order": 3}]})


def ornament(parent, col, row, frame=BANNER - 1, color=(0.8, 0.3, 0.3, 1)):
    add({"name": "Adorno", "parent": parent, "position": [wx(col), wy(row)],
         "components": [{"type": "Sprite", "sheet": "castle", "frame": frame, "order": -40,
                         "color": list(color)}, light([0.9, 0.4, 0.35], 0.35, 0.5),
                        {"type": "LightsScript2D"}]})


def acid_glow(parent, c0, c1, row):
    for c in range(c0, c1 + 1, 2):
        add({"name": "AcidoBrillo", "parent": parent, "position": [(c + 1) * T, wy(row) - 0.1],
             "components": [light(GREEN, 0.6, 0.9)]})


def acid_pool(c0, c1, row):
    """The acid lying in the gap of map row `row` from column c0 to c1."""
    p = add({"name": "Acido", "position": [(c0 + c1 + 1) / 2 * T, wy(row + 1)],
             "components": [{"type": "BoxShape", "size": [(c1 - c0 + 1) * T, 0.18],
                             "offset": [0, 0.09], "is_trigger": True},
                            {"type": "DanoPorObjeto", "Dano": 2, "Player": PLAYER}]})
    for i, c in enumerate(range(c0, c1 + 1)):
        add({"name": "TileAcido", "parent": p, "position": [(c - (c0 + c1) / 2) * T, 0],
             "components": [{"type": "Sprite", "sheet": "acid", "frame": i % 3, "order": 2}]})


# The level's own global light, darkened by the fall (the prefab's one is put out).
LUZ_GLOBAL = add({"name": "LuzGlobalMazmorra", "components": [
    {"type": "Light", "global": True, "color": [0.5, 0.5, 0.78], "intensity": 0.6},
    {"type": "Animator", "controller": "LuzGlobalMazmorra"},
    {"type": "GlobalLightUpScript", "DesactivarLuegoDeCaerNivel5": True}]})
LUZ_PLAYER = add({"name": "LuzDelPlayer", "parent": PLAYER, "position": [0, 0.15],
                  "active": False, "components": [
                      {"type": "Light", "color": [0.7, 0.8, 1], "radius": 0.7, "intensity": 0},
                      {"type": "Animator", "controller": "LuzQueSeEnciende"},
                      {"type": "GlobalLightUpScript"}]})

# Light and decoration sets of the four parts.
sets = {}
for part, active in [("Parte1", False), ("PriSegu", True), ("Parte2", False),
                     ("SeguTer", False), ("Parte3", False)]:
    for kind in ["Acido", "SimplesCandles", "Chandeliers", "Adornos"]:
        if part == "PriSegu" and kind == "Acido":
            continue
        sets[kind + part] = group(kind + part, active)

for c in [5, 12, 19]:
    torch(sets["SimplesCandlesParte1"], c, 6)
for c in [9, 16]:
    chandelier(sets["ChandeliersParte1"], c, 3)
for c in [7, 19]:
    ornament(sets["AdornosParte1"], c, 5)
acid_glow(sets["AcidoParte1"], 21, 22, UPPER)
torch(sets["SimplesCandlesPriSegu"], 27, 6)
torch(sets["SimplesCandlesPriSegu"], 34, 16)
chandelier(sets["ChandeliersPriSegu"], 31, 3)
ornament(sets["AdornosPriSegu"], 25, 5)
for c in [45, 57, 66]:
    torch(sets["SimplesCandlesParte2"], c, 15)
for c in [48, 63]:
    chandelier(sets["ChandeliersParte2"], c, 12)
for c in [39, 55]:
    ornament(sets["AdornosParte2"], c, 14, color=(0.5, 0.7, 0.5, 1))
for a, b in POOLS[:3]:
    acid_glow(sets["AcidoParte2"], a, b, LOWER)
for a, b in POOLS[3:]:
    acid_glow(sets["AcidoSeguTer"], a, b, LOWER)
torch(sets["SimplesCandlesSeguTer"], 78, 15)
torch(sets["SimplesCandlesSeguTer"], 85, 13)
chandelier(sets["ChandeliersSeguTer"], 75, 12)
ornament(sets["AdornosSeguTer"], 82, 13, color=(0.5, 0.7, 0.5, 1))
acid_glow(sets["AcidoParte3"], ACID_MOAT[0], ACID_MOAT[1], LOWER)
for c in [102, 112, 119]:
    torch(sets["SimplesCandlesParte3"], c, 14)
for c in [94, 116]:
    chandelier(sets["ChandeliersParte3"], c, 9)
for c in [108, 114]:
    ornament(sets["AdornosParte3"], c, 12)


def manager_zone(name, flag, col, r0, r1, fields, width=1):
    f = {"type": "LightManagerM1N5", flag: True}
    f.update(fields)
    add({"name": name, "position": [(col + width / 2) * T, (wy(r1 + 1) + wy(r0)) / 2],
         "components": [{"type": "BoxShape", "size": [width * T, (r1 - r0 + 1) * T],
                         "is_trigger": True}, f]})


def part_fields(part):
    return {k + part: sets[k + part] for k in ["Acido", "SimplesCandles", "Chandeliers", "Adornos"]
            if k + part in sets}


manager_zone("LucesParte1", "EsPrimeraParte", 4, UPPER - 3, UPPER - 1, part_fields("Parte1"))
f2 = part_fields("Parte1")
f2.update(part_fields("Parte2"))
f2.update(part_fields("SeguTer"))
# Across the bottom of the well, wherever the hero lands.
manager_zone("LucesParte2", "EsSegundaParte", 30, LOWER - 5, LOWER - 1, f2, width=4)
f3 = part_fields("Parte2")
f3.update(part_fields("PriSegu"))
f3.update(part_fields("Parte3"))
manager_zone("LucesParte3", "EsTerceraParte", 80, LOWER - 4, LOWER - 1, f3)
manager_zone("LucesParte4", "EsCuartaParte", 108, LOWER - 4, LOWER - 1, part_fields("SeguTer"))

# The fall into darkness: a zone across the well.
add({"name": "CaidaALaOscuridad", "position": [wx(31), wy(13)],
     "components": [{"type": "BoxShape", "size": [3 * T, 2 * T], "is_trigger": True},
                    {"type": "ActivadorAnimatorGlobalM1N5", "GlobalLight": LUZ_GLOBAL,
                     "LuzDelPlayer": LUZ_PLAYER}]})

# Acid.
acid_pool(21, 22, UPPER)
for a, b in POOLS:
    acid_pool(a, b, LOWER)
acid_pool(ACID_MOAT[0], ACID_MOAT[1], LOWER)

# Candles that burn only while the hero is near.
for c in [40, 49, 59, 72, 84, 102]:
    v = add({"name": "Vela", "position": [wx(c), wy(LOWER)],
             "components": [{"type": "Sprite", "sheet": "candle", "order": 3},
                            {"type": "BoxShape", "size": [1.25, 0.8], "offset": [0, 0.4],
                             "is_trigger": True},
                            {"type": "Animator", "controller": "LuzParpadea", "enabled": False}]})
    luz = add({"name": "Luz", "parent": v, "position": [0, 0.275], "active": False,
               "components": [light([1, 0.5, 0.15], 0.9, 1.2)]})
    objs[-2]["components"].append({"type": "LightStayOnOff", "Luz": luz, "TieneAnimator": True})

# The coordinator of the hidden hearts.
DD = add({"name": "DificultadDinamica", "components": [dict(
    [("type", "DificultadDinamicaPadre")] +
    [(("CorazonHijo%s" % ("" if i == 0 else i)), a) for i, a in enumerate(dd_areas)] +
    [(("CorazonHijo%sActivo" % ("" if i == 0 else i)), True) for i in range(len(dd_areas))])]})

# ---- the story, the vendor, the sign: copied from the shop arena's set-up and re-aimed.
arena = {o["id"]: o for o in json.load(open("data/scenes/ArenaTienda.json"))["objects"]}
remap = {}
PAUSE = "900/PausaNivel"
fixed = {1: "900/GameManager", 3: PLAYER, 200: "900/HUD", 201: "900/HUD/BarraDeCorazones",
         207: "900/HUD/ContadorDeMonedas", 250: "900/ControlesTactiles", 275: PAUSE,
         "275/BotonPausa": PAUSE + "/BotonPausa"}
COPIED = [60, 70, 71, 72, 73, 300, 301, 302, 303, 304, 305, 306, 307, 320, 321, 322, 323, 324,
          325, 326, 327, 401, 402, 403, 410, 430, 431, 411, 432, 433, 412, 434, 435, 413, 436,
          437, 500, 501, 502, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 530,
          531, 532, 50, 420, 421, 422, 423, 424, 425, 426, 91, 92]
for old in COPIED:
    sid[0] += 1
    remap[old] = sid[0]


def re_aim(v):
    if isinstance(v, bool):
        return v
    if isinstance(v, int):
        return remap.get(v, fixed.get(v, v))
    if isinstance(v, str):
        return fixed.get(v, v)
    if isinstance(v, list):
        return [re_aim(x) for x in v]
    return v


REF_KEYS = {"target", "parent", "Dialogo", "player", "Player", "textDisplay", "continueButton",
            "EsteDialogo", "BoxActivador", "Vendedor", "VendedorBoxHijo", "CanvasDialogos",
            "Senaletica", "BotonPausa", "ControlesMoviles", "BotonContinuar", "VendedorReal",
            "EsteObjeto", "CanvasMenuVendedro", "GridMenuVendedro", "Coins", "Health",
            "TextoGastarMonedas", "TextoNoQuedanMonedas", "LetreroUI", "TextoAMostrar",
            "ControlesTouch"}
for old in COPIED:
    o = copy.deepcopy(arena[old])
    o["id"] = remap[old]
    if "parent" in o:
        o["parent"] = re_aim(o["parent"])
    for c in o.get("components", []):
        for k in list(c):
            if k in REF_KEYS:
                c[k] = re_aim(c[k])
    objs.append(o)


def obj(old):
    return next(o for o in objs if o["id"] == remap[old])


def comp(old, t):
    return next(c for c in obj(old)["components"] if c["type"] == t)


STORY_COL, VENDOR_COL, SIGN_COL = 8, 13, 20
obj(60)["name"] = "Prisionero"
obj(60)["position"] = [wx(STORY_COL), wy(UPPER) + 0.0125]
for old in (70, 73):
    obj(old)["position"] = [wx(VENDOR_COL), wy(UPPER) + 0.0125]
obj(50)["position"] = [wx(SIGN_COL), wy(UPPER)]
obj(50)["components"][0] = {"type": "Sprite", "sheet": "sign", "order": 3}
comp(50, "BoxShape")["offset"] = [0, 0.25]
# The sign is read with the game running: with the clock stopped the hero's interact pose cannot
# end, and the close control would open the sign again at once.
comp(50, "LetreroScript")["ElJuegoSePausa"] = False
comp(302, "Dialogos")["sentences"] = [
    "Por fin alguien baja hasta aquí. Esta es la vieja mazmorra del castillo.",
    "La única salida es el pozo de ahí delante. Abajo no hay luz y el suelo está lleno de ácido.",
    "El mercader ya te atenderá. ¡Suerte, viajero!"]
comp(303, "DialogosEng")["sentences"] = [
    "At last someone comes down here. This is the castle's old dungeon.",
    "The only way on is the well ahead. Below there is no light, and the floor is full of acid.",
    "The merchant will serve you now. Good luck, traveller!"]
for old in (302, 303):
    c = obj(old)["components"][0]
    c["typingSpeed"] = 0.02
comp(422, "UiText")["text"] = "¡Peligro! Ácido en el fondo del pozo."
comp(423, "UiText")["text"] = "Danger! Acid at the bottom of the well."
# Closing the shop hides the talking vendor, as in the arena; the standing one stays.
RESP = add({"name": "RespuestasDelNivel", "components": [
    {"type": "RespuestaParaElNivelM1N5", "GameManager": "900/GameManager",
     "DialogmanagerEsp": remap[302], "DialogmanagerEng": remap[303],
     "TextoPeligro": remap[422], "TextDanger": remap[423]},
    {"type": "RespuestaParaElNivelM1N5", "GameManager": "900/GameManager",
     "DialogmanagerEsp": remap[322], "DialogmanagerEng": remap[323]},
    {"type": "ActivadorDeDialosM1N1", "GameManager": "900/GameManager",
     "TextoCerrar": remap[531], "TextClose": remap[532], "TextoTienda": remap[501],
     "TextShop": remap[502], "TextoGastaTusMonedas": remap[432],
     "TextSpendYourCoins": remap[433], "TextoNoQuedanMonedas": remap[434],
     "TextYouHaveNoCoins": remap[435], "TextoVidaLlena": remap[436],
     "TextFullLife": remap[437], "TextoCorazonesComprado": remap[430],
     "TextHeartPurchased": remap[431]},
    {"type": "ActivadorDeDialosM1N1", "GameManager": "900/GameManager",
     "TextoCerrar": remap[425], "TextClose": remap[426]}]})

level = {"id": 900, "prefab": "Level", "set": {
    "GameManager/GameManager": {
        "nivelActual": 5, "Player": PLAYER, "DifcultadDinamica": DD,
        "CoinsStringActualesVendedor": "Total Coins: ",
        "HeartsStringActualesVendedor": "Current Hearts: ",
        "VendedortextCoins": remap[402], "VendedortextHearts": remap[403],
        "CorazonesComprado": remap[410], "GastaTusMoendas": remap[411],
        "NoQuedanMonedas": remap[412], "VidaLlena": remap[413],
        "SonidoHeartComprado": remap[91], "NoSound": remap[92],
        "ControlesTactiles": "900/ControlesTactiles"},
    "LuzGlobal/Light": {"intensity": 0},
    "CameraRig/CameraRig": {"target": PLAYER, "bounds_min": [0, 0], "bounds_max": [W * T, H * T]},
    "Musica/SoundSource": {"clip": "music_castle_dark"},
    "SelectorDeIdioma/SelectorDeIdioma": {"TieneRespuestaDeNivel": True,
                                          "RespuestasParaEsteNivel": RESP},
    "NivelCompleto/SubtituloNivelCompleto/UiText": {"text": "Out of the dark: the dungeon gem."},
    "NivelCompleto/BotonContinuar/UiButton": {"target": GEM},
    "ControlesTactiles/BotonInteractuar/UiCall": [{"target": PLAYER}, {"target": PLAYER}],
    "ControlesTactiles/BotonEscudo/UiCall": [{"target": PLAYER}, {"target": PLAYER}],
    "ControlesTactiles/BotonAtaque/UiCall": {"target": PLAYER},
    "ControlesTactiles/BotonSalto/UiCall": {"target": PLAYER},
    "PausaNivel/CanvasPausa/BotonReiniciarPausa/UiCall": {"int_arg": 5}}}

scene = {
    "map": "Nivel5",
    "map_set": {
        "Player": {
            "PlayerController": {"_joystick": "900/ControlesTactiles/Joystick"},
            "PlayerHealth": {"heartUI": "900/HUD/BarraDeCorazones", "HUD": "900/HUD",
                             "ConvasGameOverMenu": "900/CanvasGameOver",
                             "GridGameOverMenu": "900/GridGameOver",
                             "gameManager": "900/GameManager",
                             "ControlesMoviles": "900/ControlesTactiles",
                             "LuzPlayer": LUZ_PLAYER, "DificultadDinamica": DD}},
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


def dump_map(m):
    text = json.dumps(m, indent=1, ensure_ascii=False)
    return text + "\n"


open("data/levels/Nivel5.tmj", "w").write(dump_map(tmj))
open("data/scenes/Nivel5.json", "w").write(dump_scene(scene))
print("Nivel5: %d x %d tiles, %d map objects, %d zones, %d scene objects" %
      (W, H, len(map_objects), len(zones), len(objs)))
