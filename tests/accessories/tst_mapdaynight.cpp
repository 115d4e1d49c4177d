// The map's day and night over the picture: at the June solstice and at the March equinox,
// where the night falls on the drawn map (darker than the bare picture) and where it does not;
// redrawn once a minute; switched off and on from the window's context menu.

#include "accessories/MapWindow.h"
#include "clock/Angles.h"
#include "clock/SkyPlaces.h"
#include "clock/SkyTime.h"
#include "FaceAt.h"
#include "FakeMainWindow.h"
#include "Names.h"

#include <QAction>
#include <QLabel>
#include <QAccessible>
#include <QMenu>
#include <QtTest>

#include <cmath>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::FakeMainWindow;
using kelvora::test::faceAt;

namespace {

// The picture as shown, with or without the day and night.
QImage shownPicture(MapWindow& window)
{
    return window.findChild<QLabel*>(nameOf(MapControl::Picture))->grab().toImage();
}

int brightness(const QImage& image, QPointF at)
{
    // Over a small patch, so a coastline or dashed line under one pixel does not decide.
    int sum = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            sum += qGray(image.pixel(at.toPoint() + QPoint(dx, dy)));
    return sum / 25;
}

}  // namespace

class MapDayNightTest : public QObject {
    Q_OBJECT

private slots:
    void nightFalls_data();
    void nightFalls();
    void redrawnOnceAMinute();
    void switchedFromTheContextMenu();
    void switchedByAScreenReader();
};

void MapDayNightTest::nightFalls_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QList<QPointF>>("nights");  // longitude, latitude in degrees
    QTest::addColumn<QList<QPointF>>("days");

    // 2024-06-20 20:51 UTC, the June solstice: the Sun over 23.44 N near 133 W. The midnight sun
    // north of the Arctic circle, polar night south of the Antarctic one.
    QTest::newRow("June solstice") << 6 << 20 << 20 << 51
                                   << QList<QPointF>{{47, 0}, {30, -20}, {80, -50}, {100, 10}, {0, -55}}
                                   << QList<QPointF>{{-133, 23}, {-60, 0}, {150, 0}, {47, 75}, {-133, -55}};
    // 2024-03-20 03:06 UTC, the March equinox: the Sun over the equator near 134 E; the
    // terminator runs from pole to pole 90 degrees either side.
    QTest::newRow("March equinox") << 3 << 20 << 3 << 6
                                   << QList<QPointF>{{-46, 0}, {-46, 70}, {-46, -50}, {20, 40}, {-120, 20}}
                                   << QList<QPointF>{{134, 0}, {140, 70}, {140, -50}, {60, 20}, {-140, 0}};
}

void MapDayNightTest::nightFalls()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QList<QPointF>, nights);
    QFETCH(QList<QPointF>, days);

    FakeMainWindow main;
    main.shownFace = faceAt(2024, month, day, hour, minute, 0, "W077.50");
    MapWindow window(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.showsDayAndNight());
    const QImage withNight = shownPicture(window);
    window.dayAndNightItem()->trigger();
    QVERIFY(!window.showsDayAndNight());
    const QImage bare = shownPicture(window);

    for (const QPointF& place : nights) {
        const QPointF at = MapWindow::picturePoint(place.x(), place.y());
        QVERIFY2(brightness(withNight, at) < brightness(bare, at) - 10,
                 qPrintable(QStringLiteral("night at %1, %2").arg(place.x()).arg(place.y())));
    }
    for (const QPointF& place : days) {
        const QPointF at = MapWindow::picturePoint(place.x(), place.y()) + QPointF(0, 9);  // beside the Sun's dot
        QVERIFY2(std::abs(brightness(withNight, at) - brightness(bare, at)) <= 2,
                 qPrintable(QStringLiteral("day at %1, %2").arg(place.x()).arg(place.y())));
    }

    // The Sun's dot where ERFA puts it.
    const std::optional<clock::SubsolarPoint> sun = window.subsolarPoint();
    QVERIFY(sun);
    const std::optional<clock::TimeScales> now = clock::timeScalesAt({2024, month, day, hour, minute, 0});
    const clock::SubsolarPoint expected = clock::subsolarPoint(*now);
    QCOMPARE(sun->longitude, expected.longitude);
    QCOMPARE(sun->latitude, expected.latitude);
}

void MapDayNightTest::redrawnOnceAMinute()
{
    FakeMainWindow main;
    main.shownFace = faceAt(2024, 6, 20, 12, 0, 0, "W077.50");
    MapWindow window(main);
    const clock::SubsolarPoint first = *window.subsolarPoint();
    main.shownFace = faceAt(2024, 6, 20, 12, 0, 59, "W077.50");
    main.tick();
    QCOMPARE(window.subsolarPoint()->longitude, first.longitude);
    main.shownFace = faceAt(2024, 6, 20, 12, 1, 0, "W077.50");
    main.tick();
    // A minute later the Sun stands a quarter of a degree further west.
    const double moved
        = clock::degreesFromRadians(std::remainder(first.longitude - window.subsolarPoint()->longitude, 2.0 * clock::kPi));
    QVERIFY2(std::fabs(moved - 0.25) < 0.01, qPrintable(QString::number(moved)));
}

void MapDayNightTest::switchedFromTheContextMenu()
{
    FakeMainWindow main;
    main.shownFace = faceAt(2024, 6, 20, 12, 0, 0, "E151.21");
    MapWindow window(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(window.actions().contains(window.dayAndNightItem()));
    QCOMPARE(window.dayAndNightItem()->objectName(), QStringLiteral("mnuDayNightItem"));
    QCOMPARE(window.dayAndNightItem()->text(), QStringLiteral("&Day and Night"));

    // The observer's longitude line: red on the picture where it was grey or white.
    const QImage shown = shownPicture(window);
    const QPointF line = MapWindow::picturePoint(151.21, 40);
    const QRgb pixel = shown.pixel(line.toPoint());
    QVERIFY2(qRed(pixel) > qGreen(pixel) + 40, qPrintable(QString::number(pixel, 16)));

    window.dayAndNightItem()->trigger();
    QVERIFY(!window.showsDayAndNight());
    const QRgb bare = shownPicture(window).pixel(line.toPoint());
    QCOMPARE(qRed(bare), qGreen(bare));  // the grey picture alone
    window.dayAndNightItem()->trigger();
    QVERIFY(window.showsDayAndNight());
}

// The context menu as a screen reader meets it, its item pressed, and the item toggled as an
// assistive tool may: the map shows day and night as the item says, each way.
void MapDayNightTest::switchedByAScreenReader()
{
    FakeMainWindow main;
    main.shownFace = faceAt(2024, 6, 20, 12, 0, 0, "E151.21");
    MapWindow window(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu menu;
    menu.addActions(window.actions());
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QAccessibleInterface* heardMenu = QAccessible::queryAccessibleInterface(&menu);
    QAccessibleInterface* heard = nullptr;
    for (int i = 0; heardMenu && i < heardMenu->childCount(); ++i) {
        if (heardMenu->child(i)->object() == window.dayAndNightItem())
            heard = heardMenu->child(i);
    }
    QVERIFY(heard && heard->actionInterface());
    QVERIFY(heard->state().checked);
    heard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!window.showsDayAndNight());
    QVERIFY(!heard->state().checked);

    // However the item changes, the map follows it.
    window.dayAndNightItem()->toggle();
    QVERIFY(window.showsDayAndNight());
    window.dayAndNightItem()->setChecked(false);
    QVERIFY(!window.showsDayAndNight());
}

QTEST_MAIN(MapDayNightTest)
#include "tst_mapdaynight.moc"
