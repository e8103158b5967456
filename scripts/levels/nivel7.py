#!/usr/bin/env python3
"""Writes level 7 (out of the castle): data/levels/Nivel7.tmj, data/scenes/Nivel7.json and the
cloud sheet data/art/nivel7_nube.png. Distances are in tiles from the map's bottom-left corner."""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
W, H, G = 132, 18, 4  # map size; ground top
T = 0.25  # world units per tile
CASTLE, RUINS = 1, 11  # first gids: top, fill, back, pillar/column, ...
TOP, FILL, BACK, PILLAR, WINDOW, BATTLEMENT, CRACK, BANNER, PLANK, TORCH = range(10)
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


def solid_columns(g, first, x0, x1, top_of, crack_every=7):
    """Ground from the bottom to top_of(x) - 1, a top tile on the surface."""
    for x in range(x0, x1 + 1):
        top = top_of(x)
        if top is None:
            continue
        for y in range(0, top):
            kind = 0 if y == top - 1 else (6 if (x * 3 + y) % crack_every == 0 else 1)
            if first == RUINS and kind == 6:
                kind = R_CRACK
            put(g, x, y, first + kind)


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
    if isinstance(value, bool):
        t = "bool"
    elif isinstance(value, int):
        t = "int"
    elif isinstance(value, float):
        t = "float"
    else:
        t = "string"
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
TRENCH = range(12, 18)  # spikes that the first lever sinks
PIT = range(30, 37)  # the blue guard under the rocks
GAP = range(70, 72)  # a jump in the ruins
CHASM = range(84, 96)  # the platform that comes and goes
STEP = range(104, 108)  # a raised block of the ruins
DOOR_X = 56  # the castle's rising door


def castle_top(x):
    if x in TRENCH:
        return G - 1
    if x in PIT:
        return G - 2
    return G


def ruins_top(x):
    if x in GAP or x in CHASM:
        return None
    if x in STEP:
        return G + 2
    return G


suelo = grid()
fill_rect(suelo, 0, 1, 0, H - 1, CASTLE + FILL)  # west wall
solid_columns(suelo, CASTLE, 2, 57, castle_top)
fill_rect(suelo, 2, 57, 11, H - 1, CASTLE + FILL)  # the castle's vault
for x in range(2, 58):
    put(suelo, x, 11, CASTLE + (CRACK if x % 5 == 0 else FILL))
fill_rect(suelo, 29, 37, 9, 10, CASTLE + FILL)  # the low vault where the rocks hang
fill_rect(suelo, DOOR_X, 57, G + 2, H - 1, CASTLE + FILL)  # the wall over the door
for x in range(58, W, 2):
    put(suelo, x, H - 1, 0)

ruinas = grid()
solid_columns(ruinas, RUINS, 58, W - 1, ruins_top)
fill_rect(ruinas, W - 2, W - 1, 0, H - 1, RUINS + R_FILL)  # the east end
for x in STEP:
    put(ruinas, x, G + 1, RUINS + R_TOP)
    put(ruinas, x, G, RUINS + R_FILL)
    for y in range(G + 1):
        put(ruinas, x, y, RUINS + (R_MOSS if y == G else R_FILL))
    put(ruinas, x, G + 1, RUINS + R_TOP)

muro = grid()  # the castle's inner wall
for x in range(2, DOOR_X):
    for y in range(castle_top(x), 11):
        gid = BACK
        if x % 8 == 0:
            gid = PILLAR
        elif x % 8 == 4 and y == 8:
            gid = WINDOW
        elif x % 8 == 2 and y == 9:
            gid = BANNER
        elif x % 8 == 6 and y == 7:
            gid = TORCH
        put(muro, x, y, CASTLE + gid)
for x in range(DOOR_X, 58):  # the castle seen from outside
    put(muro, x, H - 1, 0)
for x in range(2, 58, 2):
    put(muro, x, 12, 0)

lejos = grid()  # far ruins against the sky
for x in range(58, W - 2):
    if x % 9 in (0, 1) and x not in CHASM:
        h = 4 + (x * 7) % 4
        for y in range(G, G + h):
            put(lejos, x, y, RUINS + (R_COLUMN if y < G + h - 1 else R_CARVING))
    elif x % 9 == 4 and x not in CHASM:
        put(lejos, x, G, RUINS + R_RUBBLE)
