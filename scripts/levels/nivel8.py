#!/usr/bin/env python3
"""Writes level 8 (the ruins: the cube): data/levels/Nivel8.tmj and data/scenes/Nivel8.json.
Distances are in tiles from the map's bottom-left corner."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
W, H, G = 104, 18, 4  # map size; ground top
T = 0.25  # world units per tile
RUINS = 1
R_TOP, R_FILL, R_BACK, R_COLUMN, R_CRACK, R_MOSS, R_RUBBLE, R_CARVING, R_VINES = range(9)


def grid():
    return [[0] * W for _ in range(H)]


def put(g, x, y, gid):
    if 0 <= x < W and 0 <= y < H:
        g[H - 1 - y][x] = gid


def fill_rect(g, x0, x1, y0, y1, gid):
    for x in range(x0, x1 + 1):
        for y in range(y0, y1 + 1):
            put(g, x, y, gid)


def layer(lid, name, g, props=None, tint=None):
    out = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": W, "height": H,
           "opacity": 1, "visible": True, "data": [v for row in g for v in row]}
    if tint:
        out["tintcolor"] = tint
    if props:
        out["properties"] = props
    return out


objects, zones = [], []


def px(x):
    return round(x * 16, 3)


def py(y):
    return round((H - y) * 16, 3)


def prop(name, value):
    t = {bool: "bool", int: "int", float: "float"}.get(type(value), "string")
    return {"name": name, "type": t, "value": value}


def ref(name, oid):
    return {"name": name, "type": "object", "value": oid}


def point(oid, name, cls, x, y, props=()):
    o = {"id": oid, "name": name, "type": cls, "x": px(x), "y": py(y), "width": 0, "height": 0,
         "rotation": 0, "visible": True, "point": True}
    if props:
        o["properties"] = list(props)
    objects.append(o)


def zone(oid, name, cls, x0, x1, y0, y1, props=()):
    o = {"id": oid, "name": name, "type": cls, "x": px(x0), "y": py(y1), "width": px(x1 - x0),
         "height": px(y1 - y0), "rotation": 0, "visible": True}
    if props:
        o["properties"] = list(props)
    zones.append(o)


# ---- the map ----------------------------------------------------------------------------------
LEDGE = range(14, 26)  # the high ledge the first trampoline reaches; the cube lies on it
LEDGE_TOP = G + 6
STAIRS = range(26, 30)
STUB = 40  # a broken column the hero jumps: the carried cube bumps its face
PLATE_X, DOOR_X = 50.5, 53  # the cube's plate and the lift door
GAP = range(70, 72)
TOWER = range(84, 87)  # the wall the second trampoline clears
TOWER_TOP = G + 5


def top_of(x):
    if x in GAP:
        return None
    if x in LEDGE:
        return LEDGE_TOP
    if x in STAIRS:  # the way back up to the ledge, two tiles a step
        return LEDGE_TOP - 2 * (1 + (x - STAIRS.start) // 2)
    if x == STUB:
        return G + 2
    if x in TOWER:
        return TOWER_TOP
    return G


suelo = grid()
for x in range(W):
    top = top_of(x)
    if top is None:
        continue
    for y in range(top):
        kind = R_TOP if y == top - 1 else (R_CRACK if (x * 5 + y) % 9 == 0 else R_FILL)
        if kind == R_FILL and y == top - 2 and x % 3 == 0:
            kind = R_MOSS
        put(suelo, x, y, RUINS + kind)
fill_rect(suelo, 0, 1, 0, H - 1, RUINS + R_FILL)  # west end
fill_rect(suelo, W - 2, W - 1, 0, H - 1, RUINS + R_FILL)  # east end
fill_rect(suelo, DOOR_X, DOOR_X, G + 2, H - 1, RUINS + R_CARVING)  # over the lift door
for y in range(G + 2, H):
    put(suelo, DOOR_X, y, RUINS + (R_CARVING if y % 3 == 0 else R_COLUMN))

fondo = grid()  # the ruined hall behind
for x in range(2, W - 2):
    for y in range(G, 13):
        if top_of(x) is not None and y < top_of(x):
            continue
        gid = R_BACK
        if x % 7 == 0 and y < 12:
            gid = R_COLUMN
        elif x % 7 == 3 and y == 9:
            gid = R_CARVING
        elif x % 11 == 5 and y >= 10:
            gid = R_VINES
        elif (x + y) % 13 == 0:
            gid = R_CRACK
        if y == 12 and x % 4 in (1, 2):
            gid = 0  # a broken roof
        put(fondo, x, y, RUINS + gid if gid else 0)
    if top_of(x) is None:  # the gap shows its depth
        for y in range(0, G):
            put(fondo, x, y, RUINS + R_BACK)
decor = grid()  # rubble and vines in front
for x in range(3, W - 3, 5):
    top = top_of(x)
    if top is not None and top == G and x not in (STUB - 1, STUB + 1):
        put(decor, x, G, RUINS + R_RUBBLE)

g = G + 0.05  # the hero stands here
point(1, "PuntoDeOrigen", "", 3.5, g)
point(2, "KeyNone", "", 3.5, g)
CUBE = 25
point(3, "Player", "Player", 3.5, g, [ref("PlayerController.OriginPoint", 1),
      ref("PlayerHealth.OriginPoint", 1), ref("PlayerHealth.Key", 2), ref("FreezeInAni.Key", CUBE)])
coins = [(5.5, 4.5), (6.5, 4.5), (7.5, 4.5),
         (16.5, LEDGE_TOP + 0.5), (17.5, LEDGE_TOP + 0.5),  # on the ledge
         (69.5, 6.0), (70.5, 7.0), (71.5, 6.0),  # over the gap
         (89.5, 4.5), (90.5, 4.5), (91.5, 4.5),  # past the tower
         (94.5, 4.5), (95.5, 4.5)]
for i, (x, y) in enumerate(coins):
    point(10 + i, "Moneda%d" % (i + 1), "Coin", x, y)
point(CUBE, "CuboDeCompania", "Cube", 21.5, LEDGE_TOP)
for oid, x in [(30, 12.5), (31, 82.5)]:
    point(oid, "Trampolin%d" % (oid - 29), "Trampoline", x, G, [ref("TrampolinScript.player", 3)])
for oid, x in [(40, 35.5), (41, 79.5)]:
    point(oid, "CorazonOculto%d" % (oid - 39), "HeartBox", x, G, [prop("active", False)])
for oid, x in [(45, 31.5), (46, 57.5)]:
    point(oid, "Faro%d" % (oid - 44), "Lighthouse", x, G,
          [ref("FaroPuntoDeControl.OriginPoint", 1), prop("FaroPuntoDeControl.PosX", x * T),
           prop("FaroPuntoDeControl.PosY", g * T)])
point(50, "PlacaDePresion", "PressurePlate", PLATE_X, G,
      [ref("PlataformaActivadoraDePuertaScript.PuertaLevadiza", 51),
       ref("PlataformaActivadoraDePuertaScript.CuboCompania", CUBE)])
point(51, "PuertaLevadiza", "LiftDoor", DOOR_X + 0.5, G)
point(60, "Gema", "Gem", 98.5, G + 0.7, [ref("Gem.Players", 3)])
for i, x in enumerate([74.5, 75.5]):  # spikes past the gap, in plain sight
    point(61 + i, "Pinchos%d" % (i + 1), "Spikes", x, G, [ref("DanoPorObjeto.Player", 3)])
zone(70, "ZonaDeCaida", "Disable", GAP.start, GAP.stop, -2, 1)
for i, (x, heart) in enumerate([(33, 40), (77, 41)]):
    zone(72 + i, "DificultadDinamica%d" % (i + 1), "DificultadDinamicaHijo", x, x + 1, G, G + 3,
         [prop("DificultadDinamicaHijo.EsDespuesdelnivel5", True),
          prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", 3),
          ref("DificultadDinamicaHijo.Corazon", heart)])

tmj = {"compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
       "orientation": "orthogonal", "renderorder": "right-down", "width": W, "height": H,
       "tilewidth": 16, "tileheight": 16, "infinite": False, "nextlayerid": 6,
       "nextobjectid": 80, "tilesets": [{"firstgid": RUINS, "source": "ruins.tsj"}],
       "layers": [
           layer(1, "SalaEnRuinas", fondo, tint="#8a6c60"),
           layer(2, "Suelo", suelo, [{"name": "solid", "type": "bool", "value": True}],
                 tint="#f0dcc8"),
           layer(3, "Escombros", decor, tint="#d8c0a8"),
           {"id": 4, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
            "visible": True, "draworder": "topdown", "objects": objects},
           {"id": 5, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
            "visible": True, "draworder": "topdown", "objects": zones}]}

# ---- the scene --------------------------------------------------------------------------------


def wpt(x, y):
    return [round(x * T, 4), round(y * T, 4)]


def rect(anchor=(0.5, 0.5), size=(0, 0), fill=False):
    if fill:
        return {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
                "size": [0, 0]}
    return {"type": "UiRect", "anchor_min": list(anchor), "anchor_max": list(anchor),
            "pivot": [0.5, 0.5], "size": list(size)}


def text(oid, name, parent, words, size=30, color="#f4f4f0", active=True, position=None):
    o = {"id": oid, "name": name, "parent": parent,
         "components": [rect(fill=True),
                        {"type": "UiText", "text": words, "font_size": size, "color": color}]}
    if position:
        o["components"][0] = rect(size=(position[2], position[3]))
        o["position"] = position[:2]
    if not active:
        o["active"] = False
    return o


def notice(oid, name, es_id, es_name, es, en_id, en_name, en, y=-110, width=900, extra=()):
    """A notice at the top of the screen, off at first, with its Spanish and English lines."""
    return [{"id": oid, "name": name, "active": False, "position": [0, y],
             "components": [{"type": "UiRect", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                             "pivot": [0.5, 1], "size": [width, 54]},
                            {"type": "UiImage", "color": [0.12, 0.07, 0.16, 0.82]}] + list(extra)},
            text(es_id, es_name, oid, es, active=False), text(en_id, en_name, oid, en)]


def trigger(oid, name, x, y, size, comp):
    return {"id": oid, "name": name, "position": wpt(x, y),
            "components": [{"type": "BoxShape", "size": size, "is_trigger": True}, comp]}


def show_hide(oid, target, show, hide):
    """Shows `target` where the hero passes `show` (x, y) and hides it at `hide`."""
    return [trigger(oid, "Mostrar" + target[1], show[0], show[1] + 2, [0.25, 1.0],
                    {"type": "ActivarObjetoScript", "ObjetoParaActivar": target[0]}),
            trigger(oid + 1, "Ocultar" + target[1], hide[0], hide[1] + 2, [0.25, 1.0],
                    {"type": "DesactivarObjetoScript", "ObjetoParaDesactivadr": target[0],
                     "Desativar": True})]


GM, PAUSA, HUD_HEARTS, HUD_COINS = ("900/GameManager", "900/PausaNivel",
                                     "900/HUD/BarraDeCorazones", "900/HUD/ContadorDeMonedas")
DD, RESP = 1070, 1050
SHOP, GRID = 1600, 1401
scene_objects = [
    {"id": DD, "name": "DifcultadDinamica",
     "components": [{"type": "DificultadDinamicaPadre", "CorazonHijo": 72,
                     "CorazonHijoActivo": True, "CorazonHijo1": 73, "CorazonHijo1Activo": True}]},
    # The hint that goes when the cube passes it, and the plate's purple light.
    trigger(1010, "GuiaDelCubo", PLATE_X - 2.5, G + 1, [0.15, 0.5],
            {"type": "GuiaCuboDesaparece", "GuiaCuboAnimado": 1011}),
    {"id": 1011, "name": "FlechaGuia", "position": wpt(PLATE_X, G + 2.6), "scale": [1.4, 1.4],
     "components": [{"type": "Sprite", "sheet": "arrow", "order": 12}]},
    {"id": 1012, "name": "SoporteLuzPurpura", "position": wpt(PLATE_X, G + 1.2)},
    {"id": 1013, "name": "LuzPurpura", "parent": 1012,
     "components": [{"type": "Light", "color": [0.75, 0.45, 1], "radius": 0.6, "intensity": 0.7},
                    {"type": "Animator", "controller": "LuzPurpura"}, {"type": "LuzPurpuraAnim"}]},
    # Braziers of the ruins.
    {"id": 1020, "name": "Brasero", "position": wpt(31.5, G + 2),
     "components": [{"type": "Light", "color": [1, 0.6, 0.3], "radius": 1.1, "intensity": 0.9}]},
    {"id": 1021, "name": "Brasero", "position": wpt(62, G + 2),
     "components": [{"type": "Light", "color": [1, 0.6, 0.3], "radius": 1.1, "intensity": 0.9}]},
    {"id": 1022, "name": "Brasero", "position": wpt(97, G + 2),
     "components": [{"type": "Light", "color": [1, 0.6, 0.3], "radius": 1.1, "intensity": 0.9}]},
    # The vendor who opens the shop at once; the game stands still while it is open.
    {"id": 1030, "name": "VendedorRuinas", "position": wpt(63.5, G + 0.75),
     "components": [{"type": "Sprite", "sheet": "vendor", "order": 5, "flip_x": True,
                     "color": [0.95, 0.85, 1, 1]},
                    {"type": "Animator", "controller": "Vendor"},
                    {"type": "BoxShape", "size": [0.35, 0.5], "is_trigger": True},
                    {"type": "ActivarRectTransform", "MenuCompras": SHOP, "GridMenuCompras": GRID,
                     "HUDHealth": HUD_HEARTS, "HUDCoins": HUD_COINS,
                     "BotonPause": PAUSA + "/BotonPausa", "ControlesMoviles": "900/ControlesTactiles",
                     "Player": 3}]},
    {"id": 1031, "name": "AreaDerechaVendedorRuinas", "parent": 1030, "position": [0.4, 0],
     "components": [{"type": "BoxShape", "size": [0.35, 0.5], "is_trigger": True},
                    {"type": "Flip", "MenuCompras": SHOP, "GridMenuCompras": GRID,
                     "HUDHealth": HUD_HEARTS, "HUDCoins": HUD_COINS,
                     "BotonPause": PAUSA + "/BotonPausa", "ControlesMoviles": "900/ControlesTactiles",
                     "Player": 3}]},
    {"id": 1032, "name": "SonidoCorazonComprado", "active": False,
     "components": [{"type": "SoundSource", "clip": "heart", "play_on_enable": True,
                     "remove_after": 1.5}]},
    {"id": 1033, "name": "SonidoNo", "active": False,
     "components": [{"type": "SoundSource", "clip": "refuse", "play_on_enable": True,
                     "remove_after": 1.0}]},
]
# The language switcher of the level's hints and the shop's labels.
pairs = {"TextoDeAyudaTrampolin": 1101, "TextHelpTrampolin": 1102,
         "TextoGuiaTomarObjetos": 1111, "TextGuidTakeObjects": 1112,
         "TextoGuiaCubo": 1121, "TextoGuidCube": 1122,
         "TextoSoltarObjeto": 1131, "TextDropObject": 1132}
shop_pairs = {"TextoTienda": 1601, "TextShop": 1602, "TextoCerrar": 1631, "TextClose": 1632,
              "TextoGastaTusMonedas": 1432, "TextSpendYourCoins": 1433,
              "TextoNoQuedanMonedas": 1434, "TextYouHaveNoCoins": 1435,
              "TextoVidaLlena": 1436, "TextFullLife": 1437,
              "TextoCorazonesComprado": 1430, "TextHeartPurchased": 1431}
scene_objects.append({"id": RESP, "name": "RespuestasNivel8",
                      "components": [dict({"type": "RespuestaParaElNivelM2N8", "GameManager": GM},
                                          **pairs),
                                     dict({"type": "ActivadorDeDialosM1N1", "GameManager": GM},
                                          **shop_pairs)]})
scene_objects += notice(1100, "AvisoTrampolin", 1101, "TextoDeAyudaTrampolin",
                        "Salta sobre el trampolín para llegar arriba", 1102, "TextHelpTrampolin",
                        "Step on the trampoline to reach the ledge")
scene_objects += show_hide(1105, (1100, "AvisoTrampolin"), (9.5, G), (LEDGE.start + 2, LEDGE_TOP))
scene_objects += notice(1110, "AvisoTomar", 1111, "TextoGuiaTomarObjetos",
                        "Pulsa E junto al cubo para tomarlo", 1112, "TextGuidTakeObjects",
                        "Press E by the cube to take it")
scene_objects += show_hide(1115, (1110, "AvisoTomar"), (LEDGE.start + 3, LEDGE_TOP),
                          (STAIRS.stop + 1, G))
scene_objects += notice(1120, "AvisoCubo", 1121, "TextoGuiaCubo",
                        "Pon el cubo sobre la placa: Q lo suelta", 1122, "TextoGuidCube",
                        "Put the cube on the plate: Q drops it")
scene_objects += show_hide(1125, (1120, "AvisoCubo"), (PLATE_X - 6, G), (DOOR_X + 2, G))
# The notice that the cube cannot be dropped inside a wall: each half hides itself 5 s later.
scene_objects += [
    {"id": 1130, "name": "ImagenNoSePuedeSoltar", "active": False, "position": [0, -176],
     "components": [{"type": "UiRect", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                     "pivot": [0.5, 1], "size": [760, 54]},
                    {"type": "UiImage", "color": [0.1, 0.05, 0.2, 0.85]},
                    {"type": "HUDSoltarObjetoScript", "ObjetoHUD": 1130}]},
    {"id": 1134, "name": "TextoNoSePuedeSoltar", "active": False, "position": [0, -176],
     "components": [{"type": "UiRect", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                     "pivot": [0.5, 1], "size": [740, 54]},
                    {"type": "HUDSoltarObjetoScript", "ObjetoHUD": 1134}]},
    text(1131, "TextoSoltarObjeto", 1134, "El cubo no se puede soltar dentro de una pared",
         color="#c792ff", active=False),
    text(1132, "TextDropObject", 1134, "The cube cannot be dropped inside a wall",
         color="#c792ff"),
]
# The ruins' shop.
scene_objects += [
    {"id": GRID, "name": "FondoTienda", "active": False,
     "components": [rect(fill=True), {"type": "UiImage", "color": [0.02, 0.02, 0.06, 0.55],
                                      "catches_pointer": False}]},
    text(1402, "MonedasTienda", GRID, "Total Coins: 0", 26, "#fff0a0",
         position=[-150, 150, 300, 40]),
    text(1403, "CorazonesTienda", GRID, "Current Hearts: 0", 26, "#ffb0b0",
         position=[150, 150, 300, 40]),
]
for oid, name, es, en, active in [(1410, "CorazonesComprado", "¡Corazón comprado!",
                                   "Heart purchased!", False),
                                  (1411, "GastaTusMoendas", "Gasta tus monedas", "Spend your coins",
                                   True),
                                  (1412, "NoQuedanMonedas", "No te quedan monedas",
                                   "You have no coins left", False),
                                  (1413, "VidaLlena", "Tu vida está llena", "Your life is full",
                                   False)]:
    o = {"id": oid, "name": name, "parent": GRID, "position": [0, -150],
         "components": [rect(size=(600, 44))]}
    if not active:
        o["active"] = False
    if oid == 1412:
        o["components"].append({"type": "DesactivarTextosWaitHudVendedor",
                                "TextoGastarMonedas": 1411, "TextoNoQuedanMonedas": 1412,
                                "EsNoyHayMonedas": True})
    es_id = {1410: 1430, 1411: 1432, 1412: 1434, 1413: 1436}[oid]
    es_name = [k for k, v in shop_pairs.items() if v == es_id][0]
    en_name = [k for k, v in shop_pairs.items() if v == es_id + 1][0]
    scene_objects += [o, text(es_id, es_name, oid, es, active=False),
                      text(es_id + 1, en_name, oid, en)]
scene_objects += [
    {"id": SHOP, "name": "MenuComprasRuinas", "active": False,
     "components": [rect(size=(640, 520)), {"type": "UiPanel"}]},
    text(1601, "TextoTienda", SHOP, "Tienda", 44, "#f5c542", False, [0, 220, 400, 60]),
    text(1602, "TextShop", SHOP, "Shop", 44, "#f5c542", True, [0, 220, 400, 60]),
]
for i, (hearts, price) in enumerate([(1, 20), (2, 25), (3, 30)]):
    oid = 1610 + 4 * i
    scene_objects += [
        {"id": oid, "name": "Agregar%dCorazonRuinas" % hearts, "parent": SHOP,
         "position": [-200 + 200 * i, 40],
         "components": [rect(size=(170, 120)), {"type": "UiImage", "color": [0.95, 0.82, 0.45, 1]},
                        {"type": "UiButton", "target": GM, "component": "GameManager",
                         "operation": "Agregar%dCorazonRuinas" % hearts}]},
        text(oid + 1, "Corazones", oid, "+%d" % hearts, 34, "#b02030",
             position=[0, 24, 150, 40]),
        {"id": oid + 2, "name": "IconoCorazon", "parent": oid, "position": [40, 24],
         "components": [rect(size=(28, 28)), {"type": "UiImage", "sprite": "heart"}]},
        text(oid + 3, "Precio", oid, str(price), 30, "#3a2a1a", position=[0, -24, 150, 40])]
scene_objects += [
    {"id": 1630, "name": "CerrarTiendaRuinas", "parent": SHOP, "position": [0, -230],
     "components": [rect(size=(220, 56)), {"type": "UiImage", "color": [0.95, 0.82, 0.45, 1]},
                    {"type": "UiButton", "target": GM, "component": "GameManager",
                     "operation": "CerrarMenuVendedor"},
                    {"type": "UiCall", "target": SHOP, "operation": "set_active",
                     "bool_arg": False},
                    {"type": "UiCall", "target": GRID, "operation": "set_active",
                     "bool_arg": False},
                    {"type": "UiCall", "target": HUD_HEARTS, "operation": "set_active",
                     "bool_arg": True},
                    {"type": "UiCall", "target": HUD_COINS, "operation": "set_active",
                     "bool_arg": True},
                    {"type": "UiCall", "target": PAUSA + "/BotonPausa", "operation": "set_active",
                     "bool_arg": True},
                    {"type": "UiCall", "target": PAUSA, "component": "PausaScript",
                     "operation": "Reanudar"}]},
    text(1631, "TextoCerrar", 1630, "Cerrar", 28, "#3a2a1a", active=False),
    text(1632, "TextClose", 1630, "Close", 28, "#3a2a1a"),
]

scene = {
    "map": "Nivel8",
    "map_set": {
        "Player": {
            "PlayerController": {"_joystick": "900/ControlesTactiles/Joystick"},
            "PlayerHealth": {"heartUI": HUD_HEARTS, "HUD": "900/HUD",
                             "ConvasGameOverMenu": "900/CanvasGameOver",
                             "GridGameOverMenu": "900/GridGameOver", "gameManager": GM,
                             "ControlesMoviles": "900/ControlesTactiles", "DificultadDinamica": DD}},
        "CuboDeCompania": {"CuboDeCompania": {"Player": 3, "ImagenForText": 1130,
                                              "TextNoSePuedeSoltarObjeto": 1134}},
        "PlacaDePresion": {"PlataformaActivadoraDePuertaScript": {"LuzPurpura": 1013}},
        "Gema": {"Gem": {"HUDMenu": "900/HUD", "NivelCompletoMenu": "900/NivelCompleto",
                         "GridNivelCompleto": "900/GridNivelCompleto",
                         "ControlesMoviles": "900/ControlesTactiles",
                         "AdManagerNiveles": "900/AdManagerNiveles"}}},
    "objects": [
        {"id": 900, "prefab": "Level", "set": {
            "GameManager/GameManager": {
                "nivelActual": 8, "Player": 3, "DifcultadDinamica": DD,
                "CoinsStringActualesVendedor": "Total Coins: ",
                "HeartsStringActualesVendedor": "Current Hearts: ", "VendedortextCoins": 1402,
                "VendedortextHearts": 1403, "CorazonesComprado": 1410, "GastaTusMoendas": 1411,
                "NoQuedanMonedas": 1412, "VidaLlena": 1413, "SonidoHeartComprado": 1032,
                "NoSound": 1033, "ControlesTactiles": "900/ControlesTactiles"},
            "CameraRig/CameraRig": {"target": 3, "bounds_min": [0, 0], "bounds_max": [W * T, 4.5],
                                    "background": "#d7a27c"},
            "LuzGlobal/Light": {"color": [1, 0.84, 0.7], "intensity": 0.72},
            "Musica/SoundSource": {"clip": "music_ruins"},
            "UltimaUbicacion/AcivarCanvasDeLaUltimaUbicacionEnElMenu": {"Mundo1": False,
                                                                      "Mundo2": True},
            "CanvasGameOver/BotonRevivir/UiButton": {"operation": "RevivirGMRuinas"},
            "CanvasGameOver/BotonRevivir/Texto/UiText": {"text": "Revive (35 coins)"},
            "SelectorDeIdioma/SelectorDeIdioma": {"TieneRespuestaDeNivel": True,
                                                  "RespuestasParaEsteNivel": RESP},
            "HUD/Ayuda/UiText": {"text": "Arrows: walk    Space: jump    E: take, talk    Q: drop"},
            "NivelCompleto/SubtituloNivelCompleto/UiText": {
                "text": "The first gem of the ruins is yours."},
            "NivelCompleto/BotonContinuar/UiButton": {"target": 60},
            "ControlesTactiles/BotonInteractuar/UiCall": [{"target": 3}, {"target": 3}],
            "ControlesTactiles/BotonEscudo/UiCall": [{"target": 3}, {"target": 3}],
            "ControlesTactiles/BotonAtaque/UiCall": {"target": 3},
            "ControlesTactiles/BotonSalto/UiCall": {"target": 3},
            "ControlesTactiles/BotonSoltar/UiCall": {"target": CUBE},
            "PausaNivel/CanvasPausa/BotonReiniciarPausa/UiCall": {"int_arg": 8}}}
    ] + scene_objects}


def write(path, text_):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        f.write(text_)


def dump_scene(s):
    lines = ["{", '  "map": "%s",' % s["map"],
             '  "map_set": ' + json.dumps(s["map_set"], ensure_ascii=False) + ",", '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o, ensure_ascii=False) for o in s["objects"]))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    write("data/levels/Nivel8.tmj", json.dumps(tmj, indent=1) + "\n")
    write("data/scenes/Nivel8.json", dump_scene(scene))
