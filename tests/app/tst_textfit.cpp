// No text the program shows is cut off. For every label, status panel, frame caption, button,
// edit box and list box of the main window and of the tool windows, the widest text it can
// show is measured in the font in force and compared with the room the control gives it.
// Numbers are measured with the widest digit of the font in every place.

#include "app/MainWindow.h"
#include "clock/Zones.h"
#include "formats/EventLogRecord.h"
#include "eventlog/EventLogWindow.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "ui/Layout.h"
#include "TestPlatform.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <set>

using namespace kelvora;

namespace {

// Each digit replaced by the widest digit of the font.
QString widestDigits(QString text, const QFontMetrics& fm)
{
    // Digits are compared in order from '0'. The strict ">" keeps the earlier digit on a tie, so a
    // font with equal digit widths leaves '0' as the widest.
    QChar widest = QLatin1Char('0');
    for (char d = '0'; d <= '9'; ++d) {
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(widest))
            widest = QLatin1Char(d);
    }
    // Only characters that QChar::isDigit accepts are replaced. For example, with '8' widest, "W
    // 077.50" becomes "W 888.88", so any time or number is tested at its worst-case width.
    for (QChar& c : text) {
        if (c.isDigit())
            c = widest;
    }
    return text;
}

// Returns the width of the longest '\n'-separated line. An empty text is one empty line and
// measures 0.
int widestLine(const QString& text, const QFontMetrics& fm)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// What a control needs for a text and what it has, in pixels; height too where it matters.
struct Fit {
    // Pixels the text takes in the control's font.
    int needWidth = 0;
    // Pixels the control leaves for text after its frame, margins and indent.
    int roomWidth = 0;
    // Only label, button, line edit and combo measures set the heights; for a frame, everyTextFits
    // checks the width alone.
    int needHeight = 0;
    int roomHeight = 0;
};

// Puts the text on the label so that its layout and contents rect apply; the caller restores the
// old text afterwards.
Fit labelFit(QLabel* label, const QString& text)
{
    label->setText(text);
    const QFontMetrics fm(label->font());
    // The room is the contents rect shrunk by the label's margin on all four sides.
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // A framed label keeps half an "x" clear on the side it is aligned to.
    int indent = label->indent();
    // A negative indent means the label picks its own indent, which applies only when it has a
    // frame. For example, an 'x' advance of 7 and a margin of 0 give 7 / 2 = 3 px.
    if (indent < 0 && label->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    // The indent narrows the room only for left or right alignment; a centred label keeps its full
    // width.
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room.setWidth(room.width() - indent);
    Fit fit;
    fit.roomWidth = room.width();
    fit.roomHeight = room.height();
    if (label->wordWrap()) {
        // With word wrap, the text is laid out at the room's width in a box tall enough not to
        // clip. The needed width and height then come from the wrapped lines.
        const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 10000),
                                             int(label->alignment()) | Qt::TextWordWrap, text);
        fit.needWidth = needed.width();
        fit.needHeight = needed.height();
    } else {
        // Without wrap, each line is one font height. For example, "2002/10/05  10:07 PM\nEventLog
        // Cleared" needs twice fm.height().
        fit.needWidth = widestLine(text, fm);
        fit.needHeight = fm.height() * int(text.count(QLatin1Char('\n')) + 1);
    }
    return fit;
}

Fit buttonFit(QPushButton* button, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    // The style reports the content area a push button gives its text for this option.
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QString shown = text;
    // A '&' marks a shortcut and is not drawn, so it is stripped before measuring.
    shown.remove(QLatin1Char('&'));
    const QFontMetrics fm(button->font());
    return {fm.horizontalAdvance(shown), contents.width(), fm.height(), contents.height()};
}

// A line edit keeps two pixels clear on each side inside its frame.
constexpr int kLineEditMargin = 2;

Fit lineEditFit(QLineEdit* edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The frame width counts only when the edit has a frame, because the contents rect the style
    // returns depends on it.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    const QFontMetrics fm(edit->font());
    // The text margins are already removed above. The fixed inner margin then comes off both
    // sides, so a 40 px contents rect leaves 36 px.
    return {fm.horizontalAdvance(text), contents.width() - 2 * kLineEditMargin, fm.height(), contents.height()};
}

