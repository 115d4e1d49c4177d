#!/usr/bin/python3
"""Reference rows for the night's events (tests/clock/tst_skynight.cpp), from PyEphem.

PyEphem (Debian: python3-ephem) computes the Sun and the Moon with its own theories
(VSOP87 and the ELP/Chapront lunar theory of Bretagnon's and Chapront's libastro), not with
ERFA, so its instants are a check independent of Kelvora's code. The almanacs' conventions
are set as the USNO's are in PyEphem's documentation: no refraction model (pressure 0), the
horizon lowered instead:
  sunrise and sunset   centre at -0:50
  twilights            centre at -6, -12, -18
  moonrise and moonset upper limb at -0:34 (PyEphem takes the Moon's topocentric semidiameter)
  solar midnight       the Sun's lower transit (next_antitransit)
For each event the rate of the body's altitude at the event is given too (degrees a minute),
so that the test can allow a slow crossing its wider error in time: 0.02 degree of altitude.

Run from anywhere; it prints the rows to paste:
    tools/night-reference.py

The tests never run this script: its output is pasted into them.
"""

import math

import ephem

# name, latitude, longitude (degrees), the night's span in UT: local noon to local noon
# (the zone's offset at each noon), local midnight in UT for the Moon's phase.
NIGHTS = [
    ("equator", 0.0, -78.5, "2026/3/20 17:00", "2026/3/21 17:00", "2026/3/21 05:00"),
    ("daylight saving", 40.0, -75.0, "2026/3/7 17:00", "2026/3/8 16:00", "2026/3/8 05:00"),
    ("south summer", -33.87, 151.21, "2026/1/15 01:00", "2026/1/16 01:00", "2026/1/15 13:00"),
    ("north winter", 51.48, 0.0, "2026/12/13 12:00", "2026/12/14 12:00", "2026/12/14 00:00"),
    ("white night", 60.17, 24.94, "2026/6/21 09:00", "2026/6/22 09:00", "2026/6/21 21:00"),
    ("moon 65 south", -65.0, -64.0, "2026/9/10 16:00", "2026/9/11 16:00", "2026/9/11 04:00"),
    ("near 1900", 48.85, 2.35, "1900/1/10 12:00", "1900/1/11 12:00", "1900/1/11 00:00"),
    ("near 2100", -23.0, -46.6, "2099/12/20 15:00", "2099/12/21 15:00", "2099/12/21 03:00"),
    ("high north autumn", 64.5, -21.9, "2026/10/5 12:00", "2026/10/6 12:00", "2026/10/6 00:00"),
    ("midnight sun", 69.65, 18.96, "2026/6/21 10:00", "2026/6/22 10:00", "2026/6/21 22:00"),
    ("polar night", 69.65, 18.96, "2026/12/21 11:00", "2026/12/22 11:00", "2026/12/21 23:00"),
]

SUN_LEVELS = [
    ("Sunset", "Sunrise", "-0:50"),
    ("CivilDusk", "CivilDawn", "-6"),
    ("NauticalDusk", "NauticalDawn", "-12"),
    ("AstronomicalDusk", "AstronomicalDawn", "-18"),
]


def observer(lat, lon, horizon="0"):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(lon)
    o.elevation = 0
    o.pressure = 0
    o.horizon = horizon
    return o


def rate(body, o, when):
    """Altitude rate in degrees a minute at an instant."""
    step = ephem.minute
    alts = []
    for t in (when - step, when + step):
        o.date = t
        body.compute(o)
        alts.append(math.degrees(body.alt))
    return abs(alts[1] - alts[0]) / 2


def crossings(body, o, start, end, use_center):
    found = []
    for rising in (True, False):
        o.date = start
        while True:
            try:
                if rising:
                    t = o.next_rising(body, use_center=use_center)
                else:
                    t = o.next_setting(body, use_center=use_center)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            if t >= end:
                break
            found.append((t, rising))
            o.date = t + ephem.minute
    return found


def ut_text(t):
    return ephem.Date(t).datetime().strftime("%Y-%m-%d %H:%M:%S")


for name, lat, lon, start, end, midnight in NIGHTS:
    start = ephem.Date(start)
    end = ephem.Date(end)
    rows = []
    sun = ephem.Sun()
    for falling, rising_name, horizon in SUN_LEVELS:
        o = observer(lat, lon, horizon)
        for t, rising in crossings(sun, o, start, end, True):
            rows.append((t, rising_name if rising else falling, rate(sun, observer(lat, lon), t)))
    o = observer(lat, lon)
    o.date = start
    t = o.next_antitransit(sun)
    if t < end:
        rows.append((t, "SolarMidnight", rate(sun, o, t)))
    moon = ephem.Moon()
    o = observer(lat, lon, "-0:34")
    for t, rising in crossings(moon, o, start, end, False):
        rows.append((t, "Moonrise" if rising else "Moonset", rate(moon, observer(lat, lon), t)))
    rows.sort()
    o = observer(lat, lon)
    o.date = ephem.Date(midnight)
    moon.compute(o)
    phases = [
        ephem.next_new_moon(start),
        ephem.next_first_quarter_moon(start),
        ephem.next_full_moon(start),
        ephem.next_last_quarter_moon(start),
    ]
    print(f'// {name}: {lat} {lon}, {ut_text(start)} to {ut_text(end)} UT')
    print(f'{{"{name}", {lat}, {lon}, "{ut_text(start)}", "{ut_text(end)}", "{ut_text(ephem.Date(midnight))}",')
    print(f'  {moon.moon_phase * 100:.2f}, {{' + ", ".join(f'"{ut_text(p)}"' for p in phases) + '},')
    print('  {' + ",\n   ".join(f'{{SkyEventKind::{kind}, "{ut_text(t)}", {r:.4f}}}' for t, kind, r in rows) + '}},')
