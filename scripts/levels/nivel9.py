#!/usr/bin/env python3
"""Writes data/levels/Nivel9.tmj, the ruins' portal level, from the plan below.

The map stays editable in Tiled afterwards; run this again only to start over from the plan.
Distances are in tiles from the left edge, heights in tiles above the map's bottom.
"""
import json
import os

W, H = 112, 16
TOP, FILL, BACK, COLUMN, CRACK, MOSS, RUBBLE, CARVING, VINES = range(1, 10)

# Ground height per column run: (first, last, height); 0 is a pit, H a wall.
GROUND = [
    (0, 1, H), (2, 17, 3), (18, 19, H),        # the hall and the wall only a portal passes
    (20, 27, 3), (28, 29, 0), (30, 37, 3),     # the first pit
    (38, 47, 0), (48, 52, 3), (53, 64, 7),     # the ferry's chasm, the dock, the high ledge
    (65, 66, H), (67, 79, 3), (80, 81, 0),     # the second wall, the last pit
    (82, 109, 3), (110, 111, H),
]
LINTEL = (97, 5)  # the lift door's column and the height its lintel starts at


def height(c):
    for a, b, h in GROUND:
        if a <= c <= b:
            return h
    return 0


def layer_data(cell):
    return [cell(c, r) for r in range(H) for c in range(W)]


def ground(c, r):
    h = height(c)
    up = H - r  # the cell's top, in tiles above the bottom
    if c == LINTEL[0] and up > LINTEL[1]:
        return FILL if up < H else TOP
    if up > h:
        return 0
    if h == H:
        return COLUMN if c % 2 == 0 else FILL
    if up == h:
        return MOSS if c % 7 == 3 else TOP
    return CRACK if (c * 5 + r) % 11 == 0 else FILL


def back(c, r):
    up = H - r
    if up > 13 or up <= 1:
        return 0
    if c % 12 == 6:
        return COLUMN
    if up == 13:
        return VINES if c % 3 else RUBBLE
    if (c + up) % 9 == 0:
        return CARVING
    return BACK


class Objects:
    def __init__(self):
        self.list, self.next = [], 1

    def add(self, name, kind, x, y, props=None, w=0, h=0):
        """A point at (x, y) tiles, or a rectangle whose bottom-left corner is (x, y)."""
        o = {"id": self.next, "name": name, "type": kind, "rotation": 0, "visible": True}
        if w:
            o.update(x=x * 16, y=(H - y - h) * 16, width=w * 16, height=h * 16)
        else:
            o.update(x=x * 16, y=(H - y) * 16, width=0, height=0, point=True)
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.list.append(o)
        self.next += 1
        return o["id"]


class Ref(int):
    pass


def prop(name, value):
    if isinstance(value, Ref):
        return {"name": name, "type": "object", "value": int(value)}
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    return {"name": name, "type": "string", "value": value}


def dump(tmj):
    """The map as Tiled writes it: tile data one map row a line."""
    rows = {}
    for layer in tmj["layers"]:
        if "data" in layer:
            key = "@rows%d@" % layer["id"]
            d = layer["data"]
            rows[key] = ",\n".join(",".join(str(t) for t in d[r * W:(r + 1) * W])
                                   for r in range(H))
            layer["data"] = key
    text = json.dumps(tmj, indent=1)
    for key, value in rows.items():
        text = text.replace('"%s"' % key, "[\n" + value + "]")
    return text


