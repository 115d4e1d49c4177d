// Every window at once, opened as the user opens them, through the main window's menu (the
// browser, whose web engine a test cannot load, around a view of the test's own): every text
// on screen is held by the accessibility tree, in a name, a description, a value or a text, and
// stays so as the values change; a list box reports its entry or what is set. Escape closes
// the windows that hold no running count and nothing typed, from wherever the focus is, and
// leaves the others to their own keys.

#include "accessories/BrowserWindow.h"
#include "accessories/CalendarWindow.h"
#include "accessories/InformationWindow.h"
#include "accessories/MapWindow.h"
#include "accessories/WebView.h"
#include "app/MainWindow.h"
#include "alarms/AlarmWindow.h"
#include "reaction/ReactionTimeWindow.h"
#include "sky/SkyAlarmsWindow.h"
#include "sky/TargetsWindow.h"
#include "sky/TonightWindow.h"
#include "eventlog/EventLogWindow.h"
#include "session/SessionWindow.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "sky/TimeScalesWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "EventExamples.h"
#include "FakeWebView.h"
#include "Names.h"
#include "ObserverFiles.h"
#include "TestPlatform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::FakePlugin;
using kelvora::test::FakeWebView;
using kelvora::test::nameOf;

namespace {

// A text as a reader compares it: the access key's "&" dropped, blanks and line ends as one blank.
QString spoken(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return text.simplified();
}

// Everything the accessibility tree of a window holds: every node's name, description and
// value, its text and its numeric value, from the window down.
void collectHeard(QAccessibleInterface* node, QStringList& heard, int depth = 0)
{
    if (!node || !node->isValid() || depth > 40)
        return;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        heard << spoken(node->text(kind));
    if (QAccessibleTextInterface* text = node->textInterface())
        heard << spoken(text->text(0, text->characterCount()));
    if (QAccessibleValueInterface* value = node->valueInterface())
        heard << value->currentValue().toString();
    for (int i = 0; i < node->childCount(); ++i)
        collectHeard(node->child(i), heard, depth + 1);
}

// The texts a window shows: labels, buttons, frame captions, what the boxes and lists hold,
// the cells of the tables in view, and the window's caption. Each with where it stands.
QList<std::pair<QString, QString>> shownTexts(QWidget* window)
{
    QList<std::pair<QString, QString>> shown;
    const auto add = [&](QWidget* where, const QString& text) {
        const QString said = spoken(text);
        if (!said.isEmpty())
            shown.append({window->objectName() + QLatin1Char('/') + where->objectName(), said});
    };
    add(window, window->windowTitle());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString text = label->text();
            add(label, Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button, button->text());
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            add(frame, frame->title());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            add(combo, combo->currentText());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            add(edit, edit->echoMode() == QLineEdit::Normal ? edit->text() : QString());
            if (edit->text().isEmpty())
                add(edit, edit->placeholderText());
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            add(plain, plain->toPlainText());
        } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
            add(rich, rich->toPlainText());
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            // The cells of the first rows, as far as a reader would go at a glance.
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < std::min(model->rowCount(), 12); ++row) {
                for (int column = 0; column < model->columnCount(); ++column)
                    add(view, model->index(row, column).data(Qt::DisplayRole).toString());
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int section = 0; section < header->count(); ++section)
                add(header, header->model()->headerData(section, header->orientation()).toString());
        }
    }
    return shown;
}

// Signs that a reader hears as words: the longitude window's decimal point.
QString inWords(const QString& shown)
{
    return shown == QLatin1String(".") ? QStringLiteral("Decimal point") : shown;
}

// The texts of a window that nothing in its accessibility tree holds.
QStringList unheardTexts(QWidget* window)
{
    QStringList heard;
    collectHeard(QAccessible::queryAccessibleInterface(window), heard);
    QStringList unheard;
    for (const auto& [where, text] : shownTexts(window)) {
        const bool held = std::any_of(heard.cbegin(), heard.cend(),
                                      [&](const QString& said) { return said.contains(inWords(text)); });
        if (!held)
            unheard << where + QStringLiteral(": '") + text + QLatin1Char('\'');
    }
    return unheard;
}

// The main window and every window of it on screen.
QList<QWidget*> openWindows(QWidget& main)
{
    QList<QWidget*> windows{&main};
    for (QWidget* widget : main.findChildren<QWidget*>()) {
        if (widget->isWindow() && widget->isVisible())
            windows << widget;
    }
    return windows;
}

const QByteArray kTargets = "Betelgeuse\t5.919530\t+7.40706\r\n"
                            "Sirius\t6.752481\t-16.71611\r\n"
                            "a damaged line\r\n";

}  // namespace

Q_DECLARE_METATYPE(kelvora::MenuItem)

class EveryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyShownTextIsHeard();
    void escapeClosesWhatHoldsNothingTyped_data();
    void escapeClosesWhatHoldsNothingTyped();

private:
    void openEveryWindow();
    // Fails with every text of the open windows that a screen reader cannot hear.
    void checkEveryTextHeard(const char* when);

    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_main;
    FakePlugin m_plugin;
};

void EveryWindowTest::init()
{
    m_env = std::make_unique<test::TestPlatform>();
    test::writeObserverFiles(*m_env, kTargets,
                             "sunset\t-30\ton\r\ntransit\t0\ton\tAndromeda Galaxy\r\nmoonrise\t0\toff\r\n"
                             "breakfast\t0\ton\r\n");
    m_main = std::make_unique<MainWindow>(m_env->platform());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void EveryWindowTest::cleanup()
{
    m_main.reset();
    m_env.reset();
}

void EveryWindowTest::openEveryWindow()
{
    for (MenuItem item : {MenuItem::ViewEventLog, MenuItem::ViewCalendar, MenuItem::Longitude,
                          MenuItem::TimeZone, MenuItem::LocalAlarm, MenuItem::StopWatch,
                          MenuItem::StartElapsedTime, MenuItem::AboutTime,
                          MenuItem::TimeZoneMap, MenuItem::TimeScales, MenuItem::Targets,
                          MenuItem::Tonight, MenuItem::SkyAlarms, MenuItem::ReactionTime})
        m_main->menuItem(item)->trigger();
    auto* browser = new BrowserWindow(m_plugin, m_main.get());
    browser->startingAddress = QStringLiteral("http://127.0.0.1/start");
    browser->show();
}

void EveryWindowTest::checkEveryTextHeard(const char* when)
{
    QStringList unheard;
    for (QWidget* window : openWindows(*m_main))
        unheard << unheardTexts(window);
    QVERIFY2(unheard.isEmpty(), qPrintable(QString::fromLatin1(when) + QStringLiteral(", not heard:\n")
                                           + unheard.join(QLatin1Char('\n'))));

    // A list box says what it holds: its entry, or while none is chosen what is set.
    for (QWidget* window : openWindows(*m_main)) {
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisibleTo(window))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
            QVERIFY2(!iface->text(QAccessible::Value).isEmpty() || !iface->text(QAccessible::Description).isEmpty(),
                     qPrintable(window->objectName() + QLatin1Char('/') + combo->objectName()));
            if (!combo->currentText().isEmpty())
                QCOMPARE(iface->text(QAccessible::Value), combo->currentText());
        }
    }
}

void EveryWindowTest::everyShownTextIsHeard()
{
    m_main->tick();
    openEveryWindow();
    const QList<QWidget*> windows = openWindows(*m_main);
    QCOMPARE(windows.size(), 16);
    checkEveryTextHeard("every window opened");
    if (QTest::currentTestFailed())
        return;
    // One alarm window at a time: the UTC and the LST one in turn.
    for (const AlarmClock alarm : {AlarmClock::Local, AlarmClock::Utc}) {
        m_main->findChild<QWidget*>(nameOf(alarm))->close();
        m_main->menuItem(alarm == AlarmClock::Local ? MenuItem::UtcAlarm : MenuItem::LstAlarm)->trigger();
        QCOMPARE(openWindows(*m_main).size(), 16);
        checkEveryTextHeard(alarm == AlarmClock::Local ? "the UTC alarm opened" : "the LST alarm opened");
        if (QTest::currentTestFailed())
            return;
    }
    // What the steps below change is heard before they change it.
    QWidget* timeZone = m_main->findChild<QWidget*>(nameOf(TimeZoneControl::Window));
    auto* zoneList = timeZone->findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    QAccessibleInterface* zoneListHeard = QAccessible::queryAccessibleInterface(zoneList);
    QCOMPARE(zoneListHeard->text(QAccessible::Value), QString());
    QCOMPARE(zoneListHeard->text(QAccessible::Description), QStringLiteral("Kelvora is currently set to Eastern Time Zone"));

    // The values change: the clock ticks, a refusal in the Targets window, a zone picked with
    // the keyboard, a page loaded in the browser.
    m_env->clock.set(2024, 7, 15, 4, 5, 6);
    m_main->tick();
    QWidget* targets = m_main->findChild<QWidget*>(nameOf(TargetsControl::Window));
    targets->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), targets);
    auto* latitude = targets->findChild<QLineEdit*>(nameOf(TargetsControl::Latitude));
    latitude->setFocus();
    QCOMPARE(QApplication::focusWidget(), latitude);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("north"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* message = targets->findChild<QLabel*>(nameOf(TargetsControl::Message));
    QVERIFY(message->text().startsWith(QStringLiteral("Latitude:")));
    QCOMPARE(QAccessible::queryAccessibleInterface(message)->text(QAccessible::Name), message->text());

    timeZone->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), timeZone);
    QCOMPARE(QApplication::focusWidget(), zoneList);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(zoneList->currentIndex(), 0);
    QCOMPARE(zoneListHeard->text(QAccessible::Value), zoneList->currentText());
    QCOMPARE(zoneListHeard->text(QAccessible::Description), QStringLiteral("GMT Time Zone set"));

    auto* browser = m_main->findChild<BrowserWindow*>(nameOf(BrowserControl::Window));
    static_cast<FakeWebView*>(browser->webView())->finish(QStringLiteral("Kelvora, a clock for the night"),
                                                           QStringLiteral("http://127.0.0.1/start/"));
    browser->onBusyPoll();
    QCOMPARE(browser->windowTitle(), QStringLiteral("Kelvora, a clock for the night"));
    m_main->tick();
    checkEveryTextHeard("after the values changed");
}

