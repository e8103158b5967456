#!/usr/bin/env python3
"""Writes data/levels/Nivel4.tmj, the crusher works: a shot of the works, crushers that slam
down when the hero steps in front of them, a spiked ball, a crusher that breaks a wall of
stones, a ferry over a pit that comes back after a death, a barrier of blocks a lever
crumbles, a last pair of crushers and a lift up to the gem. x and y are tiles from the bottom-left
corner."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from castle_map import BACK, BANNER, CRACK, PILLAR, PLANK, TORCH, WINDOW, Map  # noqa: E402

W, H = 112, 16
m = Map(W, H)
back = m.layer("MuroDelTaller", tint="#9aa6b8")
floor = m.layer("Suelo", solid=True)


def wall_pattern(x, y):
    if x % 10 == 4:
        return PILLAR
    if y in (7, 12) and x % 10 != 4:
        return PLANK
    if y == 10 and x % 20 == 9:
        return BANNER
    if y == 11 and x % 10 == 7:
        return WINDOW
    if y == 9 and x % 10 == 1:
        return TORCH
    return CRACK if (x * 7 + y * 3) % 11 == 0 else BACK


back.fill(2, W - 2, 1, H - 1, wall_pattern)

FLOOR = 5  # the works' floor
LEDGE = 7  # the raised floor past the ferry
UPPER = 11  # the gallery at the end, reached by the lift
SHAFT_TOP = 13  # the roof over the lift: above its top stop there is no room for the hero
floor.ground(0, 2, H)
floor.ground(W - 2, W, H)
floor.ground(2, 51, FLOOR)  # start, the crusher hall, the wall
floor.ground(14, 48, H, bottom=FLOOR + 4)  # the crusher hall's ceiling
floor.ground(51, 61, 1)  # the pit's bottom, under the fall zone
floor.ground(61, 95, LEDGE)  # the far side of the pit, up to the lift's shaft
floor.ground(68, 93, H, bottom=LEDGE + 4)  # the low roof over the barrier and the last crushers
floor.ground(95, W - 2, UPPER)  # the gallery the lift goes up to
floor.ground(93, 95, H, bottom=SHAFT_TOP)  # the shaft's roof, low over the lift's top stop
floor.ground(95, W - 2, H, bottom=UPPER + 3)  # the gallery's roof

origin = m.point("PuntoDeOrigen", 3, FLOOR + 0.05)
key_none = m.point("KeyNone", 3, FLOOR + 0.05)
player = m.point("Player", 3, FLOOR + 0.05, "Player", **{
    "PlayerController.OriginPoint": origin, "PlayerHealth.OriginPoint": origin,
    "PlayerHealth.Key": key_none, "FreezeInAni.Key": key_none})
coin = 0


def coins(*xs, y=FLOOR):
    global coin
    for x in xs:
        coin += 1
        m.point("Moneda%d" % coin, x, y + 0.5, "Coin")


def crusher(name, x, y, go_dx=0.0, go_dy=-1.4, **props):
    """A crusher resting at (x, y), striking to (x + go_dx, y + go_dy)."""
    go = m.point(name + "Golpe", x + go_dx, y + go_dy)
    rest = m.point(name + "Reposo", x, y)
    return m.point(name, x, y, "Crusher", **{
        "CrusherPatrol.targetGo": go, "CrusherPatrol.targetBack": rest,
        "Golpe/DanoPorObjeto.Player": player, **props})


def light(name, x, y, color="#ffff7a3a", radius=0.7, intensity=1.0, **kw):
    return m.point(name, x, y, "Luz", **kw, **{
        "Light.color": color, "Light.radius": radius, "Light.intensity": intensity})


# The start and the two falling crushers; the shot of the works plays at x 10.
coins(6, 7, 8)
crusher("Aplastador1", 18, FLOOR + 2.4)
coins(21.5, 22.5)
crusher("Aplastador2", 26, FLOOR + 2.4, **{"CrusherPatrol.speed": 2.2})
m.point("Faro", 30, FLOOR, "Lighthouse", **{
    "FaroPuntoDeControl.OriginPoint": origin, "FaroPuntoDeControl.PosX": 30 * 0.25,
    "FaroPuntoDeControl.PosY": FLOOR * 0.25 + 0.0125})
heart1 = m.point("CorazonOculto1", 31.5, FLOOR, "HeartBox", active=False)
m.point("BolaDePinchos", 35, FLOOR, "SpikedBall", **{"Circulo/DanoPorObjeto.Player": player})
coins(35, y=FLOOR + 2)  # over the ball, at the top of the jump

# The wall of stones and the crusher that rams it.
crusher("Aplastador3", 39, FLOOR + 2.4, go_dx=6.5, go_dy=0)
stones = [m.point("PiedraDeMuro%d" % i, 44.5, FLOOR + 0.5 + i, "PiedraDeMuro") for i in range(4)]
m.point("Muro", 44.5, FLOOR, "MuroRompible", **{
    "DestruirParedPorGolpe.Cubo%d" % i: s for i, s in enumerate(stones)})
coins(46, 47)

# The ferry over the pit: its lever, the area that brings the lever back after a revival, the
# respawner and its spawn point.
spawn = m.point("PuntoDeLaBarca", 52, FLOOR)
m.point("RestablecerPlataformas", 49, FLOOR, "PlatformRespawner", **{
    "RestablecerPlataformasScript.PuntoDeGeneracion": spawn})
senal_barca = light("SenalBarca", 50, FLOOR + 1.3, color="#ffffc070", radius=0.3, intensity=0.8)
lever = m.point("PalancaDeLaBarca", 50, FLOOR, "RespawnLever", **{
    "PalancaScriptM1N4.Player": player, "PalancaScriptM1N4.Senaletica": senal_barca})
m.zone("RestablecerPalanca", "RestablecerPlataformaPorScript", 47.5, FLOOR, 1, 3, **{
    "RestablecerPlataformaPorScript.Palanca": lever})
coins(56)

# The far side: a hidden heart, the barrier of blocks and its lever.
heart2 = m.point("CorazonOculto2", 63, LEDGE, "HeartBox", active=False)
coins(64, 65, y=LEDGE)
senal_barrera = light("SenalBarrera", 66, LEDGE + 1.3, color="#ffffc070", radius=0.3,
                      intensity=0.8)
blocks = [m.point("BloqueoRN4_%d" % (c * 4 + r), 70.5 + c, LEDGE + 0.5 + r, "BloqueoRN4")
          for c in range(3) for r in range(4)]
barrier = m.point("Barrera", 71.5, LEDGE, "CrumblingBarrier", **{
    "DesapareceBloqueoRN4.Cubo%d" % i: b for i, b in enumerate(blocks)})
m.point("PalancaDeLaBarrera", 66, LEDGE, "BarrierLever", **{
    "PalancaRN4.Bloqueador": barrier, "PalancaRN4.Playa": player,
    "PalancaRN4.Senaletica": senal_barrera})

# The last two crushers, close together, then the gem.
m.point("Faro2", 75, LEDGE, "Lighthouse", **{
    "FaroPuntoDeControl.OriginPoint": origin, "FaroPuntoDeControl.PosX": 75 * 0.25,
    "FaroPuntoDeControl.PosY": LEDGE * 0.25 + 0.0125})
heart3 = m.point("CorazonOculto3", 76.5, LEDGE, "HeartBox", active=False)
crusher("Aplastador4", 81, LEDGE + 2.4, **{"CrusherPatrol.speed": 2.2, "CrusherPatrol.duracion": 1.0})
coins(84, y=LEDGE)
crusher("Aplastador5", 87, LEDGE + 2.4, **{"CrusherPatrol.speed": 2.2, "CrusherPatrol.duracion": 1.0})
coins(90, 91, y=LEDGE)
# The lift up to the gallery (its lever rides on it, in the scene file) and, under the shaft's
# roof, the area that sends it back down before it squeezes a hero still aboard.
lift = m.point("Elevador", 94, LEDGE, "MovingPlatform", **{"PlataformaMovediza.speed": 0.4})
m.zone("SensorDeAplastamiento", "DanoAplastado", 93, SHAFT_TOP - 0.25, 2, 0.25, **{
    "DanoAplastado.Plataforma": lift})
coins(98, 99, 100, y=UPPER)
m.point("PilaDeMonedas", 102, UPPER + 0.5, "Coin", **{"scale": 1.6, "AddCoins.Monedas": 5})
m.point("Gema", 106, UPPER + 0.7, "Gem", **{"Gem.Players": player, "Gem.EsElNivel1": False})

for x in (5, 12, 22, 33, 42, 57, 64, 78, 90, 102):
    light("Forja", x, (FLOOR if x < 61 else LEDGE if x < 95 else UPPER) + 2.6, radius=0.8)

# Zones: the hidden hearts' areas and the fall zone.
for name, x, y, heart in (("DificultadAplastadores", 29, FLOOR, heart1),
                          ("DificultadBarca", 62.5, LEDGE, heart2),
                          ("DificultadFinal", 74, LEDGE, heart3)):
    m.zone(name, "DificultadDinamicaHijo", x, y, 1, 3, **{
        "DificultadDinamicaHijo.EsDelInicio5niveles": True,
        "DificultadDinamicaHijo.VidaMinimaParaCorazon": 3,
        "DificultadDinamicaHijo.Corazon": heart})
m.zone("ZonaDeCaida", "Disable", 51, 1, 10, 1)

m.write(os.path.join(os.path.dirname(__file__), "..", "..", "data", "levels", "Nivel4.tmj"))
