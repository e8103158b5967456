#!/usr/bin/env python3
"""Writes data/levels/Nivel14.tmj, the last gem: a shooter at the gate, a lever that sets a
platform on its loop over the chasm, the ruins merchant, the wizard's hall, the cube carried past
a crusher and a shooter onto the plate that lifts the door, and the last gem.

Run from the repository root: scripts/levels/nivel14.py. Positions are in tiles from the map's
bottom-left corner (x right, y up). The map's pieces come from nivel13.py; the lever and its
platform, which no prefab holds, are objects of data/scenes/Nivel14.json placed on this map's
markers.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nivel13 import (VINES, Mapa, Ref, bat, coins, crusher, hero, hidden_heart,  # noqa: E402
                     light, lighthouse, vase)


def build():
    W, H, G = 156, 16, 3
    m = Mapa(W, H)
    m.backdrop(2, W - 2, G, H - 1, column_every=5, seed=1)

    m.ground(0, W, G)
    m.fill(0, 2, 0, H)
    m.fill(W - 2, W, 0, H)
    chasm = (26, 44)
    for x in range(*chasm):
        for y in range(0, G):
            m.solid[m._row(y)][x] = 0
    m.ground(44, 47, G)
    m.fill(56, 58, G, G + 1)     # the wizard hall's threshold
    m.fill(122, 123, G + 2, H)   # the lintel over the lift door
    m.fill(138, 141, G, G + 2)   # a last block before the gem's dais
    m.ground(148, W - 2, G + 1)  # the dais
    # Vines hang from high up only: nothing that looks like a step is left unsolid.
    for x in (6, 19, 30, 33, 38, 41, 52, 63, 75, 90, 103, 130, 144):
        for y in (H - 2, H - 3, H - 4)[: 2 + x % 2]:
            m.decorate(x, y, VINES)

    cube_id = 300
    origin, none, player = hero(m, 3.5, G, cube_id)

    # The gate: a vase, coins and a shooter pacing between two edges.
    coins(m, [5.5, 6.5, 7.5], G + 0.6, "Moneda")
    vase(m, "Jarron1", 10.5, G)
    m.zone("BordeOeste", "", 12, G, 0.2, 1.2, {"layer": "enemy_walls"})
    m.zone("BordeEste", "", 22.6, G, 0.2, 1.2, {"layer": "enemy_walls"})
    m.put("Tirador1", "Enemy", 19.5, G + 0.06, {"scale": "-1, 1"})
    m.put("PilaDeMonedas", "Coin", 20.5, G + 0.6, {"scale": 1.6, "AddCoins.Monedas": 10})
    lighthouse(m, "Faro1", 23.5, G, origin)

    # The chasm: the platform waits at its near end until the lever on it is pulled, then loops
    # over the chasm for good. Its markers; the platform and the lever are scene objects.
    m.put("PuntoPlataforma1", "", 27, G, oid=340)
    m.put("PuntoPlataforma2", "", 35, G + 3, oid=341)
    m.put("PuntoPlataforma3", "", 43, G, oid=342)
    m.put("PuntoPlataforma4", "", 35, G - 1.5, oid=343)
    # Along the platform's way up and down, at the height of a rider.
    for i, x in enumerate([30, 32.5, 35, 37.5, 40]):
        m.put(f"MonedaAbismo{i + 1}", "Coin", x, G + 3 - abs(x - 35) * 3 / 8 + 0.6)
    bat(m, "Murcielago1", [(35, G + 6), (30, G + 8), (40, G + 8)])
    light(m, "LuzAbismo", 35, G + 7, "#ff8fb6ff", 1.2, 0.7)

    # The ruins merchant on the far side.
    # (The merchant stands at x 51.5: a scene object, with its shop panel.)
    coins(m, [48.5, 49.5], G + 0.6, "MonedaMercader")
    hidden_heart(m, "CorazonOculto1", 54.5, G, 53, oid=311)

    # The wizard's hall: the wizard shows when the hero steps in, wakes when the hero comes near,
    # sweeps the hall ahead for eight seconds and falls.
    points = [(68, G + 2.4), (72, G + 6), (78, G + 0.7), (84, G + 0.7), (80, G + 6)]
    ids = [m.put(f"PuntoMago{i + 1}", "", x, y) for i, (x, y) in enumerate(points)]
    wizard = m.put("Wizard", "Wizard", points[0][0], points[0][1], oid=360, props={
        "active": False, "Waypoint.waypoints": ids, "Waypoint.moveSpeed": 1.2})
    m.zone("ActivadorDelMago", "ActivadorWizard3", 59, G, 1, 4, {
        "ActivadorWizard3.Wizard3": Ref(wizard)})
    light(m, "LuzDelMago", 76, G + 6, "#ffb48cff", 1.3, 0.8)
    coins(m, [75.5, 77.5, 79.5, 81.5], G + 0.6, "MonedaSalon")
    vase(m, "Jarron2", 86.5, G)

    # The cube, a crusher, a shooter, the plate and the lift door.
    lighthouse(m, "Faro2", 89.5, G, origin)
    m.put("CuboDeCompania", "Cube", 93.5, G, {"CuboDeCompania.Player": Ref(player)},
          oid=cube_id)
    crusher(m, "Crusher1", 101.5, G, 4.5, player)
    light(m, "LuzCrusher", 101.5, G + 7, "#ffff9c5c", 0.9, 0.8)
    m.zone("BordePatioOeste", "", 105, G, 0.2, 1.2, {"layer": "enemy_walls"})
    m.zone("BordePatioEste", "", 114.6, G, 0.2, 1.2, {"layer": "enemy_walls"})
    m.put("Tirador2", "Enemy", 112.5, G + 0.06, {"scale": "-1, 1"})
    m.put("PlacaDePresion", "PressurePlate", 117.5, G, oid=320)
    m.put("PuertaLevadiza", "LiftDoor", 122.5, G, oid=321)
    m.put("SoporteLuzPurpura", "", 117.5, G + 1.2, oid=322)
    hidden_heart(m, "CorazonOculto2", 126.5, G, 125, oid=312)

    # The last stretch: coins, a bat, the block, the dais and the last gem.
    coins(m, [128.5, 129.5, 130.5], G + 0.6, "MonedaFinal")
    bat(m, "Murcielago2", [(134, G + 2), (137, G + 5), (131, G + 6)])
    vase(m, "Jarron3", 135.5, G)
    coins(m, [139.5], G + 2.8, "MonedaBloque")
    coins(m, [144.5, 145.5], G + 0.6, "MonedaDais")
    m.put("Gema", "Gem", 151.5, G + 1.7, {"Gem.Players": Ref(player)}, oid=330)
    light(m, "LuzGema", 151.5, G + 4, "#ff9be6ff", 1.4, 1.1)

    for i, x in enumerate([8, 20, 47, 62, 70, 88, 98, 110, 120, 132, 146]):
        light(m, f"Antorcha{i + 1}", x + 0.5, G + 4, "#ff8fc8ff", 0.85, 0.85)

    m.zone("ZonaDeCaida", "Disable", 2, 0, W - 4, 1)

    m.write(os.path.join("data", "levels", "Nivel14.tmj"), back_tint="#6c86b4",
            front_tint="#b4c4d8", deco_tint="#8ca8c8")
    return m


if __name__ == "__main__":
    build()
