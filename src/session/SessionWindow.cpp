#include "session/SessionWindow.h"

#include "session/SessionMarks.h"
#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/ProgramIcon.h"
#include "ui/MainWindowPort.h"
#include "ui/SystemColors.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace kelvora {

namespace {

// The inner area holds the whole layout, the Close button's lower edge at 6735 included.
constexpr int kClientWidthTwips = 5220;
constexpr int kClientHeightTwips = 6900;

// The labels a start mark empties (it fills the start ones again at once).
constexpr int kEmptiedAtStart[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

using Place = TwipsRect;

QGroupBox* makeFrame(QWidget* parent, const char* name, const char* caption, const QFont& font,
                     const Place& place)
{
    QGroupBox* frame = kelvora::makeFrame(parent, name, caption, place);
    frame->setFont(font);
    return frame;
}

// A small frame: an Arial 8.25 point caption in the highlight colour.
QGroupBox* makeSmallFrame(QWidget* parent, const char* name, const char* caption, const Place& place)
{
    QGroupBox* frame = makeFrame(parent, name, caption, arialFont(8.25), place);
    setTextColor(frame, systemColor(SystemColor::Highlight));
    return frame;
}

}  // namespace

SessionWindow::SessionWindow(MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, "Form4", QStringLiteral("Observing Session Elapsed Time Calculator"),
                 WindowStyle{.minimizeButton = true, .placement = WindowStyle::Placement::System})
    , m_main(main)
    , m_platform(platform)
{
    setWindowIcon(programIcon());
    setClientSizeTwips(kClientWidthTwips, kClientHeightTwips);

    // The outer frame covers the window; the group frames and the buttons lie on it, placed
    // as on the window.
    QGroupBox* outer = makeFrame(this, "frameElapsedTime", "Elapsed Time ", arialFont(9.75, true),
                                 {0, 0, kClientWidthTwips, kClientHeightTwips});

    const QFont groupFont = arialFont(9);
    QGroupBox* localTime = makeFrame(outer, "frameLocalTime", "Local Time", groupFont, {120, 480, 3015, 2415});
    QGroupBox* utcTime = makeFrame(outer, "frameUniversalTime", "Universal Time Coordinated", groupFont,
                                   {120, 3000, 3015, 1695});
    QGroupBox* localDate = makeFrame(outer, "frameLocalDate", "Local Date", groupFont, {3240, 480, 1815, 1695});
    QGroupBox* utcDate = makeFrame(outer, "frameUtcDate", "UTC Date", groupFont, {3240, 3000, 1815, 1695});
    QGroupBox* julian = makeFrame(outer, "frameJulianDate", "Julian Date", groupFont, {398, 4800, 4455, 975});

    // The time frames are laid out on the window within the area of their group frame; they
    // are its children here, so their places are taken relative to it.
    const auto timeFrame = [](QGroupBox* group, int groupLeft, int groupTop, const char* name,
                              const char* caption, int left, int top) {
        return makeSmallFrame(group, name, caption, {left - groupLeft, top - groupTop, 2775, 615});
    };
    QGroupBox* endLocal = timeFrame(localTime, 120, 480, "frameEndTimeLocal", "End Time (Local)", 240, 720);
    QGroupBox* startLocal = timeFrame(localTime, 120, 480, "frameStartTimeLocal", "Start Time (Local)", 240, 1440);
    QGroupBox* elapsed = timeFrame(localTime, 120, 480, "frameElapsed", "Elapsed Time", 240, 2160);
    QGroupBox* endUtc = timeFrame(utcTime, 120, 3000, "frameEndTimeUtc", "End Time UTC", 240, 3240);
    QGroupBox* startUtc = timeFrame(utcTime, 120, 3000, "frameStartTimeUtc", "Start Time UTC", 240, 3960);

    addValueLabel(endLocal, 2, 120, 1215, "End time, local");
    addValueLabel(endLocal, 3, 1440, 1215, "End time, local decimal hours");
    addValueLabel(startLocal, 1, 120, 1215, "Start time, local");
    addValueLabel(startLocal, 4, 1440, 1215, "Start time, local decimal hours");
    addValueLabel(elapsed, 5, 120, 1215, "Elapsed time, hours, minutes and seconds");
    addValueLabel(elapsed, 6, 1440, 1215, "Elapsed time, decimal hours");
    addValueLabel(endUtc, 7, 120, 1215, "End time, UTC");
    addValueLabel(endUtc, 10, 1440, 1215, "End time, UTC decimal hours");
    addValueLabel(startUtc, 8, 120, 1215, "Start time, UTC");
    addValueLabel(startUtc, 11, 1440, 1215, "Start time, UTC decimal hours");

    QGroupBox* endDate = makeSmallFrame(localDate, "frameEndingDate", "Ending Date", {120, 240, 1575, 615});
    QGroupBox* startDate = makeSmallFrame(localDate, "frameStartDate", "Start Date", {120, 960, 1575, 615});
    QGroupBox* endDateUtc = makeSmallFrame(utcDate, "frameEndingDateUtc", "Ending Date UTC", {120, 240, 1575, 615});
    QGroupBox* startDateUtc = makeSmallFrame(utcDate, "frameStartDateUtc", "Start Date UTC", {120, 960, 1575, 615});
    QGroupBox* endJd = makeSmallFrame(julian, "frameEndJd", "End JD", {120, 240, 2055, 615});
    QGroupBox* startJd = makeSmallFrame(julian, "frameStartJd", "Start JD", {2280, 240, 2055, 615});

    addValueLabel(endDate, 9, 120, 1335, "End date, local")->setText(QStringLiteral(" "));
    addValueLabel(startDate, 12, 120, 1335, "Start date, local")->setText(QStringLiteral(" "));
    addValueLabel(endDateUtc, 15, 120, 1335, "End date, UTC");
    addValueLabel(startDateUtc, 16, 120, 1335, "Start date, UTC");
    addValueLabel(endJd, 13, 120, 1815, "End Julian Date")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addValueLabel(startJd, 14, 120, 1815, "Start Julian Date")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Command1 = new QPushButton(QIcon(QStringLiteral(":/copy-report.svg")),
                               QStringLiteral("Copy all times to clipboard"), outer);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(arialFont(8.25));
    Command1->setIconSize(QSize(16, 16));
    Command1->setAccessibleDescription(QStringLiteral("Puts a report of the session's times on the clipboard"));
    // 2295 twips hold the caption but not the picture beside it in Liberation Sans, the Arial
    // of Linux desktops: the button is 60 twips wider, about the same centre.
    placeTwips(Command1, 1448, 5880, 2355, 375);
    Command2 = new QPushButton(QStringLiteral("Close"), outer);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(arialFont(8.25));
    placeTwips(Command2, 2318, 6360, 615, 375);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &SessionWindow::onCommand1Click);
    connect(Command2, &QPushButton::clicked, this, &SessionWindow::onCommand2Click);
}

