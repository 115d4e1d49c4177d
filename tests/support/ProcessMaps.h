#pragma once

// Whether this test process has a file mapped whose path holds `fragment` (a library's name,
// "/imageformats/"), as /proc/self/maps lists it: how the tests see what was loaded when.

#include <QFile>

namespace kelvora::test {

inline bool mappedInThisProcess(const char* fragment)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(fragment);
}

}  // namespace kelvora::test
