/*
 * Shows the time scales of the main window's instant as a fixed grid of caption and value labels,
 * one per TimeScalesWindow::Value, split into groups by blank rows. Below the grid are a note on
 * how UT1 was found and a leap-second note that stays hidden until needed. The constructor builds
 * the grid, shows the current face and then redraws at each tick. showFace asks
 * clock::timeScalesAt for the scales, using the window's own EquinoxesCache and the main window's
 * IERS table, and asks clock::timeScaleTexts for their texts. Every value goes through showValue,
 * so a label's text and its accessible name change together.
 */
#include "sky/TimeScalesWindow.h"

#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QDate>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kelvora {

namespace {

// The value labels' captions, in the order of TimeScalesWindow::Value; with the value, a
// caption is the label's accessible name.
constexpr const char* kCaptions[] = {
    "UTC",
    "TAI",
    "TT",
    "GPS time",
    "TAI \u2212 UTC",
    "TT \u2212 UTC",
    "Julian Date (UTC)",
    "Julian Date (TT)",
    "Modified Julian Date (UTC)",
    "UT1",
    "UT1 \u2212 UTC",
    "Earth rotation angle",
    "Greenwich mean sidereal time",
    "Local mean sidereal time",
    "Greenwich apparent sidereal time",
    "Local apparent sidereal time",
    "Equation of the equinoxes",
    "Longitude",
};
// kCaptions is indexed by Value, so a caption added or dropped without its Value fails to compile
// here instead of shifting every label after it.
static_assert(std::size(kCaptions) == TimeScalesWindow::kValueCount);

// Rows after which a blank line separates the groups.
constexpr int kGroupEnds[] = {5, 8, 11, 16};

const QString kUt1Note = QStringLiteral("UT1 is taken as UTC: they differ by less than 0.9 s.");
// A note's lines are no longer than the first, so that the window keeps its width.
const QString kUncoveredNote =
    QStringLiteral("The IERS data does not cover this date:\nUT1 is taken as UTC, less than 0.9 s from it.");
const QString kCoveredNote = QStringLiteral("UT1 and the sidereal times come from the IERS data.");
const QString kPredictionsOnlyNote = QStringLiteral("The IERS data holds predictions only.");
const QString kOldDataNote =
    QStringLiteral("The IERS data is old: last measured on %1.\nSky \u203a IERS Data\u2026 takes a newer file.");
// Measured values older than this make the IERS data old.
constexpr int kOldAfterDays = 90;
// Subtracted from the UTC Julian Date to give the Modified Julian Date, the count that
// lastMeasuredMjd uses.
constexpr double kMjdOfJd = 2400000.5;
const QString kDash = QStringLiteral("\u2014");
const QString kLeapSecondNote = QStringLiteral(
    "The date lies beyond ERFA's table of leap seconds: one announced since may be missing.");

}  // namespace

TimeScalesWindow::TimeScalesWindow(MainWindowPort& main, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(TimeScalesControl::Window).data(),
                 QStringLiteral("Kelvora Time Scales"),
                 WindowStyle{.minimizeButton = true, .closesOnEscape = true})
    , m_main(main)
{
    setWindowIcon(programIcon());
    build();
    // Filled from the face the main window already shows, so the window is not blank until the
    // next tick; from then on each tick redraws it.
    showFace(main.face());
    main.onTicked(this, [this](const clock::Face& face) { showFace(face); });
}

void TimeScalesWindow::build()
{
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(3);
    // Values use the system's fixed-pitch font, bold and a point larger than the window's, so a
    // changing value keeps its width and its digits do not shift.
    QFont valueFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    valueFont.setPointSizeF(font().pointSizeF() + 1.0);
    valueFont.setBold(true);

    // row runs ahead of i by one for each blank row. With kGroupEnds {5, 8, 11, 16}, TT − UTC (i
    // 5) sits on row 5, row 6 is an 8-pixel gap, Julian Date (UTC) (i 6) is on row 7, and
    // Longitude (i 17) ends on row 21.
    int row = 0;
    for (int i = 0; i < kValueCount; ++i) {
        const QString caption = QString::fromUtf8(kCaptions[i]);
        auto* label = new QLabel(caption + QLatin1Char(':'), this);
        auto* value = new QLabel(this);
        value->setObjectName(nameOf(static_cast<Value>(i)));
        value->setFont(valueFont);
        // A value is read with its caption and copied after a click; Tab passes it by.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setFocusPolicy(Qt::ClickFocus);
        label->setBuddy(value);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        m_values[static_cast<size_t>(i)] = value;
        showValue(static_cast<Value>(i), kDash);
        ++row;
        if (std::find(std::begin(kGroupEnds), std::end(kGroupEnds), i) != std::end(kGroupEnds)) {
            grid->setRowMinimumHeight(row, 8);
            ++row;
        }
    }

    m_leapSecondNote = new QLabel(kLeapSecondNote, this);
    m_leapSecondNote->setObjectName(nameOf(TimeScalesControl::LeapSecondNote));
    m_leapSecondNote->setAccessibleDescription(QStringLiteral("Leap seconds"));
    m_leapSecondNote->hide();
    grid->addWidget(m_leapSecondNote, row++, 0, 1, 2);

    m_note = new QLabel(kUt1Note, this);
    m_note->setObjectName(nameOf(TimeScalesControl::Ut1Note));
    m_note->setAccessibleDescription(QStringLiteral("Note"));
    grid->addWidget(m_note, row++, 0, 1, 2);

    m_closeButton = new QPushButton(QStringLiteral("&Close"), this);
    m_closeButton->setObjectName(nameOf(TimeScalesControl::Close));
    m_closeButton->setDefault(true);
    grid->addWidget(m_closeButton, row, 1, Qt::AlignRight);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Opened, the window waits on Close, its one stop for Tab.
    m_closeButton->setFocus();
}