for x in range(58, 66):  # the castle's outer face, behind the exit
    for y in range(G, 14):
        put(muro, x, y, CASTLE + (BATTLEMENT if y == 13 else (WINDOW if y == 10 and x % 3 == 0 else BACK)))

# ---- map objects ------------------------------------------------------------------------------
g = G + 0.05  # the hero stands here
point(1, "PuntoDeOrigen", "", 3.5, g)
point(2, "KeyNone", "", 3.5, g)
point(3, "Player", "Player", 3.5, g, [ref("PlayerController.OriginPoint", 1),
      ref("PlayerHealth.OriginPoint", 1), ref("PlayerHealth.Key", 2), ref("FreezeInAni.Key", 2)])
coins = [(6.5, 4.5), (7.5, 4.5), (8.5, 4.5),  # the hall
         (13.5, 3.5), (14.5, 3.5), (15.5, 3.5),  # in the trench, once the spikes are down
         (39.5, 4.5), (40.5, 4.5), (41.5, 4.5),  # past the pit
         (69.5, 6.0), (70.5, 7.0), (71.5, 6.0),  # over the gap
         (104.5, 6.5), (105.5, 6.5), (106.5, 6.5),  # on the fallen block
         (116.5, 4.5), (117.5, 4.5)]
for i, (x, y) in enumerate(coins):
    point(10 + i, "Moneda%d" % (i + 1), "Coin", x, y)
hearts = [(40, 21.5), (41, 47.5), (42, 100.5)]
for oid, x in hearts:
    point(oid, "CorazonOculto%d" % (oid - 39), "HeartBox", x, G, [prop("active", False)])
for oid, x in [(45, 25.5), (46, 64.5)]:
    point(oid, "Faro%d" % (oid - 44), "Lighthouse", x, G,
          [ref("FaroPuntoDeControl.OriginPoint", 1), prop("FaroPuntoDeControl.PosX", x * T),
           prop("FaroPuntoDeControl.PosY", g * T)])
# The blue guard stands in the pit; the rocks over it let go as the hero reaches its edge.
point(50, "Blue", "Enemy", 33.5, G - 2, [prop("EnemyPatrol.speed", 0.0)])
EDGE = (29.2 * T, 1.1)  # where the hero's body is at the pit's edge (world units)
ROCK_Y = 9 * T - 0.1125
for i, x in enumerate([31.5, 33.5, 35.5]):
    point(51 + i, "Roca%d" % (i + 1), "Roca", x, ROCK_Y / T,
          [prop("BoxShape.offset", "%g, %g" % (EDGE[0] - x * T, EDGE[1] - ROCK_Y))])
point(60, "Gema", "Gem", 126.5, G + 0.7, [ref("Gem.Players", 3)])
point(55, "Guardia", "Enemy", 119.5, G)  # the last guard, who shoots: the shield, then the sword
point(61, "PuertaCastillo", "LiftDoor", DOOR_X + 0.5, G)
zone(70, "ZonaDeCaida1", "Disable", GAP.start, GAP.stop, -2, 1)
zone(71, "ZonaDeCaida2", "Disable", CHASM.start, CHASM.stop, -2, 1)
for i, (x, heart) in enumerate([(19, 40), (45, 41), (98, 42)]):
    zone(72 + i, "DificultadDinamica%d" % (i + 1), "DificultadDinamicaHijo", x, x + 1, G, G + 3,
         [prop("DificultadDinamicaHijo.EsDespuesdelnivel5", True),
          prop("DificultadDinamicaHijo.VidaMinimaParaCorazon", 3),
          ref("DificultadDinamicaHijo.Corazon", heart)])

