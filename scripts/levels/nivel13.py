#!/usr/bin/env python3
"""Writes data/levels/Nivel13.tmj, the ruins gauntlet: the cube carried through four portals past
vases, bats, two crushers and the enemy pool, onto the plate that lifts the door to the gem.

Run from the repository root: scripts/levels/nivel13.py. Positions are in tiles from the map's
bottom-left corner (x right, y up); the map stays editable in Tiled (CSV, orthogonal, finite).
"""
import json
import os

# Frames of the ruins sheet (gid = frame + 1).
TOP, FILL, BACK, COLUMN, CRACK, MOSS, RUBBLE, CARVING, VINES = range(9)
PX = 16  # pixels per tile in the map


class Mapa:
    def __init__(self, width, height, tileset="ruins.tsj"):
        self.w, self.h = width, height
        self.tileset = tileset
        self.solid = [[0] * width for _ in range(height)]
        self.back = [[0] * width for _ in range(height)]
        self.deco = [[0] * width for _ in range(height)]
        self.objects = []
        self.zones = []
        self.next_id = 1

    # ---- tiles (row 0 is the top; y counts tiles up from the bottom)
    def _row(self, y):
        return self.h - 1 - y

    def fill(self, x0, x1, y0, y1, frame=FILL):
        """Solid tiles over columns x0..x1-1 and rows y0..y1-1, the top row a surface."""
        for x in range(max(0, x0), min(self.w, x1)):
            for y in range(max(0, y0), min(self.h, y1)):
                f = frame
                if frame == FILL:
                    if y == y1 - 1:
                        f = TOP
                    elif (x * 5 + y) % 13 == 0:
                        f = CRACK
                self.solid[self._row(y)][x] = f + 1

    def ground(self, x0, x1, top):
        self.fill(x0, x1, 0, top)

    def backdrop(self, x0, x1, y0, y1, column_every=6, seed=0):
        for x in range(max(0, x0), min(self.w, x1)):
            for y in range(max(0, y0), min(self.h, y1)):
                f = BACK
                if (x + seed) % column_every == 0:
                    f = COLUMN
                elif (x * 3 + y * 5 + seed) % 17 == 0:
                    f = CARVING
                self.back[self._row(y)][x] = f + 1

    def decorate(self, x, y, frame):
        self.deco[self._row(y)][x] = frame + 1

    # ---- objects
    def _px(self, x, y):
        return x * PX, (self.h - y) * PX

    def new_id(self, oid):
        """`oid` when given (the scene names these objects, 300-399), else the next free one."""
        if oid:
            return oid
        oid = self.next_id
        self.next_id += 1
        if self.next_id == 300:
            self.next_id = 400
        return oid

    def put(self, name, cls, x, y, props=None, oid=None):
        oid = self.new_id(oid)
        px, py = self._px(x, y)
        o = {"id": oid, "name": name, "type": cls, "x": round(px, 3), "y": round(py, 3),
             "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.objects.append(o)
        return oid

    def zone(self, name, cls, x0, y0, w, h, props=None, oid=None):
        oid = self.new_id(oid)
        px, py = self._px(x0, y0 + h)
        o = {"id": oid, "name": name, "type": cls, "x": round(px, 3), "y": round(py, 3),
             "width": round(w * PX, 3), "height": round(h * PX, 3), "rotation": 0,
             "visible": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.zones.append(o)
        return oid

    def write(self, path, back_tint, front_tint=None, deco_tint=None):
        def layer(lid, name, rows, tint=None, solid=False):
            l = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": self.w,
                 "height": self.h, "opacity": 1, "visible": True,
                 "data": [v for r in rows for v in r]}
            if tint:
                l["tintcolor"] = tint
            if solid:
                l["properties"] = [{"name": "solid", "type": "bool", "value": True}]
            return l
        layers = [layer(1, "FondoRuinas", self.back, back_tint),
                  layer(2, "Adornos", self.deco, deco_tint),
                  layer(3, "Suelo", self.solid, front_tint, solid=True),
                  {"id": 4, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0,
                   "opacity": 1, "visible": True, "draworder": "topdown",
                   "objects": self.objects},
                  {"id": 5, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0,
                   "opacity": 1, "visible": True, "draworder": "topdown", "objects": self.zones}]
        m = {"compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
             "orientation": "orthogonal", "renderorder": "right-down", "width": self.w,
             "height": self.h, "tilewidth": PX, "tileheight": PX, "infinite": False,
             "nextlayerid": 6, "nextobjectid": max(self.next_id, 400),
             "tilesets": [{"firstgid": 1, "source": self.tileset}], "layers": layers}
        with open(path, "w", encoding="utf-8") as f:
            json.dump(m, f, ensure_ascii=False, indent=1)
            f.write("\n")


class Ref(int):
    """A property that names another map object."""


def prop(name, value):
    if isinstance(value, Ref):
        return {"name": name, "type": "object", "value": int(value)}
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str) and value.startswith("#") and len(value) in (7, 9):
        return {"name": name, "type": "color", "value": value}
    if isinstance(value, (list, dict)):
        return {"name": name, "type": "string", "value": json.dumps(value)}
    return {"name": name, "type": "string", "value": value}