Fit comboFit(QComboBox* combo, const QString& text)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.currentText = text;
    option.frame = combo->hasFrame();
    // The edit field sub-control is the area the combo shows its current text in.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics fm(combo->font());
    // Only an editable combo holds a line edit with its inner margins; a non-editable one uses the
    // whole field.
    const int margin = combo->isEditable() ? 2 * kLineEditMargin : 0;
    return {fm.horizontalAdvance(text), field.width() - margin, fm.height(), field.height()};
}

Fit frameFit(QGroupBox* frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The style places the caption's box inside the group box for the title and alignment given.
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // The caption must end inside the frame and its box be as wide as the text.
    const QFontMetrics fm(frame->font());
    // The wider of the label box's right edge and its left edge plus the title's advance must stay
    // within the frame's width. For example, left 8, right 50 and a 48 px title give max(51, 56) =
    // 56.
    return {std::max(label.right() + 1, label.left() + fm.horizontalAdvance(frame->title())), frame->width(),
            label.height(), frame->height()};
}

QStringList zoneTexts(int which)
{
    // Every zone in winter and in summer, in a year of the daylight-saving tables.
    std::set<std::string> texts;
    // 0 picks the zone label, 1 the GMT hours text, and any other value the daylight-saving text.
    for (int zone = 0; zone < clock::kZoneCount; ++zone) {
        for (const int day : {15, 200}) {
            // Days 15 and 200 at hour 12 give the two seasons named above.
            const clock::ZoneState state = clock::zoneState(zone, 2002, day, 12);
            // The std::set drops a text that two zones or both seasons share, and it sorts the
            // list.
            texts.insert(which == 0 ? state.label : which == 1 ? state.hoursForGmt : state.daylightSavingState);
        }
    }
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theFontsAreArialOrItsMetricTwin();
    void everyTextFits_data();
    void everyTextFits();
    void theWindowHoldsItsControls_data();
    void theWindowHoldsItsControls();
    void cleanupTestCase();

private:
    QWidget* window(const QString& name) const;

    // Built first in initTestCase and reset last, after every window made from its platform.
    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<TimeZoneWindow> m_timeZone;
    std::unique_ptr<LongitudeWindow> m_longitude;
    // A QPointer, so it reads null if the log window has already been destroyed.
    QPointer<EventLogWindow> m_log;
    // Kept as a member so it lives as long as the fixture.
    EventLogState m_logState;
};