def main():
    o = Objects()
    z = Objects()
    origin = o.add("PuntoDeOrigen", "", 4, 3.05)
    key_none = o.add("KeyNone", "", 4, 3.05)
    player = 3
    cube = 9
    portal1, arrival1 = 10, 11
    portal2, arrival2 = 12, 13
    o.add("Player", "Player", 4, 3.05, {
        "PlayerController.OriginPoint": Ref(origin), "PlayerHealth.OriginPoint": Ref(origin),
        "PlayerHealth.Key": Ref(key_none), "FreezeInAni.Key": Ref(cube)})
    o.next = 4
    for i, x in enumerate([7, 8, 9]):
        o.add("Moneda%d" % (i + 1), "Coin", x + 0.5, 3.5)
    o.add("Moneda4", "Coin", 14.5, 5.5)
    o.add("Moneda5", "Coin", 15.5, 5.5)
    o.next = cube
    o.add("CuboDeCompania", "Cube", 12.5, 3)
    o.add("PortalPurpura", "Portal", 16.5, 3, {
        "TeleportScript.Target": Ref(arrival1), "TeleportScript.Player": Ref(player),
        "TeleportScript.TieneCubo": True, "TeleportScript.Cubo": Ref(cube)})
    o.add("PuntoDeLlegada", "ArrivalPoint", 22.5, 3.02)
    o.add("PortalPurpura2", "Portal", 63.5, 7, {
        "TeleportScript.Target": Ref(arrival2), "TeleportScript.Player": Ref(player),
        "TeleportScript.TieneCubo": True, "TeleportScript.Cubo": Ref(cube)})
    o.add("PuntoDeLlegada2", "ArrivalPoint", 70.5, 3.02)
    # The ways back, behind each arrival point: a cube left behind can always be fetched.
    portal3, arrival3, portal4, arrival4 = 14, 15, 16, 17
    o.add("PortalPurpura3", "Portal", 20.6, 3, {
        "TeleportScript.Target": Ref(arrival3), "TeleportScript.Player": Ref(player),
        "TeleportScript.TieneCubo": True, "TeleportScript.Cubo": Ref(cube)})
    o.add("PuntoDeLlegada3", "ArrivalPoint", 14.5, 3.02)
    o.add("PortalPurpura4", "Portal", 68, 3, {
        "TeleportScript.Target": Ref(arrival4), "TeleportScript.Player": Ref(player),
        "TeleportScript.TieneCubo": True, "TeleportScript.Cubo": Ref(cube)})
    o.add("PuntoDeLlegada4", "ArrivalPoint", 61.5, 7.02)
    o.next = 20
    faro1 = o.add("Faro", "Lighthouse", 25.5, 3, {
        "FaroPuntoDeControl.OriginPoint": Ref(origin),
        "FaroPuntoDeControl.PosX": 25.5 * 0.25, "FaroPuntoDeControl.PosY": 0.7625})
    o.add("Faro2", "Lighthouse", 73.5, 3, {
        "FaroPuntoDeControl.OriginPoint": Ref(origin),
        "FaroPuntoDeControl.PosX": 73.5 * 0.25, "FaroPuntoDeControl.PosY": 0.7625})
    # Coins over the first pit's arc and along the far side.
    o.add("Moneda6", "Coin", 29.0, 5.5)
    o.add("Moneda7", "Coin", 33.5, 3.5)
    o.add("Moneda8", "Coin", 34.5, 3.5)
    o.add("Moneda9", "Coin", 42.5, 4.5)
    o.add("Moneda10", "Coin", 43.5, 4.5)
    o.add("Moneda11", "Coin", 56.5, 7.5)
    o.add("Moneda12", "Coin", 58.5, 9.0)
    o.add("Moneda13", "Coin", 81.0, 5.5)
    o.add("Moneda14", "Coin", 86.5, 3.5)
    o.add("Moneda15", "Coin", 87.5, 3.5)
    o.add("Moneda16", "Coin", 101.5, 3.5)
    o.add("Moneda17", "Coin", 102.5, 3.5)
    o.next = 40
    o.add("Pinchos1", "Spikes", 58.5, 7, {"DanoPorObjeto.Player": Ref(player)})
    o.add("Pinchos2", "Spikes", 90.5, 3, {"DanoPorObjeto.Player": Ref(player)})
    o.add("Pinchos3", "Spikes", 91.5, 3, {"DanoPorObjeto.Player": Ref(player)})
    o.next = 45
    # The ferry's stops: the near one below the edge, so that a cube let go over it lands on it.
    o.add("ParadaFerry1", "", 39, 2.22)
    o.add("ParadaFerry2", "", 47, 3)
    # Hidden hearts the difficulty areas may show.
    o.next = 50
    heart1 = o.add("CorazonOculto1", "HeartBox", 35.5, 3, {"active": False})
    heart2 = o.add("CorazonOculto2", "HeartBox", 76.5, 3, {"active": False})
    o.next = 55
    o.add("PlacaDePresion", "PressurePlate", 94.5, 3)
    o.add("PuertaLevadiza", "LiftDoor", 97.5, 3)
    o.add("SoporteLuzPurpura", "", 94.5, 4.2)
    o.next = 60
    o.add("Gema", "Gem", 104.5, 3.7, {"Gem.Players": Ref(player), "Gem.EsElNivel1": False})
    o.next = 65
    for x in [6, 30, 50, 76, 100]:
        o.add("Brasero", "Luz", x + 0.5, 5.5, {
            "Light.color": "#ffc79bff", "Light.radius": 0.9, "Light.intensity": 0.8})

    z.next = 80
    z.add("ZonaDeCaida", "Disable", 0, 0, w=W, h=1)
    # The cube falling into a pit comes back to its near edge.
    for name, a, b, back_to in [("ReinicioCubo1", 28, 30, 26.5), ("ReinicioCubo2", 38, 48, 36.5),
                                ("ReinicioCubo3", 80, 82, 78.5)]:
        z.add(name, "ResetPositionObject", a, 1, {
            "ResetPositionObject.ObjectToReset": Ref(cube),
            "ResetPositionObject.PosX": back_to * 0.25, "ResetPositionObject.PosY": 0.76}, w=b - a,
            h=0.75)
    # The dock: the ferry's far stop sets the cube down on the landing.
    z.add("Muelle", "ResetPositionObject", 46.6, 3.1, {
        "ResetPositionObject.ObjectToReset": Ref(cube),
        "ResetPositionObject.PosX": 49.5 * 0.25, "ResetPositionObject.PosY": 0.76}, w=0.8, h=0.5)
    z.next = 90
    for name, x, heart in [("Dificultad1", 33, heart1), ("Dificultad2", 74.5, heart2)]:
        z.add(name, "DificultadDinamicaHijo", x, 3, {
            "DificultadDinamicaHijo.EsDespuesdelnivel5": True,
            "DificultadDinamicaHijo.VidaMinimaParaCorazon": 3,
            "DificultadDinamicaHijo.Corazon": Ref(heart)}, w=1, h=3)

    tmj = {
        "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
        "orientation": "orthogonal", "renderorder": "right-down", "width": W, "height": H,
        "tilewidth": 16, "tileheight": 16, "infinite": False, "nextlayerid": 5,
        "nextobjectid": max(z.next, o.next),
        "tilesets": [{"firstgid": 1, "source": "ruins.tsj"}],
        "layers": [
            {"id": 1, "name": "MuroDeLasRuinas", "type": "tilelayer", "x": 0, "y": 0, "width": W,
             "height": H, "opacity": 1, "visible": True, "tintcolor": "#8c7fb3",
             "data": layer_data(back)},
            {"id": 2, "name": "Suelo", "type": "tilelayer", "x": 0, "y": 0, "width": W,
             "height": H, "opacity": 1, "visible": True,
             "properties": [{"name": "solid", "type": "bool", "value": True}],
             "data": layer_data(ground)},
            {"id": 3, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "draworder": "topdown", "objects": o.list},
            {"id": 4, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "draworder": "topdown", "objects": z.list},
        ],
    }
    out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "levels", "Nivel9.tmj")
    with open(out, "w") as f:
        f.write(dump(tmj) + "\n")


if __name__ == "__main__":
    main()
