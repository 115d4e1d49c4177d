#include "settings/LongitudeWindow.h"

#include "formats/LongitudeEntry.h"
#include "ui/Layout.h"
#include "platform/Beeper.h"
#include "ui/SystemColors.h"
#include "ui/TypingBox.h"
#include "ui/Text.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 3300;
constexpr int kHeightTwips = 2580;

// Shows a hemisphere in a hemisphere box; a letter of the list becomes its current entry,
// so that picking it from the list again keeps it.
void setHemisphere(QComboBox* combo, const QString& hemisphere)
{
    const int entry = combo->findText(hemisphere, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        combo->setCurrentIndex(entry);
    combo->setEditText(hemisphere);
}

// A hemisphere box and the line edit inside it carry one name.
void setBoxName(QComboBox* combo, const QString& name)
{
    combo->setAccessibleName(name);
    combo->lineEdit()->setAccessibleName(name);
}

}  // namespace

QString LongitudeWindow::notSavedMessage()
{
    return QStringLiteral("NOT SAVED");
}

LongitudeWindow::LongitudeWindow(const Platform& platform, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(LongitudeControl::Window).data(), QStringLiteral("Observer's Longitude"),
                 WindowStyle{.minimizeButton = true})
    , m_settings(platform.dataDir)
    , m_beeper(platform.beeper)
{
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    m_frame = new QGroupBox(QStringLiteral("User's Longitude"), this);
    m_frame->setObjectName(nameOf(LongitudeControl::Frame));
    placeTwips(m_frame, 60, 120, 3180, 1935);
    buildDegreesMinutesSecondsRow();
    buildDecimalRow();
    buildWindowControls();
    nameControls();
    connectControls();

    load();
}

// The frame's first row: the hemisphere, degrees, minutes and seconds with their captions.
void LongitudeWindow::buildDegreesMinutesSecondsRow()
{
    m_dmsHemisphere = addHemisphereBox(LongitudeControl::DmsHemisphere, 360, "Select E or W longitude");
    m_degreesBox = addNumberBox(LongitudeControl::Degrees, 840, 360, 3, "Enter longitude degrees");
    m_minutesBox = addNumberBox(LongitudeControl::Minutes, 1440, 360, 2, "Enter longitude minutes");
    m_secondsBox = addNumberBox(LongitudeControl::Seconds, 2040, 360, 2, "Enter longitude seconds");
    m_degreesCaption = addLabel(m_frame, LongitudeControl::DegreesCaption, QStringLiteral("Deg"), 840, 720, 375, 255);
    m_minutesCaption = addLabel(m_frame, LongitudeControl::MinutesCaption, QStringLiteral("Min"), 1440, 720, 375, 255);
    m_secondsCaption = addLabel(m_frame, LongitudeControl::SecondsCaption, QStringLiteral("Sec"), 1920, 720, 615, 255);
    m_degreesCaption->setAlignment(Qt::AlignCenter);
    m_minutesCaption->setAlignment(Qt::AlignCenter);
    m_secondsCaption->setAlignment(Qt::AlignCenter);
}

// The frame's second row: decimal degrees, with its own Enter and caption.
void LongitudeWindow::buildDecimalRow()
{
    m_decimalHemisphere = addHemisphereBox(LongitudeControl::DecimalHemisphere, 1200, "Select E or W ");
    m_wholeDegreesBox = addNumberBox(LongitudeControl::WholeDegrees, 840, 1200, 3, "Longitude degrees");
    m_decimalPoint = addLabel(m_frame, LongitudeControl::DecimalPoint, QStringLiteral("."), 1200, 1320, 255, 255);
    m_decimalPoint->setAlignment(Qt::AlignCenter);
    m_decimalPoint->setFont(arialFont(9.75, true));
    m_hundredthsBox = addNumberBox(LongitudeControl::Hundredths, 1440, 1200, 2, nullptr);
    m_decimalEnterButton = addButton(m_frame, LongitudeControl::DecimalEnter, QStringLiteral("Enter"), 1920, 1200, 615, 375,
                         "Use to enter longitude in decimal format");
    // 1110 twips wide rather than 1095: "Decimal format" is one pixel wider than that in Arial.
    m_decimalCaption = addLabel(m_frame, LongitudeControl::DecimalCaption, QStringLiteral("Decimal format"), 720, 1560, 1110, 255);
}

