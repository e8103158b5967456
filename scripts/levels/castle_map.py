"""A small writer of Tiled maps for the castle levels: tile layers painted in tiles from the
bottom-left corner (x right, y up, as the game reads them), an object layer of prefab instances
and the "Zonas" layer of trigger areas. The maps it writes stay editable in Tiled (CSV,
orthogonal, finite)."""

import json

TILE = 16  # pixels of a map tile; a tile is a quarter of a world unit
# Castle tiles (gids of castle.tsj).
TOP, FILL, BACK, PILLAR, WINDOW, BATTLEMENT, CRACK, BANNER, PLANK, TORCH = range(1, 11)


class Layer:
    def __init__(self, m, name, solid=False, tint=None, order=None):
        self.m, self.name, self.solid, self.tint, self.order = m, name, solid, tint, order
        self.cells = [[0] * m.width for _ in range(m.height)]

    def put(self, x, y, gid):
        if 0 <= x < self.m.width and 0 <= y < self.m.height:
            self.cells[self.m.height - 1 - y][x] = gid

    def fill(self, x0, x1, y0, y1, gid):
        """Cells x0..x1-1, y0..y1-1 (y from the bottom)."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, gid(x, y) if callable(gid) else gid)

    def clear(self, x0, x1, y0, y1):
        self.fill(x0, x1, y0, y1, 0)

    def get(self, x, y):
        return self.cells[self.m.height - 1 - y][x]

    def ground(self, x0, x1, top, bottom=0, crack_every=7):
        """Solid from `bottom` up to `top` (exclusive): top tiles on the surface, fill below."""
        for x in range(x0, x1):
            for y in range(bottom, top):
                surface = y == top - 1 and (top >= self.m.height or self.get(x, top) == 0)
                self.put(x, y, TOP if surface else (CRACK if (x * 3 + y * 5) % crack_every == 0 else FILL))

    def json(self, lid):
        props = []
        if self.solid:
            props.append({"name": "solid", "type": "bool", "value": True})
        if self.order is not None:
            props.append({"name": "order", "type": "int", "value": self.order})
        d = {"id": lid, "name": self.name, "type": "tilelayer", "width": self.m.width,
             "height": self.m.height, "x": 0, "y": 0, "opacity": 1, "visible": True,
             "data": [v for row in self.cells for v in row]}
        if props:
            d["properties"] = props
        if self.tint:
            d["tintcolor"] = self.tint
        return d


def prop(name, value):
    if isinstance(value, bool):
        t = "bool"
    elif isinstance(value, Ref):
        return {"name": name, "type": "object", "value": value.id}
    elif isinstance(value, int):
        t = "int"
    elif isinstance(value, float):
        t = "float"
    elif isinstance(value, str) and value.startswith("#"):
        t = "color"
    else:
        t = "string"
    return {"name": name, "type": t, "value": value}


class Ref:
    def __init__(self, oid):
        self.id = oid


class Map:
    def __init__(self, width, height, tileset="castle.tsj"):
        self.width, self.height, self.tileset = width, height, tileset
        self.layers = []
        self.objects = []
        self.zones = []
        self.next_id = 1

    def layer(self, name, **kw):
        l = Layer(self, name, **kw)
        self.layers.append(l)
        return l

    def _id(self):
        oid = self.next_id
        self.next_id += 1
        return oid

    def point(self, name, x, y, prefab="", **props):
        """An object at (x, y) in tiles; props are "Component.field" values (Ref for objects)."""
        oid = self._id()
        o = {"id": oid, "name": name, "type": prefab, "x": round(x * TILE, 3),
             "y": round((self.height - y) * TILE, 3), "width": 0, "height": 0, "rotation": 0,
             "visible": True, "point": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.objects.append(o)
        return Ref(oid)

    def zone(self, name, cls, x, y, w, h, **props):
        """A trigger area with its bottom-left corner at (x, y), w by h tiles."""
        oid = self._id()
        o = {"id": oid, "name": name, "type": cls, "x": round(x * TILE, 3),
             "y": round((self.height - y - h) * TILE, 3), "width": w * TILE, "height": h * TILE,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.zones.append(o)
        return Ref(oid)

    def write(self, path):
        layers = [l.json(i + 1) for i, l in enumerate(self.layers)]
        n = len(layers)
        layers.append({"id": n + 1, "name": "Objetos", "type": "objectgroup", "x": 0, "y": 0,
                       "opacity": 1, "visible": True, "draworder": "topdown",
                       "objects": self.objects})
        layers.append({"id": n + 2, "name": "Zonas", "type": "objectgroup", "x": 0, "y": 0,
                       "opacity": 1, "visible": True, "draworder": "topdown",
                       "objects": self.zones})
        doc = {"compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.1",
               "orientation": "orthogonal", "renderorder": "right-down", "width": self.width,
               "height": self.height, "tilewidth": TILE, "tileheight": TILE, "infinite": False,
               "nextlayerid": n + 3, "nextobjectid": self.next_id,
               "tilesets": [{"firstgid": 1, "source": self.tileset}], "layers": layers}
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
