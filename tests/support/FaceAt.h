#pragma once

#include "clock/Face.h"
#include "formats/LongitudeLine.h"

namespace kelvora::test {

// The face of a tick as the windows that go on from its instant read it: the UTC and local
// date and time (taken as the same), the observer's longitude from a stored text, and a UTC
// text, so that the face counts as ticked. The other texts stay empty.
inline clock::Face faceAt(int year, int month, int day, int hour, int minute, int second,
                          const char* longitude = "W077.50")
{
    clock::Face face;
    face.utc = {year, month, day, hour, minute, second};
    face.local = {year, month, day, hour, minute, second};
    face.utcTime = clock::utcTimeText(face.utc);
    face.observerLongitude = clock::parseLongitude(longitude);
    face.longitude = clock::longitudeText(face.observerLongitude);
    return face;
}

}  // namespace kelvora::test
