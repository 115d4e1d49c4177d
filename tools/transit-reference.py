#!/usr/bin/python3
"""Reference instants of the next meridian transit, for the rows of the transit test
(tests/sky/tst_skyclock.cpp, nextTransit_data) and the transits the Targets window's test
expects (tests/sky/tst_skywindows.cpp, targetsShowPlacesAtTheTick).

For each target, site and instant the next transit is found here on its own, without
Kelvora's code: the observed hour angle comes from ERFA's eraAtco13 (ICRS J2000 place to
observed place) evaluated afresh at every trial instant, under the clock's conditions: UT1
taken as UTC (dut1 0), no polar motion, sea level, no refraction (pressure 0), 0.55 um. The
hour angle is sampled every ten minutes from the instant on; the first step where it goes
from negative to zero or positive brackets the transit (its jump from +12h to -12h at the
lower culmination goes the other way and is passed over), and the bracket is then halved
down to a microsecond. "Next" is strictly after the instant: an hour angle of zero or more
at the instant itself means the transit has passed. The seconds to the transit are counted as
the computer's clock counts them, 86400 to a day with a leap second too, and the transit's
time of day is rounded to the nearest second.

Besides plain rows the script makes rows a fraction of a second before and after a transit,
and a second either side of the lower culmination (the hour angle's wrap), from the transit
or culmination it finds first.

Needs, on Debian 12:
    apt-get install python3-erfa

Run from anywhere; it prints the rows to paste:
    tools/transit-reference.py

The tests never run this script: its output is pasted into them.
"""

import math
import warnings

import erfa

# Years past ERFA's table of leap seconds are merely "dubious" to it; the clock takes them so.
warnings.simplefilter("ignore", erfa.ErfaWarning)

DAY = 86400.0
SAMPLE = 600.0

# Name, right ascension (hours, J2000), declination (degrees, J2000): the catalogue places
# the tests use elsewhere; sigma Octantis from SIMBAD (21 08 46.86, -88 57 23.4).
TARGETS = {
    "Betelgeuse": (5.919530, 7.40706),
    "Polaris": (2.530303, 89.26411),
    "Vega": (18.615649, 38.78369),
    "Sirius": (6.752481, -16.71611),
    "sigma Octantis": (21.146350, -88.95650),
    "RA 0h": (0.0, 20.0),
    "north pole": (12.0, 89.99),
    "south pole": (6.0, -89.99),
}

# Name, east longitude and latitude in degrees; no latitude: the clock then takes 0.
SITES = {
    "Washington": (-77.5, 38.9),
    "Sydney": (151.21, -33.87),
    "Greenwich": (0.0, 51.48),
    "no latitude": (10.0, None),
}

# Target, site, UTC instant.
PLAIN = [
    ("Polaris", "Washington", (2024, 1, 15, 2, 30, 0)),
    ("Polaris", "Greenwich", (2030, 9, 30, 22, 0, 0)),
    ("Polaris", "Washington", (2025, 4, 2, 17, 45, 13)),
    ("Vega", "Washington", (2024, 7, 15, 2, 0, 0)),
    ("Vega", "Sydney", (2019, 3, 1, 12, 0, 0)),
    ("Sirius", "Sydney", (2024, 1, 15, 12, 0, 0)),
    ("Sirius", "Greenwich", (2016, 12, 31, 23, 0, 0)),
    ("sigma Octantis", "Sydney", (2024, 7, 1, 10, 0, 0)),
    ("sigma Octantis", "Sydney", (2027, 11, 20, 3, 33, 33)),
    ("RA 0h", "Greenwich", (2024, 9, 22, 23, 30, 0)),
    ("RA 0h", "no latitude", (2022, 3, 20, 6, 0, 0)),
    ("north pole", "Washington", (2024, 1, 15, 2, 30, 0)),
    ("north pole", "Greenwich", (2026, 6, 1, 0, 0, 0)),
    ("south pole", "Sydney", (2024, 1, 15, 12, 0, 0)),
    ("south pole", "Washington", (2028, 2, 29, 18, 0, 0)),
]

# Rows a fraction of a second before and after the transit found from the instant.
AROUND_TRANSIT = [
    ("Polaris", "Washington", (2024, 3, 10, 0, 0, 0)),
    ("Vega", "Greenwich", (2024, 5, 5, 12, 0, 0)),
    ("south pole", "Sydney", (2025, 8, 8, 0, 0, 0)),
]

# Rows a second before and after the lower culmination found from the instant.
AROUND_CULMINATION = [
    ("Sirius", "Washington", (2024, 2, 1, 0, 0, 0)),
    ("Polaris", "Greenwich", (2024, 10, 1, 0, 0, 0)),
]

# The Targets window's test: its three stars at two ticks an hour apart (UTC, also the local
# time there).
WINDOW_SITE = "Washington"
WINDOW_TARGETS = ["Betelgeuse", "Sirius", "Polaris"]
WINDOW_INSTANTS = [(2024, 1, 15, 3, 0, 0), (2024, 1, 15, 4, 0, 0)]