void TimeScalesWindow::showValue(Value value, const QString& text)
{
    const auto index = static_cast<size_t>(value);
    QLabel* label = m_values[index];
    label->setText(text);
    // Screen readers hear the caption and the value together, and hear it change; a value
    // that stays (TAI - UTC, the longitude) is not announced anew every second.
    const QString name = QString::fromUtf8(kCaptions[index]) + QStringLiteral(": ") + text;
    if (name != label->accessibleName())
        label->setAccessibleName(name);
}

void TimeScalesWindow::showFace(const clock::Face& face)
{
    if (face.utcTime.empty()) {
        showUnknown(QStringLiteral("The clock has not ticked yet."));
        return;
    }
    const std::optional<clock::TimeScales> scales =
        clock::timeScalesAt(face.utc, &m_equinoxes, &m_main.earthOrientation());
    if (!scales) {
        showUnknown(QStringLiteral("ERFA knows no time scales for %1: UTC began in 1960.")
                        .arg(fromAscii(face.utcDate)));
        return;
    }
    const clock::TimeScaleTexts texts = clock::timeScaleTexts(*scales, face.observerLongitude);
    // Points at the texts in the order of Value, so the loop fills label i from entry i; the
    // longitude comes from the face itself, not from the scales. A value added to Value must be
    // added here in the same place.
    const std::string* inOrder[kValueCount] = {
        &texts.utc, &texts.tai, &texts.tt, &texts.gps, &texts.taiMinusUtc, &texts.ttMinusUtc,
        &texts.julianDateUtc, &texts.julianDateTt, &texts.modifiedJulianDateUtc,
        &texts.ut1, &texts.ut1MinusUtc, &texts.earthRotationAngle,
        &texts.greenwichMeanSidereal, &texts.localMeanSidereal, &texts.greenwichApparentSidereal,
        &texts.localApparentSidereal, &texts.equationOfEquinoxes, &face.longitude,
    };
    for (int i = 0; i < kValueCount; ++i)
        showValue(static_cast<Value>(i), inOrder[i]->empty() ? kDash : withMinusSign(fromAscii(*inOrder[i])));
    // The Earth rotation angle is then written again, with a degree sign after it and without
    // going through withMinusSign.
    showValue(Value::EarthRotationAngle, fromAscii(texts.earthRotationAngle) + QChar(0x00b0));
    const QString note = ut1Note(*scales);
    if (m_note->text() != note)
        m_note->setText(note);
    m_leapSecondNote->setVisible(scales->leapSeconds == clock::LeapSecondCount::MayBeOutOfDate);
}

QString TimeScalesWindow::ut1Note(const clock::TimeScales& scales) const
{
    const clock::EarthOrientationTable& table = m_main.earthOrientation();
    if (table.empty())
        return kUt1Note;
    QStringList parts{scales.orientation ? kCoveredNote : kUncoveredNote};
    const std::optional<int> measured = table.lastMeasuredMjd();
    if (!measured)
        parts << kPredictionsOnlyNote;
    else if ((scales.utc.whole - kMjdOfJd) + scales.utc.fraction - *measured > kOldAfterDays)
        parts << kOldDataNote.arg(QDate::fromJulianDay(static_cast<qint64>(*measured) + 2400001).toString(Qt::ISODate));
    return parts.join(QLatin1Char('\n'));
}

// Used for a face before the first tick and for an instant with no scales. Every value becomes a
// dash, the note gives the reason and the leap-second note is hidden, so nothing from an earlier
// instant stays on screen.
void TimeScalesWindow::showUnknown(const QString& why)
{
    for (int i = 0; i < kValueCount; ++i)
        showValue(static_cast<Value>(i), kDash);
    m_note->setText(why);
    m_leapSecondNote->hide();
}

}  // namespace kelvora