tmj = {"compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
       "orientation": "orthogonal", "renderorder": "right-down", "width": W, "height": H,
       "tilewidth": 16, "tileheight": 16, "infinite": False, "nextlayerid": 7,
       "nextobjectid": 80,
       "tilesets": [{"firstgid": CASTLE, "source": "castle.tsj"},
                    {"firstgid": RUINS, "source": "ruins.tsj"}],
       "layers": [
           layer(1, "RuinasLejanas", lejos, tint="#b4c4d8"),
           layer(2, "MuroDelCastillo", muro, tint="#9e9ebd"),
           layer(3, "SueloRuinas", ruinas, [{"name": "solid", "type": "bool", "value": True}]),
           layer(4, "Suelo", suelo, [{"name": "solid", "type": "bool", "value": True},
                                     {"name": "order", "type": "int", "value": 4}]),
           {"id": 5, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
            "visible": True, "draworder": "topdown", "objects": objects},
           {"id": 6, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
            "visible": True, "draworder": "topdown", "objects": zones}]}

# ---- the scene --------------------------------------------------------------------------------


def wpt(x, y):
    return [round(x * T, 4), round(y * T, 4)]


def ui_text(oid, name, parent, text, size=30, color="#f4f4f0", active=True):
    o = {"id": oid, "name": name, "parent": parent,
         "components": [{"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1],
                         "pivot": [0.5, 0.5], "size": [0, 0]},
                        {"type": "UiText", "text": text, "font_size": size, "color": color}]}
    if not active:
        o["active"] = False
    return o


def trigger(oid, name, x, y, size, comp):
    return {"id": oid, "name": name, "position": wpt(x, y),
            "components": [{"type": "BoxShape", "size": size, "is_trigger": True}, comp]}


def lever(oid, name, x, comp, sign_id):
    return [
        {"id": oid, "name": name, "position": wpt(x, G),
         "components": [{"type": "Sprite", "sheet": "lever_base", "order": 5},
                        {"type": "BoxShape", "size": [0.2, 0.25], "offset": [0, 0.125],
                         "is_trigger": True},
                        {"type": "Animator", "controller": "Lever"},
                        {"type": "SoundSource", "clip": "lever"}, comp]},
        {"id": oid + 1, "name": "Handle", "parent": oid, "position": [0, 0.075], "rotation": 35,
         "components": [{"type": "Sprite", "sheet": "lever_handle", "order": 4}]},
        {"id": sign_id, "name": "Senal" + name, "position": [round(x * T, 4), G * T + 0.2875],
         "components": [{"type": "Sprite", "sheet": "sign", "order": 4, "visible": False},
                        {"type": "BoxShape", "size": [0.75, 0.4], "offset": [0, -0.1625],
                         "is_trigger": True},
                        {"type": "ActSenaleticaPalanca"}]}]