// The controls on the window itself: the first row's Enter over the frame, and below it
// Clear, the stored text and Close.
void LongitudeWindow::buildWindowControls()
{
    // The degrees, minutes and seconds Enter lies over the frame, beside the seconds box.
    m_dmsEnterButton = addButton(this, LongitudeControl::DmsEnter, QStringLiteral("Enter"), 2535, 480, 615, 375,
                         "Use to enter longitude in degrees, minutes and seconds format");
    QPalette palette = m_dmsEnterButton->palette();
    palette.setColor(QPalette::Button, systemColor(SystemColor::Highlight));
    m_dmsEnterButton->setPalette(palette);

    m_clearButton = addButton(this, LongitudeControl::Clear, QStringLiteral("Clear"), 80, 2160, 735, 375,
                         "Clear all fields");
    m_storedText = addLabel(this, LongitudeControl::StoredText, QStringLiteral(" "), 1043, 2160, 1215, 320);
    m_storedText->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_storedText->setLineWidth(1);
    m_storedText->setAlignment(Qt::AlignCenter);
    m_storedText->setFont(arialFont(9, true));
    setColors(m_storedText, systemColor(SystemColor::Highlight), systemColor(SystemColor::HighlightText));
    m_closeButton = addButton(this, LongitudeControl::Close, QStringLiteral("Close"), 2490, 2160, 735, 375,
                         "Exit Observer's Longitude");
}

void LongitudeWindow::nameControls()
{
    // What each box holds, for assistive technology: the two rows have boxes and buttons of
    // the same kind, told apart by the form of the entry.
    const QString dms = QStringLiteral(" (degrees, minutes and seconds)");
    const QString decimal = QStringLiteral(" (decimal degrees)");
    setBoxName(m_dmsHemisphere, QStringLiteral("Hemisphere, W or E") + dms);
    m_degreesBox->setAccessibleName(QStringLiteral("Longitude degrees") + dms);
    m_minutesBox->setAccessibleName(QStringLiteral("Longitude minutes") + dms);
    m_secondsBox->setAccessibleName(QStringLiteral("Longitude seconds") + dms);
    m_dmsEnterButton->setAccessibleName(QStringLiteral("Enter the longitude") + dms);
    setBoxName(m_decimalHemisphere, QStringLiteral("Hemisphere, W or E") + decimal);
    m_wholeDegreesBox->setAccessibleName(QStringLiteral("Longitude whole degrees") + decimal);
    m_hundredthsBox->setAccessibleName(QStringLiteral("Longitude hundredths of a degree") + decimal);
    m_decimalEnterButton->setAccessibleName(QStringLiteral("Enter the longitude") + decimal);
    m_decimalPoint->setAccessibleName(QStringLiteral("Decimal point"));
    m_storedText->setAccessibleDescription(QStringLiteral("The longitude stored, or what went wrong"));
}

void LongitudeWindow::connectControls()
{
    // The keyboard walks the window as it reads: the first row with its Enter, the decimal
    // row with its Enter, then Clear and Close.
    const QList<QWidget*> order = {m_dmsHemisphere, m_degreesBox, m_minutesBox, m_secondsBox, m_dmsEnterButton, m_decimalHemisphere, m_wholeDegreesBox, m_hundredthsBox,
                                   m_decimalEnterButton, m_clearButton, m_closeButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_dmsEnterButton, &QPushButton::clicked, this, &LongitudeWindow::onDmsEnterClicked);
    connect(m_decimalEnterButton, &QPushButton::clicked, this, &LongitudeWindow::onDecimalEnterClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &LongitudeWindow::onClearClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &LongitudeWindow::onCloseClicked);
}

QLineEdit* LongitudeWindow::addNumberBox(LongitudeControl name, int left, int top, int limit, const char* toolTip)
{
    auto* box = new TypingBox(TypingRule{QStringLiteral("0123456789")}, m_frame);
    box->setText(QStringLiteral(" "));
    box->setObjectName(nameOf(name));
    placeTwips(box, left, top, 375, 285);
    box->setAlignment(Qt::AlignCenter);
    if (toolTip)
        box->setToolTip(QString::fromLatin1(toolTip));
    // The limit holds for typing only; the texts that the program sets are never cut.
    box->setTypingLimit(limit);
    // A click on a number box empties it.
    box->setClearedByClick(true);
    connect(box, &TypingBox::keyRefused, this, &LongitudeWindow::refuseKey);
    m_numberBoxes.push_back(box);
    return box;
}

QComboBox* LongitudeWindow::addHemisphereBox(LongitudeControl name, int top, const char* toolTip)
{
    auto* combo = new QComboBox(m_frame);
    combo->setObjectName(nameOf(name));
    placeTwips(combo, 120, top, 615, 330);
    // The box takes "W" or "E", which replaces what it holds.
    auto* letterBox = new TypingBox(TypingRule{QStringLiteral("WE")});
    letterBox->setTypingReplacesText(true);
    combo->setLineEdit(letterBox);
    letterBox->guard(combo);
    connect(letterBox, &TypingBox::keyRefused, this, &LongitudeWindow::refuseKey);
    connect(letterBox, &TypingBox::typedOver, combo, [combo](const QString& letter) { setHemisphere(combo, letter); });
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItem(QStringLiteral("W"));
    combo->addItem(QStringLiteral("E"));
    setHemisphere(combo, QStringLiteral("W"));
    combo->setToolTip(QString::fromLatin1(toolTip));
    return combo;
}