T = 0.25  # world units per tile


def hero(m, x, g, key_slot):
    """The start point, the empty key slot and the hero, who carries `key_slot` through portals."""
    origin = m.put("PuntoDeOrigen", "", x, g + 0.05)
    none = m.put("KeyNone", "", x, g + 0.05)
    player = m.put("Player", "Player", x, g + 0.05, {
        "PlayerController.OriginPoint": Ref(origin), "PlayerHealth.OriginPoint": Ref(origin),
        "PlayerHealth.Key": Ref(none), "FreezeInAni.Key": Ref(key_slot or none)})
    return origin, none, player


def lighthouse(m, name, x, g, origin):
    return m.put(name, "Lighthouse", x, g, {
        "FaroPuntoDeControl.OriginPoint": Ref(origin), "FaroPuntoDeControl.PosX": x * T,
        "FaroPuntoDeControl.PosY": g * T + 0.0125})


def coins(m, xs, y, prefix):
    for i, x in enumerate(xs):
        m.put(f"{prefix}{i + 1}", "Coin", x, y)


def vase(m, name, x, g):
    """A vase with the coin it lets out when it breaks."""
    coin = m.put(name + "Moneda", "Coin", x + 0.5, g + 0.4, {"active": False})
    gen = m.zone(name + "Generador", "GeneraMoneda", x - 0.1, g, 0.2, 0.2,
                 {"GeneraMoneda.Moneda": Ref(coin)})
    v = m.put(name, "Vase", x, g, {"JarronHealth.GeneraMoneda": Ref(gen),
                                   "BoxDelSalto/DanoPorSaltarSobreJarron.GeneraMoneda": Ref(gen)})
    return v, gen, coin


def bat(m, name, points):
    ids = [m.put(f"{name}Punto{i + 1}", "", x, y) for i, (x, y) in enumerate(points)]
    x, y = points[0]
    return m.put(name, "Bat", x, y, {"Waypoint.waypoints": ids})


def crusher(m, name, x, g, rest, player, lead=3.5):
    """A crusher resting `rest` tiles above the ground that slams down once the hero walks into
    its trigger `lead` tiles before it; its get-ready glow starts two tiles earlier still."""
    cy = g + rest + 1  # the crusher's centre: it is two tiles tall
    down = m.put(name + "Golpe", "", x, g + 1)
    up = m.put(name + "Reposo", "", x, cy)
    # The trigger and the get-ready area hang below the crusher's "Activador" (0.425 below its
    # centre) and "Preparador" (0.375 left of that) children.
    act_y = (g + 1.5) * T - (cy * T - 0.425)
    return m.put(name, "Crusher", x, cy, {
        "CrusherPatrol.targetGo": Ref(down), "CrusherPatrol.targetBack": Ref(up),
        "CrusherPatrol.speed": 3.0, "CrusherPatrol.duracion": 1.2,
        "Golpe/DanoPorObjeto.Player": Ref(player), "Golpe/DanoPorObjeto.Dano": 2.0,
        "Activador/CapsuleShape.offset": f"{-lead * T}, {act_y}",
        "Activador/CapsuleShape.size": "0.15, 0.75",
        "Preparador/BoxShape.offset": f"{-(lead + 2) * T + 0.375}, {act_y}",
        "Preparador/BoxShape.size": "0.9, 0.75"})


