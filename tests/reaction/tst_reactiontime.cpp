// The Reaction Time window as the user meets it: a run driven by keys to the focused widget
// and clicks on the stimulus, the reactions shown equal to the delays the answers came at,
// anticipations and misses counted and left out, a run kept in "Reaction" or not, a kept run
// discarded, damaged lines kept; within the real main window every way of capturing answers
// the run and captures nothing; what a screen reader hears.

#include "reaction/ReactionTimeWindow.h"
#include "reaction/StimulusArea.h"

#include "app/MainWindow.h"
#include "app/CaptureButton.h"
#include "Assistive.h"
#include "FakeMainWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakeMainWindow;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;

namespace {

// How one trial is answered.
enum class Answer {
    Space,       // Space to the focused widget, the stimulus area, at the delay
    Click,       // a click on the stimulus area at the delay
    SpaceOnStart,  // Space with the focus moved to the Start (Stop) button, at the delay
    Early,       // Space before the stimulus, as soon as the wait begins
    None,        // no answer: the stimulus goes dark by itself
    F9,          // F9 to the focused widget (the main window's capture key)
    CaptureButton,  // a click on the main window's capture button
    Remote,      // `kelvora --capture`
};

struct Trial {
    Answer answer;
    int delayMs;  // after the stimulus
};

using Trials = QList<Trial>;

// The waits before each stimulus and for its answer, short enough for a test; the clock the
// window reads is the test's own, stepped by hand.
ReactionPacing quickPacing()
{
    return {[] { return 5; }, 1000};
}

const QByteArray kRunA = "2026-12-01T20:00:00Z\t20\t19\t1\t0\t251.0\t248.0\t22.5";
const QByteArray kRunB = "2026-12-10T21:30:00Z\t20\t20\t0\t0\t238.2\t236.0\t19.9";
const QByteArray kDamaged = "2026-12-11 this is no run\t\xff";

Trials allAt(int count, Answer answer, int delayMs)
{
    Trials trials;
    for (int i = 0; i < count; ++i)
        trials << Trial{answer, delayMs + 7 * i};
    return trials;
}

QString heard(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

}  // namespace

Q_DECLARE_METATYPE(Trials)

class ReactionTimeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runShowsEachReaction_data();
    void runShowsEachReaction();
    void keptRunBecomesThePersonalEquation();
    void discardRemovesTheLine_data();
    void discardRemovesTheLine();
    void stimulusOnlyDimInADarkScheme_data();
    void stimulusOnlyDimInADarkScheme();
    void closingStopsTheRun();
    void bellSetByAScreenReader_data();
    void bellSetByAScreenReader();
    void runThatCannotBeKeptSaysWhy();
    void capturesAnswerTheRunAndLogNothing();

private:
    // The window beside a fake main window, shown and active, the focus in it.
    ReactionTimeWindow* openWindow();
    // Answers each trial as told; expected gets the reaction texts the window should show.
    void play(ReactionTimeWindow* window, const Trials& trials, QStringList& expected,
              QWidget* captureButton = nullptr, MainWindow* main = nullptr);
    template <class Widget>
    Widget* control(QWidget* window, ReactionTimeControl which)
    {
        auto* found = window->findChild<Widget*>(nameOf(which));
        if (!found)
            qFatal("no control %s", qPrintable(nameOf(which)));
        return found;
    }
    QStringList listed(QWidget* window, ReactionTimeControl which);

    std::unique_ptr<TestPlatform> m_env;
    std::unique_ptr<FakeMainWindow> m_main;
    std::unique_ptr<ReactionTimeWindow> m_window;
};

void ReactionTimeTest::init()
{
    m_env = std::make_unique<TestPlatform>();
    m_env->clock.set(QDateTime(QDate(2026, 12, 14), QTime(1, 23, 45), QTimeZone::utc()));
    m_main = std::make_unique<FakeMainWindow>();
    m_main->colors.window = QColor(192, 192, 192);
}

void ReactionTimeTest::cleanup()
{
    m_window.reset();
    m_main.reset();
    m_env.reset();
}

ReactionTimeWindow* ReactionTimeTest::openWindow()
{
    m_window = std::make_unique<ReactionTimeWindow>(*m_main, m_env->platform(), quickPacing());
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qFatal("the window did not become active");
    return m_window.get();
}

