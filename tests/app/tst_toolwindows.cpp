// Every tool window's life through its menu item, one row per window: the item opens it, the
// item again brings the same window forward, also out of a minimised state, closing destroys
// or hides it as its lifetime says, and the item opens it again. A new window adds a row.

#include "app/MainWindow.h"
#include "EventExamples.h"
#include "TestPlatform.h"

#include <QAction>
#include <QPointer>
#include <QtTest>

using namespace kelvora;

namespace {

QList<QWidget*> windowsNamed(const QWidget& main, const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* widget : main.findChildren<QWidget*>(name)) {
        if (widget->isWindow())
            found << widget;
    }
    return found;
}

}  // namespace

Q_DECLARE_METATYPE(kelvora::MenuItem)

class ToolWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void openRaiseRestoreCloseReopen_data();
    void openRaiseRestoreCloseReopen();
};

void ToolWindowsTest::openRaiseRestoreCloseReopen_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("destroyedOnClose");
    QTest::addColumn<QString>("file");    // a file the window needs to open at all
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("time zone") << MenuItem::mnuTimeZoneItem << "Form10" << true << QString() << QByteArray();
    QTest::newRow("longitude") << MenuItem::mnuLongitudeItem << "Form11" << true << QString() << QByteArray();
    QTest::newRow("event log") << MenuItem::mnuViewEventLogItem << "Form12" << true
                               << "EventLog" << test::kExampleItem;
}

void ToolWindowsTest::openRaiseRestoreCloseReopen()
{
    QFETCH(MenuItem, item);
    QFETCH(QString, name);
    QFETCH(bool, destroyedOnClose);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);

    test::TestPlatform env;
    if (!file.isEmpty())
        env.writeFile(file, bytes);
    MainWindow main(env.platform());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction* action = main.menuItem(item);

    // Opens.
    QVERIFY(windowsNamed(main, name).isEmpty());
    action->trigger();
    QCOMPARE(windowsNamed(main, name).size(), 1);
    QPointer<QWidget> window = windowsNamed(main, name).first();
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Comes forward, the same window.
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    action->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
    QCOMPARE(windowsNamed(main, name), QList<QWidget*>{window.data()});

    // Minimised, it comes back restored, the same window.
    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(window->isMinimized());
    action->trigger();
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QCOMPARE(windowsNamed(main, name), QList<QWidget*>{window.data()});

    // Closes: destroyed, or hidden with its state.
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (destroyedOnClose) {
        QVERIFY(window.isNull());
        QVERIFY(windowsNamed(main, name).isEmpty());
    } else {
        QVERIFY(!window.isNull());
        QVERIFY(!window->isVisible());
    }

    // Opens again: a new window, or the hidden one shown.
    action->trigger();
    const QList<QWidget*> again = windowsNamed(main, name);
    QCOMPARE(again.size(), 1);
    QVERIFY(again.first()->isVisible());
    QVERIFY(!again.first()->isMinimized());
    if (!destroyedOnClose)
        QCOMPARE(again.first(), window.data());
}

QTEST_MAIN(ToolWindowsTest)
#include "tst_toolwindows.moc"