QLabel* SessionWindow::addValueLabel(QGroupBox* frame, int number, int left, int width, const char* holds)
{
    const QByteArray name = QByteArray("Label") + QByteArray::number(number);
    QLabel* label = makeDisplayLabel(new ValueLabel(frame), name.constData(), {left, 240, width, 255}, 8.25, holds);
    m_labels[static_cast<size_t>(number)] = label;
    return label;
}

void SessionWindow::setLabel(int number, const QString& text)
{
    m_labels[static_cast<size_t>(number)]->setText(text);
}

QDateTime SessionWindow::now() const
{
    return wholeSecond(m_platform.clock->now());
}

void SessionWindow::markStart()
{
    for (const int number : kEmptiedAtStart)
        setLabel(number, QString());

    const clock::Face& face = m_main.face();
    setLabel(1, timeOfDayText(fromAscii(face.localTime)));
    setLabel(4, decimalHoursText(fromAscii(face.localHours)));
    setLabel(8, fromAscii(face.utcTime));
    setLabel(11, fromAscii(face.utcHours));
    setLabel(12, fromAscii(face.localDate));
    setLabel(14, fromAscii(face.julianDate));
    setLabel(16, fromAscii(face.utcDate));

    m_main.setSessionStart(now());
    m_main.setMenuItemEnabled(MenuItem::mnuEndElapsedTimeItem, true);
}

void SessionWindow::markEnd()
{
    const QDateTime end = now();
    const clock::Face& face = m_main.face();
    setLabel(2, clockText(end));
    setLabel(3, decimalHoursText(fromAscii(face.localHours)));

    // The end item is only enabled after a start mark, so the start is always known here.
    // Both elapsed times count from the moment kept by the main window, so they agree even
    // when this window was closed between the marks or the local time changed its offset.
    const QDateTime start = m_main.sessionStart();
    setLabel(5, start.isValid() ? elapsedTimeText(start, end) : QString());
    setLabel(6, start.isValid() ? elapsedHoursText(start, end) : QString());

    setLabel(7, fromAscii(face.utcTime));
    setLabel(9, fromAscii(face.localDate));
    setLabel(10, fromAscii(face.utcHours));
    setLabel(13, fromAscii(face.julianDate));
    setLabel(15, fromAscii(face.utcDate));

    m_main.setMenuItemEnabled(MenuItem::mnuEndElapsedTimeItem, false);
}

SessionTexts SessionWindow::texts() const
{
    SessionTexts texts;
    for (size_t number = 1; number < m_labels.size(); ++number)
        texts[number] = m_labels[number]->text();
    return texts;
}

QString SessionWindow::report() const
{
    const clock::Face& face = m_main.face();
    return sessionReport(texts(), ReportContext{fromAscii(face.localDate), fromAscii(face.dayOfYear),
                                                fromAscii(face.julianDateAtZero), now()});
}

void SessionWindow::onCommand1Click()
{
    const QString text = report();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void SessionWindow::onCommand2Click()
{
    close();
}

void SessionWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window, as its Close button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ToolWindow::keyPressEvent(event);
}

}  // namespace kelvora