QStringList ReactionTimeTest::listed(QWidget* window, ReactionTimeControl which)
{
    auto* list = control<QListWidget>(window, which);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void ReactionTimeTest::play(ReactionTimeWindow* window, const Trials& trials, QStringList& expected,
                            QWidget* captureButton, MainWindow* main)
{
    auto* start = control<QPushButton>(window, ReactionTimeControl::Start);
    // Started from the keyboard: the Start button's access key.
    // The button's access key clicks it as a short press does, from the event loop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(window->isRunning());
    for (int i = 0; i < trials.size(); ++i) {
        const Trial& trial = trials[i];
        const QString number = QStringLiteral("Trial %1: ").arg(i + 1);
        if (trial.answer == Answer::Early) {
            // The wait has only begun: the answer comes 5 ms before the stimulus is due.
            QVERIFY(!window->isStimulusShown());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            expected << number + QStringLiteral("5 ms before the stimulus, an anticipation");
            continue;
        }
        QTRY_VERIFY_WITH_TIMEOUT(window->isStimulusShown(), 5000);
        if (trial.answer == Answer::None) {
            const int before = control<QListWidget>(window, ReactionTimeControl::Reactions)->count();
            QTRY_COMPARE(control<QListWidget>(window, ReactionTimeControl::Reactions)->count(), before + 1);
            expected << number + QStringLiteral("no answer, a miss");
            continue;
        }
        m_env->clock.advance(trial.delayMs);
        switch (trial.answer) {
        case Answer::Space:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            break;
        case Answer::Click:
            QTest::mouseClick(window->stimulusArea(), Qt::LeftButton);
            break;
        case Answer::SpaceOnStart:
            start->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            window->stimulusArea()->setFocus(Qt::TabFocusReason);
            break;
        case Answer::F9:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            break;
        case Answer::CaptureButton:
            QTest::mouseClick(captureButton, Qt::LeftButton);
            break;
        case Answer::Remote:
            QVERIFY(main && main->captureFromOutside());
            break;
        case Answer::Early:
        case Answer::None:
            break;
        }
        const QString kind = trial.delayMs < 100 ? QStringLiteral(", an anticipation")
            : trial.delayMs > 1500                ? QStringLiteral(", a miss")
                                                  : QString();
        expected << number + QStringLiteral("%1 ms").arg(trial.delayMs) + kind;
    }
}

void ReactionTimeTest::runShowsEachReaction_data()
{
    QTest::addColumn<Trials>("trials");
    QTest::addColumn<QString>("result");  // the start of the result
    QTest::addColumn<bool>("kept");

    // Mean, median and deviation of the valid delays, from Python 3.11's statistics module:
    //   python3 -c 'import statistics as s; v=[...]; print(s.mean(v), s.median(v), s.stdev(v))'
    // [250, 257, ..., 313] (250 + 7 i, i < 10): 281.5 281.5 21.19355247868244
    QTest::newRow("ten by Space, kept") << allAt(10, Answer::Space, 250)
                                         << "Mean 281.5 ms, median 281.5 ms, standard deviation 21.2 ms of 10 valid "
                                            "answers; 0 anticipations (under 100 ms) and 0 misses"
                                         << true;
    // Valid: 240, 260, 300, 280, 230, 1500, 100, 270, 250, 255, 245:
    //   357.27272727272725 255 382.47459808700785
    QTest::newRow("every way, anticipations and misses left out")
        << Trials{{Answer::Space, 240},        {Answer::Click, 260},       {Answer::Early, 0},
                  {Answer::SpaceOnStart, 300}, {Answer::Space, 99},        {Answer::None, 0},
                  {Answer::Click, 280},        {Answer::Space, 1501},      {Answer::Space, 230},
                  {Answer::Space, 1500},       {Answer::Space, 100},       {Answer::Click, 270},
                  {Answer::Space, 250},        {Answer::SpaceOnStart, 255}, {Answer::Space, 245}}
        << "Mean 357.3 ms, median 255.0 ms, standard deviation 382.5 ms of 11 valid answers; 2 anticipations "
           "(under 100 ms) and 2 misses (over 1.5 s or no answer) left out."
        << true;
    // Nine valid of ten: shown, not kept. [300, 307, ..., 356]: 328 328 19.170289512680814
    QTest::newRow("nine valid, not kept")
        << (allAt(9, Answer::Space, 300) << Trial{Answer::Space, 50})
        << "Mean 328.0 ms, median 328.0 ms, standard deviation 19.2 ms of 9 valid answers; 1 anticipation "
           "(under 100 ms) and 0 misses (over 1.5 s or no answer) left out. Not kept: a run needs at least 10 "
           "valid answers."
        << false;
}

// The reactions shown are the delays the answers came at; the summary leaves out the
// anticipations and misses and counts them; a run of 10 valid answers or more is kept.
void ReactionTimeTest::runShowsEachReaction()
{
    QFETCH(Trials, trials);
    QFETCH(QString, result);
    QFETCH(bool, kept);
    ReactionTimeWindow* window = openWindow();
    control<QSpinBox>(window, ReactionTimeControl::Trials)->setValue(int(trials.size()));
    QCOMPARE(control<QSpinBox>(window, ReactionTimeControl::Trials)->minimum(), 10);

    QStringList expected;
    play(window, trials, expected);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!window->isRunning());
    QCOMPARE(listed(window, ReactionTimeControl::Reactions), expected);
    const QString shown = control<QLabel>(window, ReactionTimeControl::Result)->text();
    QVERIFY2(shown.startsWith(result), qPrintable(shown));
    QCOMPARE(m_env->exists(QStringLiteral("Reaction")), kept);
    QCOMPARE(listed(window, ReactionTimeControl::Runs).size(), kept ? 1 : 0);
    QCOMPARE(control<QPushButton>(window, ReactionTimeControl::Start)->text(), QStringLiteral("&Start"));

    // Copied from the keyboard: each reaction a line, then the result.
    const QString copied = (expected << shown).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), copied);
    QCOMPARE(control<QLabel>(window, ReactionTimeControl::Message)->text(),
             QStringLiteral("The run's reactions are on the clipboard."));
}

