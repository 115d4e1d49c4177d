#include "settings/LongitudeWindow.h"

#include "settings/LongitudeEntry.h"
#include "ui/Layout.h"
#include "platform/Beeper.h"
#include "ui/SystemColors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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

bool isEditingShortcut(const QKeyEvent* event)
{
    static constexpr QKeySequence::StandardKey kEditing[] = {
        QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
        QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (const QKeySequence::StandardKey key : kEditing) {
        if (event->matches(key))
            return true;
    }
    return false;
}

enum class KeyKind {
    Allowed,   // one of the characters the box takes
    Neutral,   // types nothing and changes no text: Tab, arrows, Home, End, modifiers
    Refused,   // everything else, Backspace, Delete and Enter included
};

KeyKind classifyKey(const QKeyEvent* event, QStringView allowed)
{
    // Tab moves the focus on, as in every window.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return KeyKind::Neutral;
    const QString text = event->text();
    if (text.isEmpty()) {
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
            || isEditingShortcut(event))
            return KeyKind::Refused;
        return KeyKind::Neutral;
    }
    const bool commandKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!commandKey && text.size() == 1 && allowed.contains(text.front()))
        return KeyKind::Allowed;
    return KeyKind::Refused;
}

// A hemisphere box and the line edit inside it carry one name.
void setBoxName(QComboBox* combo, const QString& name)
{
    combo->setAccessibleName(name);
    combo->lineEdit()->setAccessibleName(name);
}

// The line edits of the window take text only through the key filter: no context menu,
// no drops, no input method, and no middle-button paste (refused in the event filter).
void acceptTypingOnly(QLineEdit* edit)
{
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
}

}  // namespace

QString LongitudeWindow::notSavedMessage()
{
    return QStringLiteral("NOT SAVED");
}

LongitudeWindow::LongitudeWindow(const Platform& platform, QWidget* parent)
    : ToolWindow(parent, "Form11", QStringLiteral("Observer's Longitude"),
                 WindowStyle{.minimizeButton = true})
    , m_settings(platform.programDir)
    , m_beeper(platform.beeper)
{
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    Frame1 = new QGroupBox(QStringLiteral("User's Longitude"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 60, 120, 3180, 1935);

    // Degrees, minutes and seconds.
    Combo1 = addHemisphereBox("Combo1", 360, "Select E or W longitude");
    Text1 = addNumberBox(0, "Text1", 840, 360, 3, "Enter longitude degrees");
    Text2 = addNumberBox(1, "Text2", 1440, 360, 2, "Enter longitude minutes");
    Text3 = addNumberBox(2, "Text3", 2040, 360, 2, "Enter longitude seconds");
    Label1 = addLabel(Frame1, "Label1", QStringLiteral("Deg"), 840, 720, 375, 255);
    Label2 = addLabel(Frame1, "Label2", QStringLiteral("Min"), 1440, 720, 375, 255);
    Label3 = addLabel(Frame1, "Label3", QStringLiteral("Sec"), 1920, 720, 615, 255);
    Label1->setAlignment(Qt::AlignCenter);
    Label2->setAlignment(Qt::AlignCenter);
    Label3->setAlignment(Qt::AlignCenter);

    // Decimal degrees.
    Combo2 = addHemisphereBox("Combo2", 1200, "Select E or W ");
    Text4 = addNumberBox(3, "Text4", 840, 1200, 3, "Longitude degrees");
    Label6 = addLabel(Frame1, "Label6", QStringLiteral("."), 1200, 1320, 255, 255);
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setFont(arialFont(9.75, true));
    Text5 = addNumberBox(4, "Text5", 1440, 1200, 2, nullptr);
    Command4 = addButton(Frame1, "Command4", QStringLiteral("Enter"), 1920, 1200, 615, 375,
                         "Use to enter longitude in decimal format");
    // 1110 twips wide rather than 1095: "Decimal format" is one pixel wider than that in Arial.
    Label4 = addLabel(Frame1, "Label4", QStringLiteral("Decimal format"), 720, 1560, 1110, 255);

    // The degrees, minutes and seconds Enter lies over the frame, beside the seconds box.
    Command1 = addButton(this, "Command1", QStringLiteral("Enter"), 2535, 480, 615, 375,
                         "Use to enter longitude in degrees, minutes and seconds format");
    QPalette palette = Command1->palette();
    palette.setColor(QPalette::Button, systemColor(SystemColor::Highlight));
    Command1->setPalette(palette);

    Command2 = addButton(this, "Command2", QStringLiteral("Clear"), 80, 2160, 735, 375,
                         "Clear all fields");
    Label5 = addLabel(this, "Label5", QStringLiteral(" "), 1043, 2160, 1215, 320);
    Label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label5->setLineWidth(1);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFont(arialFont(9, true));
    setColors(Label5, systemColor(SystemColor::Highlight), systemColor(SystemColor::HighlightText));
    Command3 = addButton(this, "Command3", QStringLiteral("Close"), 2490, 2160, 735, 375,
                         "Exit Observer's Longitude");

    // What each box holds, for assistive technology: the two rows have boxes and buttons of
    // the same kind, told apart by the form of the entry.
    const QString dms = QStringLiteral(" (degrees, minutes and seconds)");
    const QString decimal = QStringLiteral(" (decimal degrees)");
    setBoxName(Combo1, QStringLiteral("Hemisphere, W or E") + dms);
    Text1->setAccessibleName(QStringLiteral("Longitude degrees") + dms);
    Text2->setAccessibleName(QStringLiteral("Longitude minutes") + dms);
    Text3->setAccessibleName(QStringLiteral("Longitude seconds") + dms);
    Command1->setAccessibleName(QStringLiteral("Enter the longitude") + dms);
    setBoxName(Combo2, QStringLiteral("Hemisphere, W or E") + decimal);
    Text4->setAccessibleName(QStringLiteral("Longitude whole degrees") + decimal);
    Text5->setAccessibleName(QStringLiteral("Longitude hundredths of a degree") + decimal);
    Command4->setAccessibleName(QStringLiteral("Enter the longitude") + decimal);
    Label6->setAccessibleName(QStringLiteral("Decimal point"));
    Label5->setAccessibleDescription(QStringLiteral("The longitude stored, or what went wrong"));

    // The keyboard walks the window as it reads: the first row with its Enter, the decimal
    // row with its Enter, then Clear and Close.
    const QList<QWidget*> order = {Combo1, Text1, Text2, Text3, Command1, Combo2, Text4, Text5,
                                   Command4, Command2, Command3};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &LongitudeWindow::onCommand1Click);
    connect(Command4, &QPushButton::clicked, this, &LongitudeWindow::onCommand4Click);
    connect(Command2, &QPushButton::clicked, this, &LongitudeWindow::onCommand2Click);
    connect(Command3, &QPushButton::clicked, this, &LongitudeWindow::onCommand3Click);

    load();
}