void TextFitTest::initTestCase()
{
    m_env = std::make_unique<test::TestPlatform>();
    // The EventLog file is written before any window is made.
    m_env->writeFile(QStringLiteral("EventLog"), quotedItem(eventRecord(EventTexts{})));
    m_main = std::make_unique<MainWindow>(m_env->platform());
    m_main->show();
    m_timeZone = std::make_unique<TimeZoneWindow>(m_env->platform());
    m_timeZone->show();
    m_longitude = std::make_unique<LongitudeWindow>(m_env->platform());
    m_longitude->show();
    // The open can give null, which fails the whole test case here.
    m_log = EventLogWindow::open(*m_main, m_env->platform(), m_logState, nullptr);
    QVERIFY(m_log);
    // Waiting for the main window to be exposed lets its geometry settle before anything is
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TextFitTest::cleanupTestCase()
{
    // Deleting through the QPointer does nothing if the window is already gone. The main window
    // and the platform go last.
    delete m_log;
    m_longitude.reset();
    m_timeZone.reset();
    m_main.reset();
    m_env.reset();
}

QWidget* TextFitTest::window(const QString& name) const
{
    // Any name other than the three given here maps to the event log window, which is how "Form12"
    // reaches it.
    if (name == QLatin1String("Form1"))
        return m_main.get();
    if (name == QLatin1String("Form10"))
        return m_timeZone.get();
    if (name == QLatin1String("Form11"))
        return m_longitude.get();
    return m_log.data();
}

void TextFitTest::theFontsAreArialOrItsMetricTwin()
{
    // The sizes are measured in Arial; Liberation Sans (fonts-liberation) has the same widths.
    const QString family = QFontInfo(arialFont(8.25)).family();
    QVERIFY2(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans"),
             qPrintable(QStringLiteral("Arial resolves to \"%1\"; install fonts-liberation").arg(family)));
    // The bold 12-point font must resolve to the same family, and bold, as the 8.25-point one.
    QCOMPARE(QFontInfo(arialFont(12, true)).family(), family);
    QCOMPARE(QFontInfo(arialFont(12, true)).bold(), true);
    // Pixel widths depend on the logical DPI, so the screen must report 96.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
}

void TextFitTest::everyTextFits_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");  // empty for a frame: its caption

    // Each row is named "form control", for example "Form1 Label2".
    const auto row = [](const char* form, const char* control, const QStringList& texts) {
        QTest::addRow("%s %s", form, control) << QString::fromLatin1(form) << QString::fromLatin1(control) << texts;
    };

    // The main window: frames, display labels, panels, the capture button.
    for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7"})
        row("Form1", frame, {});
    row("Form1", "Label2", {"2002/10/25"});
    row("Form1", "Label3", {"21:30:15"});
    row("Form1", "Label1", {"21.5042 hours"});
    row("Form1", "Label15", {"2002/10/26 UTC"});
    row("Form1", "Label4", {"01:30:15  UTC"});
    row("Form1", "Label6", {"01.5042 hours"});
    row("Form1", "Label11", {"JD 2452573.56267361"});
    row("Form1", "Label13", {"03h 47m 17s  GST"});
    row("Form1", "Label12", {"22h 37m 17s  LST"});
    // Both hemisphere texts are measured, since either can be shown.
    row("Form1", "Label14", {"W 077.50", "E 180.00"});
    row("Form1", "Label5", zoneTexts(0));
    // The first panel shows either a zone's GMT hours or an event-logging message, so both sets
    // share one row.
    row("Form1", "StatusBar1Panel1", zoneTexts(1) + QStringList{"Event Time Logged", "Event Not Logged"});
    row("Form1", "StatusBar1Panel2", zoneTexts(2));
    row("Form1", "StatusBar1Panel3", {"(Local) Alarm: OFF", "(Local) Alarm: ON", "(UTC) Alarm: OFF",
                                      "(LST) Alarm: OFF", "23:59:59", "23:59:59  UTC", "23h 59m 59s  LST"});
    row("Form1", "StatusBar1Panel4", {"Stop Watch", "Kelvora SW: 00:00:00", "Printing"});
    row("Form1", "StatusBar1Panel5", {"DOY: 366"});
    row("Form1", "Command2", {"Capture Event Time to File"});

    // The time zone window.
    QStringList messages{TimeZoneWindow::notSavedMessage()};
    QStringList list;
    for (int i = 0; i < clock::kZoneCount; ++i) {
        // Every zone contributes an opening and a chosen message to the one label.
        messages << TimeZoneWindow::openingMessage(i) << TimeZoneWindow::chosenMessage(i);
        list << TimeZoneWindow::listText(i);
    }
    row("Form10", "Frame1", {});
    row("Form10", "Label1", messages);
    row("Form10", "Combo1", list);

    // The longitude window.
    row("Form11", "Frame1", {});
    row("Form11", "Combo1", {"W", "E"});
    row("Form11", "Combo2", {"W", "E"});
    row("Form11", "Text1", {"180"});
    row("Form11", "Text2", {"59"});
    row("Form11", "Text3", {"59"});
    row("Form11", "Text4", {"180"});
    row("Form11", "Text5", {"99"});
    row("Form11", "Label1", {"Deg"});
    row("Form11", "Label2", {"Min"});
    row("Form11", "Label3", {"Sec"});
    row("Form11", "Label4", {"Decimal format"});
    row("Form11", "Label6", {"."});
    row("Form11", "Label5", {"NOT SAVED", "deg ERROR", "min ERROR", "sec ERROR", "W180.00", "E180.00"});
    row("Form11", "Command1", {"Enter"});
    row("Form11", "Command4", {"Enter"});
    row("Form11", "Command2", {"Clear"});
    row("Form11", "Command3", {"Close"});

    // The event log window; the note label wraps.
    row("Form12", "Command1", {"Close Log"});
    row("Form12", "Command3", {"Save Log As"});
    row("Form12", "Command2", {"Print Log"});
    row("Form12", "Command4", {"Clear Log"});
    row("Form12", "Label1", {"2002/10/05  10:07 PM\nEventLog Not Saved!", "2002/10/05  10:07 PM\nEventLog Cleared",
                             "2002/10/5   10:07 PM\nSave function Cancelled!"});
}