RIG, MUSIC, DD, RESP = 1000, 1010, 1070, 1050
SKY_END = W * T + 0.75
scene_objects = [
    # The level's own camera rig: the prefab's plain one is switched off so this one draws.
    {"id": RIG, "name": "RigNivel7",
     "components": [{"type": "CameraRig", "target": 3, "offset": [0, 0.45], "height": 2.8125,
                     "dead_zone": 1, "smoothing": 0.2, "bounds_min": [0, 0],
                     "bounds_max": [W * T, 4.5], "background": "#8fb8dc", "blend": 0.8},
                    {"type": "Animator", "controller": "CamaraNivel7"},
                    {"type": "CamM2N7"}, {"type": "CamraPared"}]},
    {"id": 1001, "name": "TomaPuerta", "parent": RIG, "position": wpt(DOOR_X - 2, G + 2.5),
     "components": [{"type": "VirtualCamera", "height": 1.75}]},
    {"id": 1002, "name": "TomaPinchos", "parent": RIG, "position": wpt(15, G + 1),
     "components": [{"type": "VirtualCamera", "height": 1.75}]},
    {"id": 1003, "name": "TomaRuinas", "parent": RIG, "position": wpt(90, G + 3),
     "components": [{"type": "VirtualCamera", "height": 3.0}]},
    # The castle's music gives way to the ruins' at the castle door.
    {"id": MUSIC, "name": "MusicaDelNivel",
     "components": [{"type": "SoundSource", "clip": "music_castle", "volume": 0.5, "loop": True,
                     "play_on_enable": True},
                    {"type": "CambiadorDeThema", "CastleTheme": 1011, "RuinsTheme": 1012,
                     "EsNivel7": True}]},
    {"id": 1011, "name": "TemaCastillo", "parent": MUSIC, "active": False,
     "components": [{"type": "SoundSource", "clip": "music_castle", "volume": 0.5, "loop": True,
                     "play_on_enable": True}]},
    {"id": 1012, "name": "TemaRuinas", "parent": MUSIC, "active": False,
     "components": [{"type": "SoundSource", "clip": "music_ruins", "volume": 0.5, "loop": True,
                     "play_on_enable": True}]},
    # Indoor lights, out at the door; the sun comes in a second later.
    {"id": 1020, "name": "Chandeliers"}, {"id": 1021, "name": "SimplesCandles"},
    {"id": 1022, "name": "Adornos"}, {"id": 1023, "name": "Acido"},
    {"id": 1030, "name": "RayosDeSol1", "active": False, "position": wpt(80, 16),
     "components": [{"type": "Light", "color": [1, 0.93, 0.72], "radius": 7, "intensity": 0.85}]},
    {"id": 1031, "name": "RayosDeSol2", "active": False, "position": wpt(115, 16),
     "components": [{"type": "Light", "color": [1, 0.9, 0.66], "radius": 7, "intensity": 0.85}]},
    trigger(1058, "LucesFuera", 58.5, G + 2, [0.25, 1.0],
            {"type": "DesactivadorDeLucesM1N7", "Chandeliers": 1020, "SimplesCandles": 1021,
             "Adornos": 1022, "Acido": 1023, "RayosDeSol1": 1030, "RayosDeSol2": 1031}),
    trigger(1059, "CambiarMusica", 59, G + 2, [0.25, 1.0],
            {"type": "CambaidorDeThemaTrigger", "MainCamera": MUSIC, "EsNivel7": True}),
    trigger(1057, "VerLasRuinas", 62, G + 2, [0.25, 1.0],
            {"type": "ActivadorDeCinematica", "Cam": RIG, "Player": 3,
             "VoidCinematicName": "AniLLave"}),
    # The coordinator of the hidden hearts.
    {"id": DD, "name": "DifcultadDinamica",
     "components": [{"type": "DificultadDinamicaPadre", "CorazonHijo": 72,
                     "CorazonHijoActivo": True, "CorazonHijo1": 73, "CorazonHijo1Activo": True,
                     "CorazonHijo2": 74, "CorazonHijo2Activo": True}]},
    # The rocks finish off the blue guard a second after the hero reaches the pit's edge.
    {"id": 1060, "name": "RocasMatanAlBlue", "parent": 50,
     "position": [round(EDGE[0] - 33.5 * T, 4), round(EDGE[1] - (G - 2) * T, 4)],
     "components": [{"type": "BoxShape", "size": [0.25, 0.75], "is_trigger": True},
                    {"type": "SoundSource", "clip": "enemy_die"},
                    {"type": "MuertePorRocas", "Blue": 50}]},
    # Spikes in the trench that the first lever sinks.
    {"id": 1085, "name": "FilaDePinchos", "position": wpt(TRENCH.start, G - 1),
     "components": [{"type": "PinchosHideScript"}]},
]
for k in range(len(TRENCH)):
    scene_objects.append({"id": 1300 + k, "name": "Pincho%d" % (k + 1), "parent": 1085,
                          "prefab": "Spikes", "position": [0.125 + 0.25 * k, 0],
                          "set": {"DanoPorObjeto": {"Player": 3}}})
scene_objects += lever(1080, "PalancaPinchos", 10.5,
                       {"type": "PalancaPinchoCamM2N7", "SegundosParaActivarse": 1.0,
                        "TiempoParaVolverAEstarDisponible": 1.5, "PinchosHideScript": 1085,
                        "Cam": RIG, "Player": 3, "Senaletica": 1082}, 1082)
scene_objects += lever(1090, "PalancaPuerta", 51.5,
                       {"type": "PuertaSubePalancaN7R", "TiempoVolver": 1.5, "Puerta": 61,
                        "Cam": RIG, "Player": 3, "Senaletica": 1092}, 1092)
# Lights of the castle, by kind.
for i, x in enumerate(range(6, 56, 10)):
    scene_objects.append({"id": 1200 + i, "name": "Chandelier", "parent": 1020,
                          "position": wpt(x, 10.3),
                          "components": [{"type": "Light", "color": [1, 0.78, 0.45],
                                          "radius": 1.3, "intensity": 0.9}]})
