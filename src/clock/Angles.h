#pragma once

namespace kelvora::clock {

// The sky arithmetic takes and gives angles in radians; the windows show degrees and draw
// pixels. These are the conversions between them, with the same constants as the sky
// arithmetic's own (SkyTime.cpp holds them to ERFA's), so that a window's figure is the one
// the arithmetic meant.
inline constexpr double kPi = 3.141592653589793238462643;
inline constexpr double kRadiansPerDegree = 1.745329251994329576923691e-2;

constexpr double radiansFromDegrees(double degrees)
{
    return degrees * kRadiansPerDegree;
}

constexpr double degreesFromRadians(double radians)
{
    return radians / kRadiansPerDegree;
}

}  // namespace kelvora::clock