QLineEdit* LongitudeWindow::addNumberBox(size_t slot, const char* name, int left, int top,
                                         int limit, const char* toolTip)
{
    auto* box = new QLineEdit(QStringLiteral(" "), Frame1);
    box->setObjectName(QString::fromLatin1(name));
    placeTwips(box, left, top, 375, 285);
    box->setAlignment(Qt::AlignCenter);
    if (toolTip)
        box->setToolTip(QString::fromLatin1(toolTip));
    // The limit holds for typing only (the key filter keeps it); the texts that the program
    // sets are never cut.
    acceptTypingOnly(box);
    box->installEventFilter(this);
    m_numberBoxes[slot] = {box, limit};
    return box;
}

QComboBox* LongitudeWindow::addHemisphereBox(const char* name, int top, const char* toolTip)
{
    auto* combo = new QComboBox(Frame1);
    combo->setObjectName(QString::fromLatin1(name));
    placeTwips(combo, 120, top, 615, 330);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItem(QStringLiteral("W"));
    combo->addItem(QStringLiteral("E"));
    setHemisphere(combo, QStringLiteral("W"));
    combo->setToolTip(QString::fromLatin1(toolTip));
    acceptTypingOnly(combo->lineEdit());
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    return combo;
}

QLabel* LongitudeWindow::addLabel(QWidget* parent, const char* name, const QString& caption,
                                  int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    placeTwips(label, left, top, width, height);
    return label;
}

QPushButton* LongitudeWindow::addButton(QWidget* parent, const char* name, const QString& caption,
                                        int left, int top, int width, int height,
                                        const char* toolTip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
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
    setHemisphere(Combo1, boxes->hemisphere);
    setHemisphere(Combo2, boxes->hemisphere);
    Text4->setText(boxes->wholeDegrees);
    Text5->setText(boxes->hundredths);
    Text1->setText(boxes->degrees);
    Text2->setText(boxes->minutes);
    Text3->setText(boxes->seconds);
}

// --- Enter ----------------------------------------------------------------------------------