QLabel* LongitudeWindow::addLabel(QWidget* parent, LongitudeControl name, const QString& caption,
                                  int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(nameOf(name));
    placeTwips(label, left, top, width, height);
    return label;
}

QPushButton* LongitudeWindow::addButton(QWidget* parent, LongitudeControl name, const QString& caption,
                                        int left, int top, int width, int height,
                                        const char* toolTip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(nameOf(name));
    placeTwips(button, left, top, width, height);
    button->setToolTip(QString::fromLatin1(toolTip));
    return button;
}

// --- Opening ------------------------------------------------------------------------------

void LongitudeWindow::load()
{
    // A missing, short or damaged file leaves the window as it starts: "W" and blank boxes,
    // ready for a new entry. The file is not touched until an Enter is accepted.
    const std::optional<QByteArray> stored = m_settings.readLongitude();
    if (!stored)
        return;
    const std::optional<longitude::Boxes> boxes = longitude::boxesForStoredText(*stored);
    if (!boxes)
        return;
    setHemisphere(m_dmsHemisphere, boxes->hemisphere);
    setHemisphere(m_decimalHemisphere, boxes->hemisphere);
    m_wholeDegreesBox->setText(boxes->wholeDegrees);
    m_hundredthsBox->setText(boxes->hundredths);
    m_degreesBox->setText(boxes->degrees);
    m_minutesBox->setText(boxes->minutes);
    m_secondsBox->setText(boxes->seconds);
}

// --- Enter ----------------------------------------------------------------------------------

void LongitudeWindow::onDmsEnterClicked()
{
    const QString hemisphere = m_dmsHemisphere->currentText();
    const longitude::DegreesMinutesSecondsResult entry = longitude::enterDegreesMinutesSeconds(
        hemisphere, m_degreesBox->text(), m_minutesBox->text(), m_secondsBox->text());
    if (entry.refused) {
        QLineEdit* const boxes[] = {m_degreesBox, m_minutesBox, m_secondsBox};
        refuseEntry(boxes[static_cast<int>(*entry.refused)], longitude::refusalMessage(*entry.refused));
        return;
    }

    m_wholeDegreesBox->setText(entry.wholeDegrees);
    m_hundredthsBox->setText(entry.hundredths);
    setHemisphere(m_decimalHemisphere, hemisphere);
    if (const FileResult written = m_settings.writeLongitude(entry.text.toLatin1()); !written.ok) {
        // Label5 shows only a text that the file holds; why not is its tool tip.
        m_storedText->setText(notSavedMessage());
        m_storedText->setToolTip(QStringLiteral("\"Userlongitude\" cannot be written (%1)").arg(written.error));
        m_beeper->beep();
        return;
    }
    m_storedText->setText(entry.text);
    m_storedText->setToolTip(QString());
}

void LongitudeWindow::onDecimalEnterClicked()
{
    const QString hemisphere = m_decimalHemisphere->currentText();
    const longitude::DecimalResult entry =
        longitude::enterDecimalDegrees(hemisphere, m_wholeDegreesBox->text(), m_hundredthsBox->text());

    switch (entry.outcome) {
    case longitude::DecimalOutcome::NoDegrees:
        // A box without a number ends the entry without a word.
        return;
    case longitude::DecimalOutcome::DegreesRefused:
        refuseEntry(m_wholeDegreesBox, longitude::refusalMessage(longitude::RefusedBox::Degrees));
        return;
    case longitude::DecimalOutcome::NoHundredths:
        m_degreesBox->setText(entry.degrees);
        return;
    case longitude::DecimalOutcome::Taken:
        break;
    }
    m_degreesBox->setText(entry.degrees);
    m_minutesBox->setText(entry.minutes);
    m_secondsBox->setText(entry.seconds);

    setHemisphere(m_dmsHemisphere, hemisphere);
    // A failed write ends the entry silently too, and Label5 keeps what it showed.
    if (!m_settings.writeLongitude(entry.text.toLatin1()).ok)
        return;
    m_storedText->setText(entry.text);
    m_storedText->setToolTip(QString());
}

void LongitudeWindow::refuseEntry(QLineEdit* box, const QString& message)
{
    box->clear();
    m_storedText->setText(message);
    m_beeper->beep();
}

// --- Clear and Close ------------------------------------------------------------------------

void LongitudeWindow::onClearClicked()
{
    for (QLineEdit* box : m_numberBoxes)
        box->clear();
}

void LongitudeWindow::onCloseClicked()
{
    close();
}

// --- Keys ----------------------------------------------------------------------------------

void LongitudeWindow::refuseKey()
{
    m_beeper->beep();
}

}  // namespace kelvora
