#!/usr/bin/python3
"""Reference rows for UT1 from IERS data (tests/clock/tst_earthorientation.cpp), from astropy.

UT1 - UTC, the Earth rotation angle and Greenwich mean sidereal time at a few instants, from
astropy 5.2.1 (Debian 12's python3-astropy) reading tests/clock/reference/iers_fixtures.txt as
an IERS-A table: astropy interpolates the daily values with its own code. The fixture's lines
are published IERS values: 2016-04-25 to 05-01 from the IERS Rapid Service's finals2000A.data
of 2016-04-30 (Bulletin A; predictions from 04-29 on), 2016-12-30 to 2017-01-02 from the IERS
EOP 14 C04 series (measured) set into the same columns.

Run from anywhere, offline; it prints the rows to paste:
    tools/iers-reference.py

The tests never run this script: its output is pasted into them.
"""
import os
from astropy.time import Time
from astropy.utils import iers
import astropy.units as u

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'clock', 'reference')
iers.conf.auto_download = False
iers.conf.auto_max_age = None
table = iers.IERS_A.open(os.path.join(here, 'iers_fixtures.txt'))
iers.earth_orientation_table.set(table)
for text in ['2016-04-25T00:00:00', '2016-04-27T12:00:00', '2016-04-28T18:00:00', '2016-04-30T06:00:00',
             '2016-12-31T12:00:00', '2016-12-31T23:59:59', '2016-12-31T23:59:60', '2017-01-01T00:00:00',
             '2017-01-01T06:00:00']:
    t = Time(text, scale='utc')
    dut1 = t.get_delta_ut1_utc(iers_table=table)
    t.delta_ut1_utc = dut1
    era = t.earth_rotation_angle(longitude=0).to_value(u.deg)
    gmst = t.sidereal_time('mean', 'greenwich', model='IAU2006').to_value(u.hourangle)
    print(f'{text}  dut1 {dut1.to_value(u.s):+.7f} s  ERA {era:.7f} deg  GMST {gmst:.10f} h')
