#include "settings/LongitudeWindow.h"

#include "ui/Layout.h"
#include "clock/NumberFormat.h"
#include "platform/Beeper.h"
#include "ui/SystemColors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <optional>
#include <string>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 3300;
constexpr int kHeightTwips = 2580;

// The stored longitude text: hemisphere, three degree digits, the point, two hundredths.
constexpr qsizetype kLongitudeTextLength = 7;

QString fromAscii(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// value with at least minIntDigits digits before the point and `decimals` after it:
// "000" is (3, 0), "0#" and "00" are (2, 0), "0##.00" is (3, 2).
QString formatted(double value, int minIntDigits, int decimals)
{
    return fromAscii(clock::formatFixed(value, minIntDigits, decimals));
}

// A number as it is written without a pattern: 75, 6, 0.
QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// The leading number of a text; a text that starts with none gives 0.
double leadingNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return clock::leadingNumber(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The whole text read as a number: digits with at most one point, blanks around them
// allowed. Nothing for an empty box or one that holds anything else.
std::optional<double> numberIn(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool digits = false;
    bool point = false;
    for (const QChar c : trimmed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    return leadingNumber(trimmed);
}

// Whether a stored text has the layout the window reads by position: "W" or "E", three
// digits, the point, two digits. Anything after the seventh character is not read.
bool isLongitudeText(const QByteArray& text)
{
    if (text.size() < kLongitudeTextLength)
        return false;
    const auto isDigit = [&](qsizetype i) { return text[i] >= '0' && text[i] <= '9'; };
    return (text[0] == 'W' || text[0] == 'E') && isDigit(1) && isDigit(2) && isDigit(3)
        && text[4] == '.' && isDigit(5) && isDigit(6);
}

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
    if (!stored || !isLongitudeText(*stored))
        return;
    const QByteArray& s = *stored;

    const QString hemisphere = QString::fromLatin1(s.left(1));
    setHemisphere(Combo1, hemisphere);
    setHemisphere(Combo2, hemisphere);
    const QString degrees = QString::fromLatin1(s.mid(1, 3));
    const QString hundredths = QString::fromLatin1(s.mid(5, 2));
    Text4->setText(degrees);
    Text5->setText(hundredths);
    Text1->setText(plainNumber(leadingNumber(degrees)));

    const double h = leadingNumber(hundredths);
    const double m = h * 60.0 / 100.0;
    const double wholeMinutes = std::floor(m);
    Text2->setText(plainNumber(wholeMinutes));
    // Hundredths of a degree are whole multiples of 12 seconds; the nearest whole second
    // shows that multiple even where the double falls a hair short of it.
    Text3->setText(plainNumber(std::round((m - wholeMinutes) * 60.0)));
}

// --- Enter ----------------------------------------------------------------------------------

void LongitudeWindow::onCommand1Click()
{
    const QString hemisphere = Combo1->currentText();

    const double degrees = leadingNumber(Text1->text());
    if (degrees > 180.0) {
        refuseEntry(Text1, QStringLiteral("deg ERROR"));
        return;
    }
    // An empty minutes or seconds box counts as 0, as an empty degrees box does.
    const double mf = leadingNumber(Text2->text()) / 60.0;
    if (numberIn(Text2->text()).value_or(0.0) > 59.0) {
        refuseEntry(Text2, QStringLiteral("min ERROR"));
        return;
    }
    const double sf = leadingNumber(Text3->text()) / 60.0 / 60.0;
    if (numberIn(Text3->text()).value_or(0.0) > 59.0) {
        refuseEntry(Text3, QStringLiteral("sec ERROR"));
        return;
    }

    // In this order and in doubles: the boxes show the whole parts as computed, so 4 minutes
    // 12 seconds give 6 hundredths in Text5 while the rounded text ends in .07.
    const double longitude = (degrees + mf) + sf;
    Text4->setText(formatted(std::floor(longitude), 3, 0));
    Text5->setText(plainNumber(std::floor((mf + sf) * 100.0)));
    const QString text = hemisphere + formatted(longitude, 3, 2);

    setHemisphere(Combo2, hemisphere);
    if (!m_settings.writeLongitude(text.toLatin1())) {
        // Label5 shows only a text that the file holds.
        Label5->setText(notSavedMessage());
        m_beeper->beep();
        return;
    }
    Label5->setText(text);
}

void LongitudeWindow::onCommand4Click()
{
    const QString hemisphere = Combo2->currentText();

    // A box without a number ends the entry without a word.
    const QString d = Text4->text();
    const std::optional<double> degrees = numberIn(d);
    if (!degrees)
        return;
    if (*degrees > 180.0) {
        refuseEntry(Text4, QStringLiteral("deg ERROR"));
        return;
    }
    Text1->setText(d);

    const std::optional<double> h = numberIn(Text5->text());
    if (!h)
        return;
    const double m = *h * 60.0 / 100.0;
    const double wholeMinutes = std::floor(m);
    Text2->setText(formatted(wholeMinutes, 2, 0));
    const double seconds = std::floor((m - wholeMinutes) * 60.0);
    Text3->setText(formatted(seconds, 2, 0));

    const double longitude = (*degrees + wholeMinutes / 60.0) + (seconds / 60.0) / 60.0;
    const QString text = hemisphere + formatted(longitude, 3, 2);

    setHemisphere(Combo1, hemisphere);
    // A failed write ends the entry silently too, and Label5 keeps what it showed.
    if (!m_settings.writeLongitude(text.toLatin1()))
        return;
    Label5->setText(text);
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
