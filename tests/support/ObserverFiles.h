#pragma once

#include "EventExamples.h"
#include "TestPlatform.h"

#include <QByteArray>
#include <QString>

namespace kelvora::test {

// A program directory as an observer near Washington keeps it, on a clock at 15 January 2024,
// 21:30:15 local time: a log holding one event, the zone Eastern, W 077.50 and N 38.90, and the
// targets and sky alarms given.
inline void writeObserverFiles(TestPlatform& env, const QByteArray& targets, const QByteArray& skyAlarms)
{
    env.writeFile(QStringLiteral("EventLog"), kExampleItem);
    env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
    env.writeFile(QStringLiteral("Userlongitude"), "W077.50\r\n");
    env.writeFile(QStringLiteral("Userlatitude"), "N38.90\r\n");
    env.writeFile(QStringLiteral("Targets"), targets);
    env.writeFile(QStringLiteral("SkyAlarms"), skyAlarms);
    env.clock.set(2024, 1, 15, 21, 30, 15);
}

}  // namespace kelvora::test