def portal(m, name, x, g, arrival_x, player, cube, oid=None, back=None):
    """A portal at x to an arrival point at arrival_x; with `back` (x of a return portal beyond
    the wall), a second portal leads back to just before the first, so that a cube left behind
    can be fetched."""
    arrival = m.put("Llegada" + name[len("Portal"):], "ArrivalPoint", arrival_x, g + 0.02)
    p = m.put(name, "Portal", x, g, oid=oid, props={
        "TeleportScript.Target": Ref(arrival), "TeleportScript.Player": Ref(player),
        "TeleportScript.TieneCubo": True, "TeleportScript.Cubo": Ref(cube)})
    if back is not None:
        home = m.put("Regreso" + name[len("Portal"):], "ArrivalPoint", x - 1.5, g + 0.02)
        m.put("Vuelta" + name[len("Portal"):], "Portal", back, g, {
            "TeleportScript.Target": Ref(home), "TeleportScript.Player": Ref(player),
            "TeleportScript.TieneCubo": True, "TeleportScript.Cubo": Ref(cube)})
    return p, arrival


def light(m, name, x, y, color, radius=0.9, intensity=1.0):
    return m.put(name, "Luz", x, y, {"Light.color": color, "Light.radius": radius,
                                     "Light.intensity": intensity})


def hidden_heart(m, name, x, g, gate_x, zones_h=4, oid=None):
    """A heart box that shows only for a struggling hero, decided where the hero passes gate_x."""
    heart = m.put(name, "HeartBox", x, g, {"active": False})
    area = m.zone(name + "Area", "DificultadDinamicaHijo", gate_x, g, 1, zones_h, oid=oid, props={
        "DificultadDinamicaHijo.EsDespuesdelnivel5": True,
        "DificultadDinamicaHijo.VidaMinimaParaCorazon": 3,
        "DificultadDinamicaHijo.Corazon": Ref(heart)})
    return heart, area


