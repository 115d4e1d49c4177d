#!/usr/bin/python3
"""Reference rows for the barycentric and heliocentric Julian Dates
(tests/clock/tst_barycentric.cpp, referenceTimes_data), from Astropy.

Astropy (Debian 12: python3-astropy) computes the light travel time to the solar system's
barycentre and to the Sun's centre with its own code: the observer's place from its
EarthLocation and the full ITRS to GCRS transformation, the Earth's from the ephemeris
'builtin' (ERFA's epv00, the same series Kelvora takes), TDB with the observer's place. The
instant's conditions are the clock's: UT1 taken as UTC (delta_ut1_utc 0), sea level, the
target's J2000 place taken as ICRS. Nothing is downloaded: the IERS tables Astropy ships stand
for polar motion (a few metres, well below a microsecond of light time) and the leap seconds
are ERFA's own.

Run from anywhere; it prints the rows to paste:
    tools/barycentric-reference.py

The tests never run this script: its output is pasted into them.
"""

import warnings

import astropy
import astropy.units as u
from astropy.coordinates import EarthLocation, SkyCoord
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"
warnings.simplefilter("ignore")

# name, latitude, longitude (degrees, east positive)
SITES = [
    ("Mauna Kea", 19.8207, -155.4681),
    ("La Palma", 28.7606, -17.8792),
    ("Siding Spring", -31.2733, 149.0644),
]

# UTC as the computer's clock reads it, the site for that instant
INSTANTS = [
    ("2016-12-31T23:59:59.500", 0),  # a day that ends in a leap second
    ("2026-06-15T21:30:15.123", 1),
    ("2041-02-03T04:05:06.789", 2),  # past ERFA's table of leap seconds: 37 s kept
]

# name, right ascension (hours), declination (degrees), J2000
TARGETS = [
    ("Vega", 18.615649, 38.78369),
    ("WASP-18", 1.623619, -45.67789),
    ("Regulus", 10.139532, 11.96721),
]


def main():
    print(f"// Astropy {astropy.__version__}, ephemeris builtin (ERFA epv00); tools/barycentric-reference.py")
    for iso, site_index in INSTANTS:
        site, lat, lon = SITES[site_index]
        location = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, 0 * u.m)
        t = Time(iso, format="isot", scale="utc", location=location)
        t.delta_ut1_utc = 0.0
        for name, ra, dec in TARGETS:
            target = SkyCoord(ra * 15.0 * u.deg, dec * u.deg, frame="icrs")
            barycentric = t.light_travel_time(target, "barycentric", ephemeris="builtin")
            heliocentric = t.light_travel_time(target, "heliocentric", ephemeris="builtin")
            bjd = t.tdb + barycentric
            hjd = t.utc + heliocentric
            print(f'    row("{iso} {name}", "{iso}", {lat}, {lon}, "{name}", {ra}, {dec},')
            print(f'        {bjd.jd1 + bjd.jd2:.9f}, {barycentric.to_value(u.s):.6f}, '
                  f'{hjd.jd1 + hjd.jd2:.9f}, {heliocentric.to_value(u.s):.6f});')

if __name__ == "__main__":
    main()