void LongitudeWindow::onCommand1Click()
{
    const QString hemisphere = Combo1->currentText();
    const longitude::DegreesMinutesSecondsResult entry = longitude::enterDegreesMinutesSeconds(
        hemisphere, Text1->text(), Text2->text(), Text3->text());
    if (entry.refused) {
        QLineEdit* const boxes[] = {Text1, Text2, Text3};
        refuseEntry(boxes[static_cast<int>(*entry.refused)], longitude::refusalMessage(*entry.refused));
        return;
    }

    Text4->setText(entry.wholeDegrees);
    Text5->setText(entry.hundredths);
    setHemisphere(Combo2, hemisphere);
    if (!m_settings.writeLongitude(entry.text.toLatin1())) {
        // Label5 shows only a text that the file holds.
        Label5->setText(notSavedMessage());
        m_beeper->beep();
        return;
    }
    Label5->setText(entry.text);
}

void LongitudeWindow::onCommand4Click()
{
    const QString hemisphere = Combo2->currentText();
    const longitude::DecimalResult entry =
        longitude::enterDecimalDegrees(hemisphere, Text4->text(), Text5->text());

    switch (entry.outcome) {
    case longitude::DecimalOutcome::NoDegrees:
        // A box without a number ends the entry without a word.
        return;
    case longitude::DecimalOutcome::DegreesRefused:
        refuseEntry(Text4, longitude::refusalMessage(longitude::RefusedBox::Degrees));
        return;
    case longitude::DecimalOutcome::NoHundredths:
        Text1->setText(entry.degrees);
        return;
    case longitude::DecimalOutcome::Taken:
        break;
    }
    Text1->setText(entry.degrees);
    Text2->setText(entry.minutes);
    Text3->setText(entry.seconds);

    setHemisphere(Combo1, hemisphere);
    // A failed write ends the entry silently too, and Label5 keeps what it showed.
    if (!m_settings.writeLongitude(entry.text.toLatin1()))
        return;
    Label5->setText(entry.text);
}

void LongitudeWindow::refuseEntry(QLineEdit* box, const QString& message)
{
    box->clear();
    Label5->setText(message);
    m_beeper->beep();
}

// --- Clear and Close ------------------------------------------------------------------------

void LongitudeWindow::onCommand2Click()
{
    for (const NumberBox& box : m_numberBoxes)
        box.box->clear();
}

void LongitudeWindow::onCommand3Click()
{
    close();
}

// --- Key filters and clicks -----------------------------------------------------------------

const LongitudeWindow::NumberBox* LongitudeWindow::numberBox(QObject* watched) const
{
    for (const NumberBox& box : m_numberBoxes) {
        if (box.box == watched)
            return &box;
    }
    return nullptr;
}

QComboBox* LongitudeWindow::hemisphereBox(QObject* watched) const
{
    for (QComboBox* combo : {Combo1, Combo2}) {
        if (combo && (watched == combo || watched == combo->lineEdit()))
            return combo;
    }
    return nullptr;
}

bool LongitudeWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const NumberBox* box = numberBox(watched))
            return filterDigitKey(*box, key);
        if (QComboBox* combo = hemisphereBox(watched))
            return filterHemisphereKey(combo, key);
        break;
    }
    case QEvent::MouseButtonPress:
        // A click on a number box empties it; the press goes on to give the box the focus.
        if (const NumberBox* box = numberBox(watched)) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                box->box->clear();
        }
        break;
    case QEvent::MouseButtonRelease:
        // The middle button would paste the mouse selection past the key filters.
        if ((numberBox(watched) || hemisphereBox(watched))
            && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool LongitudeWindow::filterDigitKey(const NumberBox& box, QKeyEvent* event)
{
    switch (classifyKey(event, u"0123456789")) {
    case KeyKind::Allowed: {
        // A full box takes no more digits; the key is dropped quietly, as a full box does.
        const qsizetype length = box.box->text().size() - box.box->selectedText().size();
        return length >= box.limit;
    }
    case KeyKind::Neutral:
        return false;
    case KeyKind::Refused:
        break;
    }
    refuseKey();
    return true;
}

bool LongitudeWindow::filterHemisphereKey(QComboBox* combo, QKeyEvent* event)
{
    switch (classifyKey(event, u"WE")) {
    case KeyKind::Allowed:
        // The box holds one letter: the typed one replaces what was there.
        setHemisphere(combo, event->text());
        return true;
    case KeyKind::Neutral:
        return false;
    case KeyKind::Refused:
        break;
    }
    refuseKey();
    return true;
}

void LongitudeWindow::refuseKey()
{
    m_beeper->beep();
}

}  // namespace kelvora