void EveryWindowTest::escapeClosesWhatHoldsNothingTyped_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tabs");  // Tab presses from where the window opens before Escape
    QTest::addColumn<bool>("closes");

    QTest::newRow("time zone") << MenuItem::TimeZone << nameOf(TimeZoneControl::Window) << 0 << true;
    QTest::newRow("time scales") << MenuItem::TimeScales << nameOf(TimeScalesControl::Window) << 0 << true;
    for (int tabs = 0; tabs < 10; ++tabs)
        QTest::addRow("targets, %d tabs on", tabs) << MenuItem::Targets << nameOf(TargetsControl::Window) << tabs << true;
    QTest::newRow("tonight") << MenuItem::Tonight << nameOf(TonightControl::Window) << 0 << true;
    QTest::newRow("tonight, on the chart") << MenuItem::Tonight << nameOf(TonightControl::Window) << 12 << true;
    QTest::newRow("sky alarms") << MenuItem::SkyAlarms << nameOf(SkyAlarmsControl::Window) << 0 << true;
    for (int tabs = 1; tabs < 13; ++tabs) {
        QTest::addRow("sky alarms, %d tabs on", tabs)
            << MenuItem::SkyAlarms << nameOf(SkyAlarmsControl::Window) << tabs << true;
    }
    QTest::newRow("calendar") << MenuItem::ViewCalendar << nameOf(CalendarControl::Window) << 0 << true;
    QTest::newRow("calendar, one tab on") << MenuItem::ViewCalendar << nameOf(CalendarControl::Window) << 1 << true;
    QTest::newRow("time zone map") << MenuItem::TimeZoneMap << nameOf(MapControl::Window) << 0 << true;
    QTest::newRow("information") << MenuItem::AboutTime << nameOf(InformationControl::Window) << 0 << true;
    QTest::newRow("information, on Close") << MenuItem::AboutTime << nameOf(InformationControl::Window) << 1 << true;
    QTest::newRow("session") << MenuItem::StartElapsedTime << nameOf(SessionControl::Window) << 0 << true;
    // A running count, a setting or typed text: their own keys only.
    QTest::newRow("stop watch") << MenuItem::StopWatch << nameOf(StopWatchControl::Window) << 0 << false;
    QTest::newRow("local alarm") << MenuItem::LocalAlarm << nameOf(AlarmClock::Local) << 0 << false;
    QTest::newRow("UTC alarm") << MenuItem::UtcAlarm << nameOf(AlarmClock::Utc) << 0 << false;
    QTest::newRow("LST alarm") << MenuItem::LstAlarm << nameOf(AlarmClock::Lst) << 0 << false;
    QTest::newRow("longitude") << MenuItem::Longitude << nameOf(LongitudeControl::Window) << 0 << false;
    QTest::newRow("reaction time") << MenuItem::ReactionTime << nameOf(ReactionTimeControl::Window) << 0 << false;
    QTest::newRow("event log") << MenuItem::ViewEventLog << nameOf(EventLogControl::Window) << 0 << false;
}

void EveryWindowTest::escapeClosesWhatHoldsNothingTyped()
{
    QFETCH(MenuItem, item);
    QFETCH(QString, name);
    QFETCH(int, tabs);
    QFETCH(bool, closes);

    m_main->tick();
    m_main->menuItem(item)->trigger();
    QPointer<QWidget> window = m_main->findChild<QWidget*>(name);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
    QVERIFY(QApplication::focusWidget());
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->window(), window.data());
    const QString where = focused->objectName();

    QTest::keyClick(focused, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool open = window && window->isVisible();
    QVERIFY2(open != closes, qPrintable(name + QStringLiteral(" with the focus on ") + where));
    // The main window stays.
    QVERIFY(m_main->isVisible());
}

QTEST_MAIN(EveryWindowTest)
#include "tst_everywindow.moc"