// A kept run is appended behind what "Reaction" held, a damaged line included, and is the
// personal equation shown with its date; a screen reader hears caption and value.
void ReactionTimeTest::keptRunBecomesThePersonalEquation()
{
    m_env->writeFile(QStringLiteral("Reaction"), kRunA + "\r\n" + kDamaged + "\n");
    ReactionTimeWindow* window = openWindow();
    auto* equation = control<QLabel>(window, ReactionTimeControl::Equation);
    QCOMPARE(equation->text(), QStringLiteral("Personal equation in use: 251.0 ms (standard deviation 22.5 ms), "
                                              "from the run of 2026-12-01 20:00:00 UTC."));
    QCOMPARE(listed(window, ReactionTimeControl::Runs),
             (QStringList{QStringLiteral("2026-12-01 20:00:00 UTC: mean 251.0 ms, median 248.0 ms, standard "
                                         "deviation 22.5 ms; 19 of 20 trials valid"),
                          QStringLiteral("Damaged line, kept as it is: 2026-12-11 this is no run\t\ufffd")}));

    control<QSpinBox>(window, ReactionTimeControl::Trials)->setValue(10);
    QStringList expected;
    play(window, allAt(10, Answer::Space, 250), expected);
    if (QTest::currentTestFailed())
        return;
    // The run ends 10 trials on; its date is the clock's UTC then, each trial's delay later.
    const QDateTime ended = m_env->clock.now().toUTC();
    const QByteArray line = ended.toString(Qt::ISODate).toLatin1() + "\t10\t10\t0\t0\t281.5\t281.5\t21.2\r\n";
    QCOMPARE(m_env->readFile(QStringLiteral("Reaction")), kRunA + "\r\n" + kDamaged + "\n" + line);
    const QString date = ended.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
    QCOMPARE(equation->text(), QStringLiteral("Personal equation in use: 281.5 ms (standard deviation 21.2 ms), "
                                              "from the run of %1.").arg(date));
    QCOMPARE(heard(equation), equation->text());
    auto* result = control<QLabel>(window, ReactionTimeControl::Result);
    QVERIFY(result->text().endsWith(QStringLiteral("Kept in \"Reaction\" as the personal equation.")));
    QCOMPARE(heard(result), QStringLiteral("Result: ") + result->text());
    QVERIFY(heard(control<QLabel>(window, ReactionTimeControl::DisplayLag))
                .contains(QStringLiteral("The screen's own display lag, which no program can measure, is part of "
                                         "the personal equation")));
    QCOMPARE(heard(window->stimulusArea()), QStringLiteral("Stimulus: dark"));
    QCOMPARE(heard(control<QSpinBox>(window, ReactionTimeControl::Trials)), QStringLiteral("Number of trials"));
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QSpinBox>(window, ReactionTimeControl::Trials))
                 ->text(QAccessible::Value),
             QStringLiteral("10"));
}