void TextFitTest::everyTextFits()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QStringList, texts);

    QWidget* top = window(form);
    QVERIFY(top);
    // The control may be the window itself when its object name matches.
    QWidget* widget = top->objectName() == control ? top : top->findChild<QWidget*>(control);
    QVERIFY2(widget, qPrintable(control));

    // A group box is measured by its own title, and only its width is checked. The row's text list
    // stays empty.
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        const Fit fit = frameFit(frame);
        QVERIFY2(fit.needWidth <= fit.roomWidth,
                 qPrintable(QStringLiteral("caption \"%1\" needs %2 px, has %3").arg(frame->title()).arg(fit.needWidth).arg(fit.roomWidth)));
        return;
    }

    // Every other control needs at least one text to measure.
    QVERIFY(!texts.isEmpty());
    for (const QString& original : texts) {
        // Digits are widened in the widget's own font before any measure.
        const QString text = widestDigits(original, QFontMetrics(widget->font()));
        Fit fit;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString before = label->text();
            fit = labelFit(label, text);
            // labelFit changed the label's text, so the shown text is put back.
            label->setText(before);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            fit = buttonFit(button, text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            fit = comboFit(combo, text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            fit = lineEditFit(edit, text);
        } else {
            // A control of any other class fails the row rather than passing unmeasured.
            QFAIL(qPrintable(QStringLiteral("no measure for %1").arg(QString::fromLatin1(widget->metaObject()->className()))));
        }
        QVERIFY2(fit.needWidth <= fit.roomWidth,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(fit.needWidth).arg(fit.roomWidth)));
        QVERIFY2(fit.needHeight <= fit.roomHeight,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px high, has %3").arg(text).arg(fit.needHeight).arg(fit.roomHeight)));
    }
}

void TextFitTest::theWindowHoldsItsControls_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("Form1") << "Form1";
    QTest::newRow("Form10") << "Form10";
    QTest::newRow("Form11") << "Form11";
    QTest::newRow("Form12") << "Form12";
}

void TextFitTest::theWindowHoldsItsControls()
{
    // A control grown to hold its text still lies inside its parent, and every status panel
    // is in view.
    QFETCH(QString, form);
    QWidget* top = window(form);
    QVERIFY(top);
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        // Top-level windows, controls hidden inside this window, unnamed widgets, the status
        // panels and Qt's internal "qt_" children are not checked.
        if (widget->isWindow() || !widget->isVisibleTo(top) || widget->objectName().isEmpty()
            || widget->objectName().startsWith(QLatin1String("StatusBar1Panel"))
            || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The whole geometry must lie within the parent's rect, so a control grown for its text
        // cannot overflow.
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(widget->objectName()));
    }
    if (form == QLatin1String("Form1")) {
        // Side by side, each at its own width, none over another.
        for (int panel = 1; panel < kPanelCount; ++panel) {
            const QLabel* left = m_main->panel(static_cast<Panel>(panel));
            const QLabel* right = m_main->panel(static_cast<Panel>(panel + 1));
            // A panel must sit at exactly its minimum width, neither stretched nor squeezed.
            QCOMPARE(left->width(), left->minimumWidth());
            // The left panel's right edge, in main window coordinates, must lie strictly left of
            // where the next panel starts.
            QVERIFY2(left->mapTo(m_main.get(), QPoint(left->width(), 0)).x() < right->mapTo(m_main.get(), QPoint(0, 0)).x(),
                     qPrintable(left->objectName() + QStringLiteral(" overlaps ") + right->objectName()));
        }
        for (const Panel panel : {Panel::GmtOffset, Panel::DaylightSaving, Panel::Alarm,
                                  Panel::StopWatch, Panel::DayOfYear}) {
            QLabel* label = m_main->panel(panel);
            // The panel's rect is mapped into main window coordinates so that it can be compared
            // with the window's own rect.
            const QRect inWindow(label->mapTo(m_main.get(), QPoint(0, 0)), label->size());
            QVERIFY2(m_main->rect().contains(inWindow), qPrintable(label->objectName()));
        }
    }
}

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
