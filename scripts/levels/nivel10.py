#!/usr/bin/env python3
"""Writes data/levels/Nivel10.tmj, the wizard's tower, from the plan below.

The map stays editable in Tiled afterwards; run this again only to start over from the plan.
Distances are in tiles from the left edge, heights in tiles above the map's bottom.
"""
import json
import os

W, H = 120, 16
TOP, FILL, BACK, COLUMN, CRACK, MOSS, RUBBLE, CARVING, VINES = range(1, 10)

# Ground height per column run: (first, last, height); 0 is a pit, H a wall.
GROUND = [
    (0, 1, H), (2, 44, 3),                     # the hall and the corridor of falling shots
    (45, 46, 0), (47, 95, 3),                  # a pit, the wizards' floor, the wall, the cube
    (96, 97, 0), (98, 117, 3), (118, 119, H),  # the last pit, the plate, the door, the gem
]
CEILING = 14  # the tower's vault: solid from this height up
# Solid columns hanging from the vault down to a height: over the wizard's wall and the door.
LINTELS = [(76, 77, 7), (108, 108, 5)]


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
    if up > CEILING or any(a <= c <= b and up > low for a, b, low in LINTELS):
        return CARVING if (c + up) % 5 == 0 else FILL
    if up > h:
        return 0
    if h == H:
        return COLUMN if c % 2 == 0 else FILL
    if up == h:
        return MOSS if c % 7 == 3 else TOP
    return CRACK if (c * 5 + r) % 11 == 0 else FILL