void ReactionTimeTest::discardRemovesTheLine_data()
{
    QTest::addColumn<int>("row");  // chosen with Down from the first
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QString>("equation");

    QTest::newRow("the last run: the one before is the equation")
        << 2 << kRunA + "\r\n" + kDamaged + "\r\n"
        << "Personal equation in use: 251.0 ms (standard deviation 22.5 ms), from the run of 2026-12-01 20:00:00 UTC.";
    QTest::newRow("the damaged line") << 1 << kRunA + "\r\n" + kRunB + "\r\n"
                                      << "Personal equation in use: 238.2 ms (standard deviation 19.9 ms), from the "
                                         "run of 2026-12-10 21:30:00 UTC.";
    QTest::newRow("the first run") << 0 << kDamaged + "\r\n" + kRunB + "\r\n"
                                   << "Personal equation in use: 238.2 ms (standard deviation 19.9 ms), from the "
                                      "run of 2026-12-10 21:30:00 UTC.";
}

// A run chosen in the list from the keyboard and discarded by the button's access key: its
// line goes, every other line stays byte for byte, the personal equation follows.
void ReactionTimeTest::discardRemovesTheLine()
{
    QFETCH(int, row);
    QFETCH(QByteArray, left);
    QFETCH(QString, equation);
    m_env->writeFile(QStringLiteral("Reaction"), kRunA + "\r\n" + kDamaged + "\r\n" + kRunB + "\r\n");
    ReactionTimeWindow* window = openWindow();
    auto* runs = control<QListWidget>(window, ReactionTimeControl::Runs);
    runs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(runs->currentRow(), row);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(m_env->readFile(QStringLiteral("Reaction")), left);
    QCOMPARE(runs->count(), 2);
    QCOMPARE(control<QLabel>(window, ReactionTimeControl::Equation)->text(), equation);
}

void ReactionTimeTest::stimulusOnlyDimInADarkScheme_data()
{
    QTest::addColumn<QColor>("background");  // the main window's
    QTest::addColumn<QColor>("text");        // its frames' text
    QTest::addColumn<int>("leastValue");     // of the lit colour, 0 to 255
    QTest::addColumn<int>("mostValue");

    QTest::newRow("day") << QColor(192, 192, 192) << QColor(0, 0, 128) << 255 << 255;
    QTest::newRow("night") << QColor(0, 0, 0) << QColor(0, 255, 0) << 40 << 100;
    QTest::newRow("dark, black text") << QColor(20, 20, 30) << QColor(0, 0, 0) << 40 << 100;
}