for i, x in enumerate(range(6, 56, 8)):
    scene_objects.append({"id": 1220 + i, "name": "Antorcha", "parent": 1021, "prefab": "Antorcha",
                          "position": wpt(x + 0.5, 7.5)})
for i, x in enumerate(range(10, 56, 8)):
    scene_objects.append({"id": 1240 + i, "name": "Estandarte", "parent": 1022,
                          "position": wpt(x + 0.5, 9),
                          "components": [{"type": "Sprite", "sheet": "castle", "frame": BANNER,
                                         "order": -150, "color": [0.85, 0.4, 0.45, 1]}]})
for i, x in enumerate([31.5, 35.5]):
    scene_objects.append({"id": 1260 + i, "name": "AcidoDelFoso", "parent": 1023,
                          "position": wpt(x, G - 1.6),
                          "components": [{"type": "Light", "color": [0.45, 1, 0.4],
                                          "radius": 0.7, "intensity": 0.8}]})
# Clouds drift left over the ruins and start again at the sky's east end.
for i, (x, y) in enumerate([(66, 13.5), (78, 15.5), (91, 12.8), (103, 14.6), (117, 13.2),
                            (128, 15.8)]):
    scene_objects.append({"id": 1040 + i, "name": "Nube%d" % (i + 1), "position": wpt(x, y),
                          "scale": [2, 2],
                          "components": [{"type": "Sprite", "sheet": "nivel7_nube",
                                          "order": -450, "color": [1, 1, 1, 0.9]},
                                         {"type": "Body", "body_type": "kinematic"},
                                         {"type": "BoxShape", "size": [0.7, 0.3],
                                          "is_trigger": True},
                                         {"type": "NubeMove",
                                          "PuntoDeReinicio": [SKY_END, round(y * T, 4)]}]})
for oid, name, x in [(1110, "BordeOeste", 111.5), (1111, "BordeEste", 124.5)]:
    scene_objects.append({"id": oid, "name": name, "layer": "enemy_walls", "position": wpt(x, G + 0.6),
                          "components": [{"type": "BoxShape", "size": [0.05, 0.3],
                                          "is_trigger": True}]})
scene_objects.append({"id": 1049, "name": "FinDelCielo", "tag": "Nubes", "position": wpt(57, 14),
                      "components": [{"type": "BoxShape", "size": [0.2, 3], "is_trigger": True}]})
# The platform that comes and goes over the chasm, and the notice that it is coming.
PLAT_A, PLAT_B = (CHASM.start + 1) * T, (CHASM.stop - 1) * T
scene_objects += [
    {"id": 1100, "name": "PlataformaQueViene", "layer": 6, "position": [PLAT_A, G * T],
     "components": [{"type": "Sprite", "sheet": "platform", "order": 3},
                    {"type": "Body", "body_type": "kinematic"},
                    {"type": "BoxShape", "size": [0.5, 0.125], "offset": [0, -0.0625]},
                    {"type": "Waypoint", "waypoints": [1102, 1103], "moveSpeed": 0.6}]},
    {"id": 1101, "name": "Montura", "parent": 1100, "tag": "Plataforma", "layer": 6,
     "components": [{"type": "BoxShape", "size": [0.475, 0.075], "offset": [0, 0.025],
                     "is_trigger": True}]},
    {"id": 1102, "name": "OrillaOeste", "position": [PLAT_A, G * T]},
    {"id": 1103, "name": "OrillaEste", "position": [PLAT_B, G * T]},
    {"id": RESP, "name": "RespuestasNivel7",
     "components": [{"type": "RespuestaParaElNivelM1N7", "GameManager": "900/GameManager",
                     "TextoPlataformaViene": 1052, "TextoPlataformCome": 1053}]},
    {"id": 1051, "name": "AvisoPlataforma", "active": False, "position": [0, -110],
     "components": [{"type": "UiRect", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                     "pivot": [0.5, 1], "size": [860, 54]},
                    {"type": "UiPanel", "color": [0.08, 0.1, 0.16, 0.8]}]},
    ui_text(1052, "TextoPlataformaViene", 1051, "¡Ya viene la plataforma! Espérala en el borde.",
            active=False),
    ui_text(1053, "TextoPlataformCome", 1051, "The platform is coming! Wait for it at the edge."),
    trigger(1055, "MostrarAviso", CHASM.start - 3, G + 2, [0.5, 1.0],
            {"type": "ActivarObjetoScript", "ObjetoParaActivar": 1051}),
    trigger(1056, "OcultarAviso", CHASM.stop + 2, G + 2, [0.5, 1.0],
            {"type": "DesactivarObjetoScript", "ObjetoParaDesactivadr": 1051, "Desativar": True}),
]