def hour_angle(target, site, utc1, utc2):
    ra, dec = TARGETS[target]
    longitude, latitude = SITES[site]
    _, _, hob, _, _, _ = erfa.atco13(math.radians(ra * 15.0), math.radians(dec), 0.0, 0.0, 0.0, 0.0,
                                     utc1, utc2, 0.0, math.radians(longitude),
                                     math.radians(latitude or 0.0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.55)
    return float(erfa.anpm(hob))


def halve(inside, low, high):
    """The boundary between low (inside false) and high (inside true), to a microsecond."""
    while high - low > 1e-6:
        middle = 0.5 * (low + high)
        if inside(middle):
            high = middle
        else:
            low = middle
    return 0.5 * (low + high)


def next_transit(target, site, utc1, utc2):
    """Seconds from the instant to the next transit, strictly after it."""
    at = lambda seconds: hour_angle(target, site, utc1, utc2 + seconds / DAY)
    before = at(0.0)
    seconds = 0.0
    while seconds < 2 * DAY:
        after = at(seconds + SAMPLE)
        if before < 0.0 <= after and after - before < math.pi:
            return halve(lambda s: at(s) >= 0.0, seconds, seconds + SAMPLE)
        before = after
        seconds += SAMPLE
    raise RuntimeError("no transit within two days")


def next_culmination(target, site, utc1, utc2):
    """Seconds from the instant to the next wrap of the hour angle from +12h to -12h."""
    at = lambda seconds: hour_angle(target, site, utc1, utc2 + seconds / DAY)
    before = at(0.0)
    seconds = 0.0
    while seconds < 2 * DAY:
        after = at(seconds + SAMPLE)
        if before > 0.0 > after and before - after > math.pi:
            return halve(lambda s: at(s) < 0.0, seconds, seconds + SAMPLE)
        before = after
        seconds += SAMPLE
    raise RuntimeError("no lower culmination within two days")


def utc_text(utc1, utc2, decimals):
    year, month, day, hms = erfa.d2dtf("UTC", decimals, utc1, utc2)
    text = "%04d-%02d-%02d %02d:%02d:%02d" % (year, month, day, hms[0], hms[1], hms[2])
    return text + (".%0*d" % (decimals, hms[3]) if decimals else "")


def instant_of(utc1, utc2, seconds):
    """The whole UTC second at or before an instant some seconds after another."""
    year, month, day, hms = erfa.d2dtf("UTC", 6, utc1, utc2 + seconds / DAY)
    return (int(year), int(month), int(day), int(hms[0]), int(hms[1]), int(hms[2]))


def second_after(instant):
    utc1, utc2 = erfa.dtf2d("UTC", *instant[:5], float(instant[5]))
    return instant_of(utc1, utc2, 1.0001)


def clock_seconds(utc1, utc2):
    """A UTC instant in seconds as a computer's clock counts them, 86400 to every day."""
    year, month, day, hms = erfa.d2dtf("UTC", 6, utc1, utc2)
    mjd0, mjd = erfa.cal2jd(year, month, day)
    return mjd * DAY + hms[0] * 3600.0 + hms[1] * 60.0 + hms[2] + hms[3] * 1e-6


def row(label, target, site, instant):
    utc1, utc2 = erfa.dtf2d("UTC", *instant[:5], float(instant[5]))
    found = next_transit(target, site, utc1, utc2)
    at1, at2 = utc1, utc2 + found / DAY
    # Seconds of the clock to the transit: ERFA's quasi Julian Date stretches a day with a
    # leap second over 86401 seconds, the clock does not.
    seconds = clock_seconds(at1, at2) - clock_seconds(utc1, utc2)
    exact = utc_text(at1, at2, 3)
    shown = utc_text(at1, at2, 0)[-8:]  # eraD2dtf rounds to the nearest second
    ra, dec = TARGETS[target]
    longitude, latitude = SITES[site]
    latitude_text = "kNoLatitude" if latitude is None else repr(latitude)
    print('    QTest::newRow("%s")  // %s' % (label, exact))
    print('        << %r << %r << "%s" << %r << %s << %.3f << "%s";'
          % (ra, dec, utc_text(utc1, utc2, 0), longitude, latitude_text, seconds, shown))


def main():
    print("    // python3-erfa %s; the exact transit in UTC beside each row's name." % erfa.__version__)
    for target, site, instant in PLAIN:
        row("%s, %s, %04d-%02d-%02d" % ((target, site) + instant[:3]), target, site, instant)
    for target, site, instant in AROUND_TRANSIT:
        utc1, utc2 = erfa.dtf2d("UTC", *instant[:5], float(instant[5]))
        seconds = next_transit(target, site, utc1, utc2)
        before = instant_of(utc1, utc2, seconds)
        row("%s, %s, under a second before its transit" % (target, site), target, site, before)
        row("%s, %s, under a second after its transit" % (target, site), target, site, second_after(before))
    for target, site, instant in AROUND_CULMINATION:
        utc1, utc2 = erfa.dtf2d("UTC", *instant[:5], float(instant[5]))
        seconds = next_culmination(target, site, utc1, utc2)
        before = instant_of(utc1, utc2, seconds)
        row("%s, %s, hour angle just under +12h" % (target, site), target, site, before)
        row("%s, %s, hour angle just over -12h" % (target, site), target, site, second_after(before))

    print()
    print("    // The Targets window's transits (tests/sky/tst_skywindows.cpp), %s, %s:"
          % (WINDOW_SITE, ", ".join(WINDOW_TARGETS)))
    for instant in WINDOW_INSTANTS:
        utc1, utc2 = erfa.dtf2d("UTC", *instant[:5], float(instant[5]))
        shown = []
        for target in WINDOW_TARGETS:
            found = next_transit(target, WINDOW_SITE, utc1, utc2)
            shown.append('"%s"' % utc_text(utc1, utc2 + found / DAY, 0)[-8:])
        print("    {%s},  // %s UTC" % (", ".join(shown), utc_text(utc1, utc2, 0)))


if __name__ == "__main__":
    main()
