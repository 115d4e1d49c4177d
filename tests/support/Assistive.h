#pragma once

// The ways a screen reader changes a checkable control, as rows of a test's data: its Toggle,
// which changes the state without a click, and its Press, which clicks.

#include <QAccessible>
#include <QtTest>

namespace kelvora::test {

inline void addScreenReaderWays()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Toggle") << QAccessibleActionInterface::toggleAction();
    QTest::newRow("Press") << QAccessibleActionInterface::pressAction();
}

}  // namespace kelvora::test
