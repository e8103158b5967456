#!/usr/bin/env python3
"""Writes data/levels/Nivel3.tmj, the great hall: a look lever that shows the locked door, a
trapdoor of two hinged plates into a cellar whose spikes sink at a lever, the key's shot, a
hold-lever shuttle over a pit, a swinging platform over a chasm, bats, the key and its door.
x and y are tiles from the bottom-left corner."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from castle_map import (BACK, BANNER, FILL, PILLAR, TORCH, WINDOW, Map, Ref)  # noqa: E402

W, H = 92, 16
m = Map(W, H)
back = m.layer("MuroDelSalon", tint="#e0c9a8")
floor = m.layer("Suelo", solid=True)


def wall_pattern(x, y):
    if x % 8 == 3:
        return PILLAR
    if y == 11 and x % 8 == 6:
        return WINDOW
    if y == 9 and x % 16 == 0:
        return BANNER
    if y == 10 and x % 8 == 7:
        return TORCH
    return BACK


back.fill(2, W - 2, 1, H - 1, wall_pattern)

FLOOR = 7  # the hall's floor: its top surface, in tiles
CELLAR = 3  # the cellar's floor under the trapdoor
floor.ground(0, 2, H)  # left wall
floor.ground(W - 2, W, H)  # right wall
floor.ground(2, 24, FLOOR)  # first hall up to the trapdoor
floor.ground(24, 45, CELLAR)  # the cellar's floor
floor.ground(28, 44, 13, bottom=6)  # the block over the cellar, a wall to the first hall
floor.ground(45, 47, 5)  # the step out of the cellar
floor.ground(47, 54, FLOOR)  # second hall, up to the shuttle's pit
floor.ground(64, 67, FLOOR)  # between the pit and the chasm
floor.ground(73, W - 2, FLOOR)  # last hall
floor.ground(85, 86, H, bottom=FLOOR + 2)  # the lintel over the key door
floor.ground(54, 64, 1)  # the pit's and the chasm's bottoms, under the fall zones
floor.ground(67, 73, 1)

origin = m.point("PuntoDeOrigen", 4, FLOOR + 0.05)
m.point("KeyNone", 4, FLOOR + 0.05)
destino = m.point("DestinoLlave", 84.45, FLOOR + 1.1)
key = m.point("Llave", 76, FLOOR + 0.3, "Key", **{"KeysScript.target": destino})
player = m.point("Player", 4, FLOOR + 0.05, "Player", **{
    "PlayerController.OriginPoint": origin, "PlayerHealth.OriginPoint": origin,
    "PlayerHealth.Key": key, "FreezeInAni.Key": key})

coin = 0


def coins(*xs, y=FLOOR):
    global coin
    for x in xs:
        coin += 1
        m.point("Moneda%d" % coin, x, y + 0.5, "Coin")


# First hall: coins, the look lever that shows the door, a bat, the trapdoor's lever.
coins(7, 8, 9)
m.point("PalancaCamara", 11, FLOOR, "CameraLever", **{"Palanca_Anim_Camara.player": player})
coins(14, 15, 16)
m.point("Murcielago1", 17, FLOOR + 2.2, "Bat")
senal_bisagras = m.point("SenalBisagras", 22, FLOOR + 1.3, "Luz", **{
    "Light.color": "#ffffc070", "Light.radius": 0.3, "Light.intensity": 0.8})
hinge0 = m.point("Bisagra1", 24, FLOOR, "HingedPlate")
hinge1 = m.point("Bisagra2", 26, FLOOR, "HingedPlate")
m.point("PalancaBisagras", 22, FLOOR, "HingeLever", **{
    "PalancaBisagras._Bisagra0": hinge0, "PalancaBisagras._Bisagra1": hinge1,
    "PalancaBisagras.Senaletica": senal_bisagras})

# The cellar: coins where the trapdoor drops the hero, the spikes and their lever.
coins(25.5, 26.5, y=CELLAR)
spikes = m.point("CamaDePinchos", 33.5, CELLAR, "SinkingSpikeBed", **{
    "Pincho%d/DanoPorObjeto.Player" % i: player for i in range(1, 7)})
senal_pinchos = m.point("SenalPinchos", 30, CELLAR + 1.3, "Luz", **{
    "Light.color": "#ffffc070", "Light.radius": 0.3, "Light.intensity": 0.8})
m.point("PalancaPinchos", 30, CELLAR, "SpikeLever", **{
    "PalancaPinchosScript.PinchosHideScript": spikes,
    "PalancaPinchosScript.Senaletica": senal_pinchos})
coins(41, 42, y=CELLAR)

# Second hall: the lighthouse, a hidden heart, the key's shot, the shuttle over the pit.
m.point("Faro", 49, FLOOR, "Lighthouse", **{
    "FaroPuntoDeControl.OriginPoint": origin, "FaroPuntoDeControl.PosX": 49 * 0.25,
    "FaroPuntoDeControl.PosY": FLOOR * 0.25 + 0.0125})
heart1 = m.point("CorazonOculto1", 50.8, FLOOR, "HeartBox", active=False)
coins(50)
shuttle = m.point("Lanzadera", 55, FLOOR, "ShuttlePlatform", **{
    "Plataforma1.speed": 0.5})
coins(65, 66)
# A second lighthouse past the pit, so that a fall into the chasm does not leave the shuttle out
# of reach on the far side.
m.point("Faro2", 65.5, FLOOR, "Lighthouse", **{
    "FaroPuntoDeControl.OriginPoint": origin, "FaroPuntoDeControl.PosX": 65.5 * 0.25,
    "FaroPuntoDeControl.PosY": FLOOR * 0.25 + 0.0125})
# A hold lever on each bank calls the shuttle back, wherever a fall left it.
for name, x in (("PalancaOrillaCerca", 52.6), ("PalancaOrillaLejos", 64.5)):
    m.point(name, x, FLOOR, "HoldLever", **{"Palanca.Plataforma": shuttle})

# The chasm and its swinging platform; the key, bats, the door and the gem.
m.point("Columpio", 70, FLOOR + 3.45, "SwingingPlatform")
m.point("LuzDeLaLlave", 76, FLOOR + 1.2, "Luz", active=False, **{
    "Light.color": "#ffffd966", "Light.radius": 0.6, "Light.intensity": 1.2})
heart2 = m.point("CorazonOculto2", 78, FLOOR, "HeartBox", active=False)
coins(74.5, 75.5)
m.point("Murcielago2", 79, FLOOR + 2.2, "Bat")
m.point("Murcielago3", 82, FLOOR + 2.4, "Bat")
m.point("PilaDeMonedas", 80.5, FLOOR + 0.5, "Coin", **{"scale": 1.6, "AddCoins.Monedas": 5})
m.point("PuertaConLlave", 85, FLOOR, "KeyDoor")
coins(87)
m.point("Gema", 88.5, FLOOR + 0.7, "Gem", **{"Gem.Players": player, "Gem.EsElNivel1": False})
for x in (6, 18, 30, 39, 51, 62, 76, 88):
    y = CELLAR + 1.6 if 28 <= x < 45 else FLOOR + 2.5
    m.point("Antorcha", x, y, "Antorcha")

# Zones: the key's shot, the hidden hearts' areas, the fall zones.
# The key's shot is an area of the scene file, beside the camera rig it drives.
m.zone("DificultadSotano", "DificultadDinamicaHijo", 48, FLOOR, 1, 3, **{
    "DificultadDinamicaHijo.EsDelInicio5niveles": True,
    "DificultadDinamicaHijo.VidaMinimaParaCorazon": 3,
    "DificultadDinamicaHijo.Corazon": heart1})
m.zone("DificultadAbismo", "DificultadDinamicaHijo", 74, FLOOR, 1, 3, **{
    "DificultadDinamicaHijo.EsDelInicio5niveles": True,
    "DificultadDinamicaHijo.VidaMinimaParaCorazon": 3,
    "DificultadDinamicaHijo.Corazon": heart2})
m.zone("ZonaDeCaida", "Disable", 54, 1, 10, 1)
m.zone("ZonaDeCaida", "Disable", 67, 1, 6, 1)

m.write(os.path.join(os.path.dirname(__file__), "..", "..", "data", "levels", "Nivel3.tmj"))