scene = {
    "map": "Nivel7",
    "map_set": {
        "Player": {
            "PlayerController": {"_joystick": "900/ControlesTactiles/Joystick"},
            "PlayerHealth": {"heartUI": "900/HUD/BarraDeCorazones", "HUD": "900/HUD",
                             "ConvasGameOverMenu": "900/CanvasGameOver",
                             "GridGameOverMenu": "900/GridGameOver",
                             "gameManager": "900/GameManager",
                             "ControlesMoviles": "900/ControlesTactiles", "DificultadDinamica": DD}},
        "Gema": {"Gem": {"HUDMenu": "900/HUD", "NivelCompletoMenu": "900/NivelCompleto",
                         "GridNivelCompleto": "900/GridNivelCompleto",
                         "ControlesMoviles": "900/ControlesTactiles",
                         "AdManagerNiveles": "900/AdManagerNiveles"}}},
    "objects": [
        {"id": 900, "prefab": "Level", "set": {
            "GameManager/GameManager": {"nivelActual": 7, "Player": 3, "DifcultadDinamica": DD},
            "CameraRig/CameraRig": {"enabled": False},
            "Musica/SoundSource": {"enabled": False},
            "LuzGlobal/Light": {"color": [0.5, 0.52, 0.72], "intensity": 0.6},
            "SelectorDeIdioma/SelectorDeIdioma": {"TieneRespuestaDeNivel": True,
                                                  "RespuestasParaEsteNivel": RESP},
            "HUD/Ayuda/UiText": {"text": "Arrows: walk    Space: jump    J: sword    K: shield    E: lever"},
            "NivelCompleto/SubtituloNivelCompleto/UiText": {
                "text": "Out of the castle: the ruins wait."},
            "NivelCompleto/BotonContinuar/UiButton": {"target": 60},
            "ControlesTactiles/BotonInteractuar/UiCall": [{"target": 3}, {"target": 3}],
            "ControlesTactiles/BotonEscudo/UiCall": [{"target": 3}, {"target": 3}],
            "ControlesTactiles/BotonAtaque/UiCall": {"target": 3},
            "ControlesTactiles/BotonSalto/UiCall": {"target": 3},
            "PausaNivel/CanvasPausa/BotonReiniciarPausa/UiCall": {"int_arg": 7}}}
    ] + scene_objects}


# ---- the cloud sheet --------------------------------------------------------------------------
def cloud_png(w=48, h=24):
    blobs = [(14, 15, 10, 7), (24, 11, 12, 9), (35, 15, 10, 7), (24, 17, 19, 6)]
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            a = 0.0
            for cx, cy, rx, ry in blobs:
                d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
                a = max(a, min(1.0, max(0.0, (1.0 - d) * 3)))
            shade = 255 if y < 14 else 236
            row += bytes([shade, shade, 255 if y < 14 else 246, int(a * 235)])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def write(path, text):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        f.write(text)


def dump_scene(s):
    lines = ["{", '  "map": "Nivel7",', '  "map_set": ' + json.dumps(s["map_set"], ensure_ascii=False) + ",",
             '  "objects": [']
    objs = [json.dumps(o, ensure_ascii=False) for o in s["objects"]]
    lines.append(",\n".join("    " + o for o in objs))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    write("data/levels/Nivel7.tmj", json.dumps(tmj, indent=1) + "\n")
    write("data/scenes/Nivel7.json", dump_scene(scene))
    with open(os.path.join(ROOT, "data/art/nivel7_nube.png"), "wb") as f:
        f.write(cloud_png())
    write("data/art/nivel7_nube.json",
          json.dumps({"frame": [48, 24], "pivot": [24, 12], "ppu": 64, "columns": 1,
                      "frames": ["nube"]}) + "\n")