// Dark until the stimulus, then bright; in a dark colour scheme it stays dim.
void ReactionTimeTest::stimulusOnlyDimInADarkScheme()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(int, leastValue);
    QFETCH(int, mostValue);
    m_main->colors.window = background;
    for (ElementColors& frame : m_main->colors.frames)
        frame = {background, text};
    ReactionTimeWindow* window = openWindow();
    StimulusArea* area = window->stimulusArea();
    const QColor dark = area->shownColor();
    QVERIFY(dark.value() <= 30);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(window->isRunning());
    QTRY_VERIFY(window->isStimulusShown());
    const QColor lit = area->shownColor();
    QVERIFY2(lit.value() >= leastValue && lit.value() <= mostValue, qPrintable(lit.name()));
    QCOMPARE(area->grab().toImage().pixelColor(area->width() / 2, area->height() / 2), lit);
    QCOMPARE(heard(area), QStringLiteral("Stimulus: bright"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(area->shownColor(), dark);
}

void ReactionTimeTest::bellSetByAScreenReader_data()
{
    test::addScreenReaderWays();
}

// The Bell turned on by a screen reader, without a click: the stimulus sounds it.
void ReactionTimeTest::bellSetByAScreenReader()
{
    QFETCH(QString, way);
    ReactionTimeWindow* window = openWindow();
    auto* bell = control<QCheckBox>(window, ReactionTimeControl::Bell);
    QVERIFY(!bell->isChecked());
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(bell);
    QVERIFY(heard && heard->actionInterface());
    heard->actionInterface()->doAction(way);
    QTRY_VERIFY(bell->isChecked());
    QVERIFY(heard->state().checked);
    window->stimulusArea()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(window->isStimulusShown(), 5000);
    QCOMPARE(m_env->beeper.count, 1);
}

// The window's real close request during a run ends it: nothing is kept, no answer is taken.
void ReactionTimeTest::closingStopsTheRun()
{
    ReactionTimeWindow* window = openWindow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(window->isStimulusShown());
    QVERIFY(!control<QPushButton>(window, ReactionTimeControl::Copy)->isEnabled());
    QVERIFY(window->close());
    QVERIFY(!window->isRunning());
    QVERIFY(!window->answerIfRunning(m_env->clock.now().toMSecsSinceEpoch()));
    QVERIFY(!m_env->exists(QStringLiteral("Reaction")));
}

// A folder in the place of "Reaction": the run is shown and said not to be kept, with the
// reason; nothing is discarded from a file that could not be read.
void ReactionTimeTest::runThatCannotBeKeptSaysWhy()
{
    QVERIFY(m_env->obstruct(QStringLiteral("Reaction"), test::Obstacle::Directory));
    ReactionTimeWindow* window = openWindow();
    QCOMPARE(control<QLabel>(window, ReactionTimeControl::Message)->text(),
             QStringLiteral("\"Reaction\" could not be read (it is not a regular file), so it is left as it is. "
                            "Choose Start, then answer each time the area lights up."));
    control<QSpinBox>(window, ReactionTimeControl::Trials)->setValue(10);
    QStringList expected;
    play(window, allAt(10, Answer::Space, 250), expected);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(listed(window, ReactionTimeControl::Reactions), expected);
    const QString result = control<QLabel>(window, ReactionTimeControl::Result)->text();
    QVERIFY2(result.contains(QStringLiteral("Not kept: \"Reaction\" could not be written (")), qPrintable(result));
    QVERIFY(control<QLabel>(window, ReactionTimeControl::Equation)
                ->text()
                .endsWith(QStringLiteral("none: no run is kept.")));
    QVERIFY(QFileInfo(m_env->path(QStringLiteral("Reaction"))).isDir());
}

// In the real main window: F9, the capture button, `kelvora --capture`, Space and a click
// answer the run and capture nothing; once the run is over, F9 captures again.
void ReactionTimeTest::capturesAnswerTheRunAndLogNothing()
{
    MainWindow main(m_env->platform());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction* item = main.menuItem(MenuItem::ReactionTime);
    QCOMPARE(item->objectName(), QStringLiteral("mnuReactionTimeItem"));
    QCOMPARE(item->text(), QStringLiteral("&Reaction Time"));
    item->trigger();
    auto* window = main.findChild<ReactionTimeWindow*>(nameOf(ReactionTimeControl::Window));
    QVERIFY(window);
    QVERIFY(window->windowTitle().contains(QStringLiteral("Reaction Time")));
    window->setPacing(quickPacing());
    control<QSpinBox>(window, ReactionTimeControl::Trials)->setValue(10);
    auto* captureButton = main.findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton));
    QVERIFY(captureButton);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);

    const Trials trials{{Answer::F9, 210},   {Answer::CaptureButton, 220}, {Answer::Remote, 230},
                        {Answer::Space, 240}, {Answer::Click, 250},        {Answer::F9, 260},
                        {Answer::Remote, 270}, {Answer::CaptureButton, 280}, {Answer::Early, 0},
                        {Answer::F9, 1600}};
    QStringList expected;
    play(window, trials, expected, captureButton, &main);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!window->isRunning());
    QCOMPARE(listed(window, ReactionTimeControl::Reactions), expected);
    // The remote captures would be taken from the event loop: give them the chance.
    QTest::qWait(50);
    QVERIFY(!m_env->exists(QStringLiteral("EventLog")));
    QVERIFY(!m_env->exists(QStringLiteral("EventLog.csv")));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QTRY_VERIFY(m_env->exists(QStringLiteral("EventLog.csv")));
    QVERIFY(m_env->exists(QStringLiteral("EventLog")));
}

QTEST_MAIN(ReactionTimeTest)
#include "tst_reactiontime.moc"
