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
#include <QLabel>
#include <QPushButton>

namespace kelvora {

namespace {

// The inner area holds the whole layout, the Close button's lower edge at 6735 included.
constexpr int kClientWidthTwips = 5220;
constexpr int kClientHeightTwips = 6900;

using L = SessionLabel;
using C = SessionControl;


// The labels a start mark empties (it fills the start ones again at once).
constexpr SessionLabel kEmptiedAtStart[] = {
    L::EndTime, L::EndHours, L::Elapsed, L::ElapsedHours, L::EndUtcTime, L::StartUtcTime, L::EndDate,
    L::EndUtcHours, L::StartUtcHours, L::StartDate, L::EndJulianDate, L::StartJulianDate, L::EndUtcDate,
    L::StartUtcDate};

using Place = TwipsRect;

QGroupBox* makeFrame(QWidget* parent, SessionControl name, const char* caption, const QFont& font,
                     const Place& place)
{
    QGroupBox* frame = kelvora::makeFrame(parent, kelvora::objectName(name).data(), caption, place);
    frame->setFont(font);
    return frame;
}

// A small frame: an Arial 8.25 point caption in the highlight colour.
QGroupBox* makeSmallFrame(QWidget* parent, SessionControl name, const char* caption, const Place& place)
{
    QGroupBox* frame = makeFrame(parent, name, caption, arialFont(8.25), place);
    setTextColor(frame, systemColor(SystemColor::Highlight));
    return frame;
}

}  // namespace

SessionWindow::SessionWindow(MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(C::Window).data(),
                 QStringLiteral("Observing Session Elapsed Time Calculator"),
                 WindowStyle{.minimizeButton = true,
                             .placement = WindowStyle::Placement::System,
                             .closesOnEscape = true})
    , m_main(main)
    , m_platform(platform)
{
    setWindowIcon(programIcon());
    setClientSizeTwips(kClientWidthTwips, kClientHeightTwips);

    // The outer frame covers the window; the group frames and the buttons lie on it, placed
    // as on the window.
    QGroupBox* outer = makeFrame(this, C::ElapsedTimeFrame, "Elapsed Time ", arialFont(9.75, true),
                                 {0, 0, kClientWidthTwips, kClientHeightTwips});

    const QFont groupFont = arialFont(9);
    QGroupBox* localTime = makeFrame(outer, C::LocalTimeFrame, "Local Time", groupFont, {120, 480, 3015, 2415});
    QGroupBox* utcTime = makeFrame(outer, C::UtcTimeFrame, "Universal Time Coordinated", groupFont,
                                   {120, 3000, 3015, 1695});
    QGroupBox* localDate = makeFrame(outer, C::LocalDateFrame, "Local Date", groupFont, {3240, 480, 1815, 1695});
    QGroupBox* utcDate = makeFrame(outer, C::UtcDateFrame, "UTC Date", groupFont, {3240, 3000, 1815, 1695});
    QGroupBox* julian = makeFrame(outer, C::JulianDateFrame, "Julian Date", groupFont, {398, 4800, 4455, 975});
    buildTimeFrames(localTime, utcTime);
    buildDateFrames(localDate, utcDate, julian);
    buildButtons(outer);
}

// The local and UTC times of the end, the start and between them, each a frame of two labels.
void SessionWindow::buildTimeFrames(QGroupBox* localTime, QGroupBox* utcTime)
{
    // The time frames are laid out on the window within the area of their group frame; they
    // are its children here, so their places are taken relative to it.
    const auto timeFrame = [](QGroupBox* group, int groupLeft, int groupTop, SessionControl name,
                              const char* caption, int left, int top) {
        return makeSmallFrame(group, name, caption, {left - groupLeft, top - groupTop, 2775, 615});
    };
    QGroupBox* endLocal = timeFrame(localTime, 120, 480, C::EndLocalFrame, "End Time (Local)", 240, 720);
    QGroupBox* startLocal = timeFrame(localTime, 120, 480, C::StartLocalFrame, "Start Time (Local)", 240, 1440);
    QGroupBox* elapsed = timeFrame(localTime, 120, 480, C::ElapsedFrame, "Elapsed Time", 240, 2160);
    QGroupBox* endUtc = timeFrame(utcTime, 120, 3000, C::EndUtcFrame, "End Time UTC", 240, 3240);
    QGroupBox* startUtc = timeFrame(utcTime, 120, 3000, C::StartUtcFrame, "Start Time UTC", 240, 3960);

    addValueLabel(endLocal, L::EndTime, 120, 1215, "End time, local");
    addValueLabel(endLocal, L::EndHours, 1440, 1215, "End time, local decimal hours");
    addValueLabel(startLocal, L::StartTime, 120, 1215, "Start time, local");
    addValueLabel(startLocal, L::StartHours, 1440, 1215, "Start time, local decimal hours");
    addValueLabel(elapsed, L::Elapsed, 120, 1215, "Elapsed time, hours, minutes and seconds");
    addValueLabel(elapsed, L::ElapsedHours, 1440, 1215, "Elapsed time, decimal hours");
    addValueLabel(endUtc, L::EndUtcTime, 120, 1215, "End time, UTC");
    addValueLabel(endUtc, L::EndUtcHours, 1440, 1215, "End time, UTC decimal hours");
    addValueLabel(startUtc, L::StartUtcTime, 120, 1215, "Start time, UTC");
    addValueLabel(startUtc, L::StartUtcHours, 1440, 1215, "Start time, UTC decimal hours");
}

// The local and UTC dates and the Julian Dates of the end and the start, a frame each.
void SessionWindow::buildDateFrames(QGroupBox* localDate, QGroupBox* utcDate, QGroupBox* julian)
{
    QGroupBox* endDate = makeSmallFrame(localDate, C::EndDateFrame, "Ending Date", {120, 240, 1575, 615});
    QGroupBox* startDate = makeSmallFrame(localDate, C::StartDateFrame, "Start Date", {120, 960, 1575, 615});
    QGroupBox* endDateUtc = makeSmallFrame(utcDate, C::EndUtcDateFrame, "Ending Date UTC", {120, 240, 1575, 615});
    QGroupBox* startDateUtc = makeSmallFrame(utcDate, C::StartUtcDateFrame, "Start Date UTC", {120, 960, 1575, 615});
    QGroupBox* endJd = makeSmallFrame(julian, C::EndJulianDateFrame, "End JD", {120, 240, 2055, 615});
    QGroupBox* startJd = makeSmallFrame(julian, C::StartJulianDateFrame, "Start JD", {2280, 240, 2055, 615});

    addValueLabel(endDate, L::EndDate, 120, 1335, "End date, local")->setText(QStringLiteral(" "));
    addValueLabel(startDate, L::StartDate, 120, 1335, "Start date, local")->setText(QStringLiteral(" "));
    addValueLabel(endDateUtc, L::EndUtcDate, 120, 1335, "End date, UTC");
    addValueLabel(startDateUtc, L::StartUtcDate, 120, 1335, "Start date, UTC");
    addValueLabel(endJd, L::EndJulianDate, 120, 1815, "End Julian Date")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addValueLabel(startJd, L::StartJulianDate, 120, 1815, "Start Julian Date")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SessionWindow::buildButtons(QGroupBox* outer)
{
    m_copyButton = new QPushButton(QIcon(QStringLiteral(":/copy-report.svg")),
                               QStringLiteral("Copy all times to clipboard"), outer);
    m_copyButton->setObjectName(nameOf(C::Copy));
    m_copyButton->setFont(arialFont(8.25));
    m_copyButton->setIconSize(QSize(16, 16));
    m_copyButton->setAccessibleDescription(QStringLiteral("Puts a report of the session's times on the clipboard"));
    // 2295 twips hold the caption but not the picture beside it in Liberation Sans, the Arial
    // of Linux desktops: the button is 60 twips wider, about the same centre.
    placeTwips(m_copyButton, 1448, 5880, 2355, 375);
    m_closeButton = new QPushButton(QStringLiteral("Close"), outer);
    m_closeButton->setObjectName(nameOf(C::Close));
    m_closeButton->setFont(arialFont(8.25));
    placeTwips(m_closeButton, 2318, 6360, 615, 375);
    setTabOrder(m_copyButton, m_closeButton);

    connect(m_copyButton, &QPushButton::clicked, this, &SessionWindow::onCopyClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &SessionWindow::onCloseClicked);
}

QLabel* SessionWindow::addValueLabel(QGroupBox* frame, SessionLabel which, int left, int width, const char* holds)
{
    QLabel* label = makeDisplayLabel(new ValueLabel(frame), kelvora::objectName(which).data(), {left, 240, width, 255},
                                     8.25, holds);
    valueLabel(which) = label;
    return label;
}

void SessionWindow::setLabel(SessionLabel which, const QString& text)
{
    valueLabel(which)->setText(text);
}

QDateTime SessionWindow::now() const
{
    return wholeSecond(m_platform.clock->now());
}

void SessionWindow::markStart()
{
    for (const SessionLabel label : kEmptiedAtStart)
        setLabel(label, QString());

    const clock::Face& face = m_main.face();
    setLabel(L::StartTime, timeOfDayText(fromAscii(face.localTime)));
    setLabel(L::StartHours, decimalHoursText(fromAscii(face.localHours)));
    setLabel(L::StartUtcTime, fromAscii(face.utcTime));
    setLabel(L::StartUtcHours, fromAscii(face.utcHours));
    setLabel(L::StartDate, fromAscii(face.localDate));
    setLabel(L::StartJulianDate, fromAscii(face.julianDate));
    setLabel(L::StartUtcDate, fromAscii(face.utcDate));

    m_main.setSessionStartedAt(now());
    m_main.setMenuItemEnabled(MenuItem::EndElapsedTime, true);
}

void SessionWindow::markEnd()
{
    const QDateTime end = now();
    const clock::Face& face = m_main.face();
    setLabel(L::EndTime, clockText(end));
    setLabel(L::EndHours, decimalHoursText(fromAscii(face.localHours)));

    // The end item is only enabled after a start mark, so the start is always known here.
    // Both elapsed times count from the moment kept by the main window, so they agree even
    // when this window was closed between the marks or the local time changed its offset.
    const QDateTime start = m_main.sessionStartedAt();
    setLabel(L::Elapsed, start.isValid() ? elapsedTimeText(start, end) : QString());
    setLabel(L::ElapsedHours, start.isValid() ? elapsedHoursText(start, end) : QString());

    setLabel(L::EndUtcTime, fromAscii(face.utcTime));
    setLabel(L::EndDate, fromAscii(face.localDate));
    setLabel(L::EndUtcHours, fromAscii(face.utcHours));
    setLabel(L::EndJulianDate, fromAscii(face.julianDate));
    setLabel(L::EndUtcDate, fromAscii(face.utcDate));

    m_main.setMenuItemEnabled(MenuItem::EndElapsedTime, false);
}

SessionTexts SessionWindow::texts() const
{
    SessionTexts texts;
    for (int number = 1; number <= kSessionLabelCount; ++number) {
        const auto which = static_cast<SessionLabel>(number);
        texts[which] = valueLabel(which)->text();
    }
    return texts;
}

QString SessionWindow::report() const
{
    const clock::Face& face = m_main.face();
    return sessionReport(texts(), ReportContext{fromAscii(face.localDate), fromAscii(face.dayOfYear),
                                                fromAscii(face.julianDateAtZero), now()});
}

void SessionWindow::onCopyClicked()
{
    const QString text = report();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void SessionWindow::onCloseClicked()
{
    close();
}

}  // namespace kelvora