def back(c, r):
    up = H - r
    if up > CEILING or up <= 1:
        return 0
    if c % 8 in (0, 1):
        return COLUMN
    if up == CEILING:
        return VINES
    if up % 4 == 0 and c % 8 == 4:
        return CARVING
    return RUBBLE if (c * 3 + up) % 13 == 0 else BACK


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
    o.add("Player", "Player", 4, 3.05, {
        "PlayerController.OriginPoint": Ref(origin), "PlayerHealth.OriginPoint": Ref(origin),
        "PlayerHealth.Key": Ref(key_none), "FreezeInAni.Key": Ref(key_none)})
    coins = [(7.5, 3.5), (8.5, 3.5), (9.5, 3.5), (16.5, 5.5), (30.5, 3.5), (34.5, 3.5),
             (38.5, 3.5), (45.5, 5.5), (50.5, 3.5), (55.5, 5.5), (58.5, 3.5), (63.5, 5.5),
             (70.5, 3.5), (71.5, 3.5), (89.5, 3.5), (90.5, 3.5), (96.5, 5.5), (111.5, 3.5)]
    for i, (x, y) in enumerate(coins):
        o.add("Moneda%d" % (i + 1), "Coin", x, y)
    o.next = 30
    o.add("Faro", "Lighthouse", 42.5, 3, {
        "FaroPuntoDeControl.OriginPoint": Ref(origin),
        "FaroPuntoDeControl.PosX": 42.5 * 0.25, "FaroPuntoDeControl.PosY": 0.7625})
    o.add("Faro2", "Lighthouse", 81.5, 3, {
        "FaroPuntoDeControl.OriginPoint": Ref(origin),
        "FaroPuntoDeControl.PosX": 81.5 * 0.25, "FaroPuntoDeControl.PosY": 0.7625})
    o.next = 35
    o.add("Pinchos1", "Spikes", 55.5, 3, {"DanoPorObjeto.Player": Ref(player)})
    o.add("Pinchos2", "Spikes", 63.5, 3, {"DanoPorObjeto.Player": Ref(player)})
    o.add("Pinchos3", "Spikes", 100.5, 3, {"DanoPorObjeto.Player": Ref(player)})
    # The first wizard hovers over the floor until the hero passes under it; its path is a loop
    # up into the vault. The third one is hidden until the hero reaches its trigger.
    o.next = 40
    w1, w2, w3 = 41, 42, 43
    o.add("Mago", "Wizard", 52.5, 5, {"Waypoint.waypoints": "[%d, %d, %d]" % (w1, w2, w3)})
    o.add("RutaMago1", "", 52.5, 5)
    o.add("RutaMago2", "", 60.5, 11)
    o.add("RutaMago3", "", 44.5, 11)
    o.next = 44
    # A path starts where its wizard hovers: the follower puts it on the first point.
    v0, v1, v2 = 45, 46, 47
    o.add("Mago3", "Wizard", 68.5, 5, {"active": False,
                                       "Waypoint.waypoints": "[%d, %d, %d]" % (v0, v1, v2)})
    o.add("RutaMago3Inicio", "", 68.5, 5)
    o.add("RutaMago3a", "", 74.5, 11)
    o.add("RutaMago3b", "", 62.5, 11)
    # The wizard's wall: eight stones under the vault's lintel (the wall itself is in the scene),
    # on the default layer: they block the hero and the cube but are no floor to jump from.
    o.next = 50
    for i in range(8):
        o.add("Piedra%d" % (i + 1), "PiedraDelMago", 76.5 + i % 2, 3.02 + 0.96 * (i // 2),
              {"layer": "default"})
    o.next = 60
    o.add("CuboDeCompania", "Cube", 84.5, 3)
    o.add("PlacaDePresion", "PressurePlate", 104.5, 3)
    o.add("PuertaLevadiza", "LiftDoor", 108.5, 3)
    o.add("SoporteLuzPurpura", "", 104.5, 4.2)
    o.next = 65
    heart1 = o.add("CorazonOculto1", "HeartBox", 48.5, 3, {"active": False})
    heart2 = o.add("CorazonOculto2", "HeartBox", 92.5, 3, {"active": False})
    o.next = 70
    o.add("Gema", "Gem", 114.5, 3.7, {"Gem.Players": Ref(player), "Gem.EsElNivel1": False})
    o.next = 72
    for x in [5, 21, 37, 53, 69, 85, 101, 117]:
        o.add("Antorcha", "Luz", x + 0.5, 6.5, {
            "Light.color": "#ffffa050", "Light.radius": 1.0, "Light.intensity": 0.9})

    z.next = 85
    z.add("ZonaDeCaida", "Disable", 0, 0, w=W, h=1)
    # The cube dropped into the last pit comes back to its near edge.
    z.add("ReinicioCubo", "ResetPositionObject", 96, 1, {
        "ResetPositionObject.ObjectToReset": Ref(60),
        "ResetPositionObject.PosX": 94.5 * 0.25, "ResetPositionObject.PosY": 0.76}, w=2, h=0.75)
    z.add("ActivadorMago3", "ActivadorWizard3", 60, 3, {"ActivadorWizard3.Wizard3": Ref(44)},
          w=1, h=3)
    z.next = 90
    for name, x, heart in [("Dificultad1", 47.5, heart1), ("Dificultad2", 87, heart2)]:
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
            {"id": 1, "name": "MuroDeLaTorre", "type": "tilelayer", "x": 0, "y": 0, "width": W,
             "height": H, "opacity": 1, "visible": True, "tintcolor": "#c9906a",
             "data": layer_data(back)},
            {"id": 2, "name": "Suelo", "type": "tilelayer", "x": 0, "y": 0, "width": W,
             "height": H, "opacity": 1, "visible": True, "tintcolor": "#e8d2c0",
             "properties": [{"name": "solid", "type": "bool", "value": True}],
             "data": layer_data(ground)},
            {"id": 3, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "draworder": "topdown", "objects": o.list},
            {"id": 4, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "draworder": "topdown", "objects": z.list},
        ],
    }
    out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "levels", "Nivel10.tmj")
    with open(out, "w") as f:
        f.write(dump(tmj) + "\n")


if __name__ == "__main__":
    main()