def build():
    W, H, G = 144, 14, 3
    m = Mapa(W, H)
    m.backdrop(2, W - 2, G, H - 1, column_every=7, seed=2)

    # Ground, pits and the four walls the portals lead through.
    m.ground(0, W, G)
    m.fill(0, 2, 0, H)        # left wall
    m.fill(W - 2, W, 0, H)    # right wall
    pits = [(13, 15), (29, 31)]
    for a, b in pits:
        for x in range(a, b):
            for y in range(0, G):
                m.solid[m._row(y)][x] = 0
    m.ground(25, 29, G + 1)   # a step before the second pit
    walls = [(41, 43), (59, 61), (94, 96), (120, 122)]
    for a, b in walls:
        m.fill(a, b, 0, H)
    m.fill(133, 134, G + 2, H)  # the lintel over the lift door
    m.fill(104, 106, G, G + 2)  # a block to jump under the second bat: no pit once the cube is out
    # Vines hang from high up only: nothing that looks like a step is left unsolid.
    for x in (7, 19, 33, 52, 66, 83, 101, 110, 131):
        for y in (H - 2, H - 3):
            m.decorate(x, y, VINES)

    cube_id = 300  # fixed so the hero's key slot can name it before it is placed
    origin, none, player = hero(m, 3.5, G, cube_id)

    # The way in: coins, two vases, a pit, the first bat over the step.
    coins(m, [5.5, 6.5, 7.5], G + 0.6, "Moneda")
    vase(m, "Jarron1", 10.5, G)
    coins(m, [13.5, 14.5], G + 2.4, "MonedaFoso")
    lighthouse(m, "Faro1", 17.5, G, origin)
    bat(m, "Murcielago1", [(19.5, G + 2), (23.5, G + 4.5), (27, G + 3.5), (22, G + 6)])
    vase(m, "Jarron2", 22.5, G)
    coins(m, [26.5, 27.5], G + 1.6, "MonedaEscalon")


    # The cube and the first portal.
    m.put("CuboDeCompania", "Cube", 36.5, G, {"CuboDeCompania.Player": Ref(player)},
          oid=cube_id)
    p1, a1 = portal(m, "PortalPurpura1", 39.5, G, 45, player, cube_id, 301, back=43.6)
    light(m, "LuzPortal1", 39.5, G + 3, "#ffffc08c", 0.8, 0.7)

    # Past the first crusher to the second portal.
    lighthouse(m, "Faro2", 46.5, G, origin)
    coins(m, [47.5, 48.5], G + 0.6, "MonedaCrusher")
    crusher(m, "Crusher1", 52.5, G, 4.5, player)
    light(m, "LuzCrusher1", 52.5, G + 6, "#ffff9c5c", 0.9, 0.8)
    p2, a2 = portal(m, "PortalPurpura2", 57.5, G, 63, player, cube_id, 302, back=61.6)

    # The pool's yard: enemies come out of the spawner one by one once the hero is in.
    pool = m.zone("Generador", "EnemyPooling", 84.4, G + 0.06, 0.2, 0.2, {
        "active": False, "EnemyPooling.enemyTemplate": "Enemy", "EnemyPooling.amount": 2,
        "EnemyPooling.instantiateGap": 6})
    m.zone("ActivaGenerador", "ActivarObjetoScript", 64, G, 1, 4, {
        "ActivarObjetoScript.ObjetoParaActivar": Ref(pool)})
    m.zone("BordeDelPatio", "", 66.6, G, 0.2, 1.2, {"layer": "enemy_walls"})
    m.zone("FinDelPatio", "", 86.6, G, 0.2, 1.2, {"layer": "enemy_walls"})
    vase(m, "Jarron3", 70.5, G)
    coins(m, [75.5, 76.5, 77.5], G + 0.6, "MonedaPatio")
    lighthouse(m, "Faro3", 89.5, G, origin)
    hidden_heart(m, "CorazonOculto1", 91.5, G, 88, oid=311)
    p3, a3 = portal(m, "PortalPurpura3", 92.5, G, 98, player, cube_id, 303, back=96.6)

    # Bats over the last pit, the second crusher, the last portal.
    bat(m, "Murcielago2", [(101.5, G + 2), (104, G + 4.5), (108, G + 3.5), (105, G + 6)])
    coins(m, [104.5, 105.5], G + 2.8, "MonedaBloque")
    crusher(m, "Crusher2", 113.5, G, 4.5, player)
    light(m, "LuzCrusher2", 113.5, G + 6, "#ffff9c5c", 0.9, 0.8)
    hidden_heart(m, "CorazonOculto2", 117, G, 116, oid=312)
    p4, a4 = portal(m, "PortalPurpura4", 118.5, G, 124, player, cube_id, 304, back=122.6)

    # The plate, the lift door and the gem.
    plate = m.put("PlacaDePresion", "PressurePlate", 128.5, G, oid=320)
    door = m.put("PuertaLevadiza", "LiftDoor", 133.5, G, oid=321)
    m.put("SoporteLuzPurpura", "", 128.5, G + 1.2, oid=322)
    coins(m, [135.5, 136.5], G + 0.6, "MonedaFinal")
    gem = m.put("Gema", "Gem", 139.5, G + 0.7, {"Gem.Players": Ref(player)}, oid=330)
    light(m, "LuzGema", 139.5, G + 3, "#ff9be6ff", 1.0, 0.9)

    for i, x in enumerate([8, 24, 46, 70, 80, 100, 110, 126, 136]):
        light(m, f"Antorcha{i + 1}", x + 0.5, G + 4, "#ffffb066", 0.85, 0.9)

    m.zone("ZonaDeCaida", "Disable", 2, 0, W - 4, 1)

    m.write(os.path.join("data", "levels", "Nivel13.tmj"), back_tint="#c4a27e",
            deco_tint="#d8c0a0")
    return m


if __name__ == "__main__":
    build()
