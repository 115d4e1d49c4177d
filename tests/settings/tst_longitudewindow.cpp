// The longitude window driven as a user would: clicks that empty the boxes, typed digits
// and hemisphere letters, the two Enter buttons, Clear and Close; then the box texts,
// Label5, the beeps and the exact bytes of "Userlongitude".

#include "ui/Layout.h"
#include "app/MainWindow.h"
#include "platform/Files.h"
#include "settings/LongitudeWindow.h"
#include "FaultyFileSystem.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;

namespace {

// The one file name every test reads, writes and checks through the test platform; the NOT SAVED
// tooltip in unwritableDirectory quotes it too.
const QString kLongitude = QStringLiteral("Userlongitude");
// What the file holds before each entry, so that a refused one shows as unchanged bytes.
const QByteArray kBefore = QByteArrayLiteral("E001.00\r\n");

// Text1 to Text5 in that order. boxTexts() returns the five texts in this order, each data row's
// "boxes" list follows it, and clickEmptiesEachBox indexes the expected list by position in it.
const QStringList kBoxes = {
    nameOf(LongitudeControl::Degrees), nameOf(LongitudeControl::Minutes), nameOf(LongitudeControl::Seconds),
    nameOf(LongitudeControl::WholeDegrees), nameOf(LongitudeControl::Hundredths),
};

// The window with handy access to its controls by name.
class Form {
public:
    // The window is built on the test's platform, so it reads "Userlongitude" at construction. A
    // file written before the Form shapes the opening boxes; a file written afterwards does not.
    explicit Form(TestPlatform& test)
        : window(test.platform())
    {
        // Shown so that mouse clicks and key events go to visible widgets; keyFilters also
        // activates the window so that the keyboard focus can land in it.
        window.show();
    }

    // Each lookup searches the window's children by object name and gives null when no child of
    // that type has the name; callers use the result directly.
    QLineEdit* box(const QString& name) const { return window.findChild<QLineEdit*>(name); }
    QComboBox* combo(const QString& name) const { return window.findChild<QComboBox*>(name); }
    QLabel* label(const QString& name) const { return window.findChild<QLabel*>(name); }
    QPushButton* button(const QString& name) const { return window.findChild<QPushButton*>(name); }

    // Collects the current texts, so a whole row of boxes can be compared with one list, opening
    // blanks (" ") and emptied boxes ("") included.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const QString& name : kBoxes)
            texts << box(name)->text();
        return texts;
    }

    // A null text leaves the box as it is; any other text is typed into the emptied box.
    void enter(const QString& name, const QString& text) const
    {
        // Null and empty differ here: a null QString (the rows' "none") returns at once and the
        // box keeps its opening " ", while "" still clicks, so the box is emptied and nothing is
        // typed. Compare the rows "empty degrees" and "blank degrees end silently".
        if (text.isNull())
            return;
        // The click is what empties the box, as clickEmptiesEachBox shows, so the typed text never
        // lands beside an old value.
        QTest::mouseClick(box(name), Qt::LeftButton);
        // Sends each character as its own key event, so the window's key filtering sees exactly
        // what a typing user would.
        QTest::keyClicks(box(name), text);
    }

    // Types a hemisphere letter into a hemisphere box.
    void hemisphere(const QString& name, const QString& letter) const
    {
        // Letters go through the combo's key handling; keyFilters shows that only a capital E or W
        // is taken and that it replaces the current text.
        QTest::keyClicks(combo(name), letter);
    }

    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Held by value, so the window is destroyed with the Form; decimalPointIgnoresTheLocale relies
    // on this to close one window before it opens the next.
    LongitudeWindow window;
};

// Presses keys written as characters, or in braces as named keys: {Backspace}, {Delete},
// {Enter}, {Escape}, {Tab}, {Left}, {Home}, {Shift}, {Ctrl+V}, {Ctrl+X}, {Shift+Insert}.
void pressKeys(QWidget* widget, const QString& script)
{
    // Built once. Every name a data row uses in braces must appear here, and each maps to a key
    // and its modifiers.
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named = {
        {QStringLiteral("Backspace"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("Delete"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Escape"), {Qt::Key_Escape, Qt::NoModifier}},
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},
        {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
        {QStringLiteral("Shift"), {Qt::Key_Shift, Qt::NoModifier}},
        {QStringLiteral("Ctrl+V"), {Qt::Key_V, Qt::ControlModifier}},
        {QStringLiteral("Ctrl+X"), {Qt::Key_X, Qt::ControlModifier}},
        {QStringLiteral("Shift+Insert"), {Qt::Key_Insert, Qt::ShiftModifier}},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        // An opening brace starts a named key; every other character is sent as itself.
        if (script[i] == QLatin1Char('{')) {
            // The scripts in the data always close their braces, so end is the index of the
            // matching '}'.
            const qsizetype end = script.indexOf(QLatin1Char('}'), i);
            // The text between the braces is the key's name: "{Left}" gives "Left". An unknown
            // name gets a default pair whose key is 0.
            const auto key = named.value(script.mid(i + 1, end - i - 1));
            // Inside this helper a failed QVERIFY2 records the failure and returns from pressKeys
            // only, and the calling test then goes on to its own compares.
            QVERIFY2(key.first != 0, qPrintable(script));
            QTest::keyClick(widget, key.first, key.second);
            // Jump to the closing brace; the loop's ++i then steps past it.
            i = end;
        } else {
            // A plain character is sent by its Latin-1 code, so 'E' and 'e' arrive as different
            // keys, as the hemisphere rows need.
            QTest::keyClick(widget, script[i].toLatin1());
        }
    }
}

// Windows closed with deferred deletion are only scheduled for deletion. Delivering the posted
// DeferredDelete events destroys them now, so a QPointer to one reads null afterwards.
void destroyClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class LongitudeWindowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and each data row, and cleanup after it, so
    // every row starts with fresh files, a fresh clock and a beep count of 0.
    void init();
    void cleanup();

    void windowAndCaptions();
    void controlPlaces_data();
    void controlPlaces();

    void openingShowsTheStoredText_data();
    void openingShowsTheStoredText();

    void degreesMinutesSecondsEnter_data();
    void degreesMinutesSecondsEnter();
    void decimalEnter_data();
    void decimalEnter();
    void everyHundredthKeepsItsDigits();
    void decimalPointIgnoresTheLocale();

    void keyFilters_data();
    void keyFilters();
    void clickEmptiesEachBox();
    void clearEmptiesTheBoxesOnly();

    void unwritableDirectory();

    void menuOpensTheWindowAndTheClockFollows();
    void menuBringsAnOpenWindowForward();
    void closeUnloadsAndReopeningReadsAfresh();

private:
    // Owned here: created in init and deleted in cleanup.
    TestPlatform* m_test = nullptr;
};

void LongitudeWindowTest::init()
{
    m_test = new TestPlatform;
}

void LongitudeWindowTest::cleanup()
{
    delete m_test;
    // Nulled after deletion, so a stale use between tests shows up as a null pointer rather than a
    // freed one.
    m_test = nullptr;
}

// No "Userlongitude" file exists here, so the window shows its empty state: W in both hemisphere
// boxes, a single space in each box and in Label5.
void LongitudeWindowTest::windowAndCaptions()
{
    Form form(*m_test);
    LongitudeWindow& window = form.window;
    QCOMPARE(window.objectName(), QStringLiteral("Form11"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Observer's Longitude"));
    QCOMPARE(window.size(), twipsRect(0, 0, 3300, 2580).size());
    // Equal minimum and maximum sizes keep the window at its fixed size.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(window.findChild<QGroupBox*>(nameOf(LongitudeControl::Frame))->title(), QStringLiteral("User's Longitude"));
    // Both hemisphere rows are editable combos that open on W and list W before E.
    for (const QString& name : {nameOf(LongitudeControl::DmsHemisphere), nameOf(LongitudeControl::DecimalHemisphere)}) {
        QComboBox* combo = form.combo(name);
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->currentText(), QStringLiteral("W"));
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("W"));
        QCOMPARE(combo->itemText(1), QStringLiteral("E"));
    }
    // The opening blank is one space, not an empty text; other tests count on telling " " apart
    // from "".
    for (const QString& name : kBoxes) {
        QCOMPARE(form.box(name)->text(), QStringLiteral(" "));
        QCOMPARE(form.box(name)->alignment(), Qt::AlignCenter);
    }
    QCOMPARE(form.label(nameOf(LongitudeControl::DegreesCaption))->text(), QStringLiteral("Deg"));
    QCOMPARE(form.label(nameOf(LongitudeControl::MinutesCaption))->text(), QStringLiteral("Min"));
    QCOMPARE(form.label(nameOf(LongitudeControl::SecondsCaption))->text(), QStringLiteral("Sec"));
    QCOMPARE(form.label(nameOf(LongitudeControl::DecimalCaption))->text(), QStringLiteral("Decimal format"));
    QCOMPARE(form.label(nameOf(LongitudeControl::DecimalPoint))->text(), QStringLiteral("."));
    QVERIFY(form.label(nameOf(LongitudeControl::DecimalPoint))->font().bold());
    QCOMPARE(form.label(nameOf(LongitudeControl::StoredText))->text(), QStringLiteral(" "));
    QVERIFY(form.label(nameOf(LongitudeControl::StoredText))->font().bold());
    QCOMPARE(form.label(nameOf(LongitudeControl::StoredText))->alignment(), Qt::AlignCenter);
    QCOMPARE(form.button(nameOf(LongitudeControl::DmsEnter))->text(), QStringLiteral("Enter"));
    QCOMPARE(form.button(nameOf(LongitudeControl::DecimalEnter))->text(), QStringLiteral("Enter"));
    QCOMPARE(form.button(nameOf(LongitudeControl::Clear))->text(), QStringLiteral("Clear"));
    QCOMPARE(form.button(nameOf(LongitudeControl::Close))->text(), QStringLiteral("Close"));
}

// Places are in twips, relative to the parent named in the second column. DmsEnter and Clear sit
// on the window itself, while DecimalEnter sits inside the frame. An empty tooltip column means
// the control must have no tooltip.
void LongitudeWindowTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("toolTip");

    const QString frame = nameOf(LongitudeControl::Frame);
    const QString window = nameOf(LongitudeControl::Window);
    QTest::newRow("Frame1") << nameOf(LongitudeControl::Frame) << window << twipsRect(60, 120, 3180, 1935) << "";
    QTest::newRow("Combo1") << nameOf(LongitudeControl::DmsHemisphere) << frame << twipsRect(120, 360, 615, 330) << "Select E or W longitude";
    QTest::newRow("Text1") << nameOf(LongitudeControl::Degrees) << frame << twipsRect(840, 360, 375, 285) << "Enter longitude degrees";
    QTest::newRow("Text2") << nameOf(LongitudeControl::Minutes) << frame << twipsRect(1440, 360, 375, 285) << "Enter longitude minutes";
    QTest::newRow("Text3") << nameOf(LongitudeControl::Seconds) << frame << twipsRect(2040, 360, 375, 285) << "Enter longitude seconds";
    QTest::newRow("Label1") << nameOf(LongitudeControl::DegreesCaption) << frame << twipsRect(840, 720, 375, 255) << "";
    QTest::newRow("Label2") << nameOf(LongitudeControl::MinutesCaption) << frame << twipsRect(1440, 720, 375, 255) << "";
    QTest::newRow("Label3") << nameOf(LongitudeControl::SecondsCaption) << frame << twipsRect(1920, 720, 615, 255) << "";
    QTest::newRow("Command1") << nameOf(LongitudeControl::DmsEnter) << window << twipsRect(2535, 480, 615, 375)
        << "Use to enter longitude in degrees, minutes and seconds format";
    // The expected tooltip ends in a space; the compare is exact.
    QTest::newRow("Combo2") << nameOf(LongitudeControl::DecimalHemisphere) << frame << twipsRect(120, 1200, 615, 330) << "Select E or W ";
    QTest::newRow("Text4") << nameOf(LongitudeControl::WholeDegrees) << frame << twipsRect(840, 1200, 375, 285) << "Longitude degrees";
    QTest::newRow("Label6") << nameOf(LongitudeControl::DecimalPoint) << frame << twipsRect(1200, 1320, 255, 255) << "";
    QTest::newRow("Text5") << nameOf(LongitudeControl::Hundredths) << frame << twipsRect(1440, 1200, 375, 285) << "";
    QTest::newRow("Command4") << nameOf(LongitudeControl::DecimalEnter) << frame << twipsRect(1920, 1200, 615, 375)
        << "Use to enter longitude in decimal format";
    QTest::newRow("Label4") << nameOf(LongitudeControl::DecimalCaption) << frame << twipsRect(720, 1560, 1110, 255) << "";
    QTest::newRow("Command2") << nameOf(LongitudeControl::Clear) << window << twipsRect(80, 2160, 735, 375) << "Clear all fields";
    QTest::newRow("Label5") << nameOf(LongitudeControl::StoredText) << window << twipsRect(1043, 2160, 1215, 320) << "";
    QTest::newRow("Command3") << nameOf(LongitudeControl::Close) << window << twipsRect(2490, 2160, 735, 375)
        << "Exit Observer's Longitude";
}

void LongitudeWindowTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, toolTip);

    Form form(*m_test);
    auto* control = form.window.findChild<QWidget*>(name);
    QVERIFY(control);
    // Checks the direct parent by object name, which also fixes what the geometry on the next line
    // is relative to.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->toolTip(), toolTip);
}

// The stored form is a hemisphere letter, three degree digits, '.', then two digits of hundredths.
// Only those seven characters count, with or without a line end. Anything that does not parse
// leaves W and five blanks.
void LongitudeWindowTest::openingShowsTheStoredText_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("hemisphere");
    QTest::addColumn<QStringList>("boxes");  // Text1 to Text5

    // Five single spaces: the boxes exactly as a window with no usable file opens them.
    const QStringList blank = {" ", " ", " ", " ", " "};
    // Worked: .50 degrees is 0.50 × 60 = 30 minutes and 0 seconds, while Text4 and Text5 copy the
    // stored "075" and "50".
    QTest::newRow("W075.50") << true << QByteArray("W075.50\r\n") << "W" << QStringList{"75", "30", "0", "075", "50"};
    QTest::newRow("E005.25") << true << QByteArray("E005.25\r\n") << "E" << QStringList{"5", "15", "0", "005", "25"};
    // Each hundredth is 36 seconds: .02 gives 72 seconds, shown as 1 minute 12 seconds.
    QTest::newRow("whole multiple of 12 s") << true << QByteArray("W075.02\r\n") << "W" << QStringList{"75", "1", "12", "075", "02"};
    // .99 gives 59.4 minutes, so 59 minutes, and 0.4 × 60 = 24 seconds.
    QTest::newRow("E180.99") << true << QByteArray("E180.99\r\n") << "E" << QStringList{"180", "59", "24", "180", "99"};
    QTest::newRow("W000.07") << true << QByteArray("W000.07\r\n") << "W" << QStringList{"0", "4", "12", "000", "07"};
    // On opening, 181 degrees is shown as stored, though the degrees-minutes-seconds Enter refuses
    // it (the "181 degrees" row below).
    QTest::newRow("W181.00") << true << QByteArray("W181.00\r\n") << "W" << QStringList{"181", "0", "0", "181", "00"};
    QTest::newRow("no line end") << true << QByteArray("E012.40") << "E" << QStringList{"12", "24", "0", "012", "40"};
    QTest::newRow("more after seven") << true << QByteArray("E012.40xyz\r\n") << "E" << QStringList{"12", "24", "0", "012", "40"};
    QTest::newRow("missing file") << false << QByteArray() << "W" << blank;
    QTest::newRow("empty file") << true << QByteArray() << "W" << blank;
    QTest::newRow("short") << true << QByteArray("E075\r\n") << "W" << blank;
    QTest::newRow("other letter") << true << QByteArray("X075.50\r\n") << "W" << blank;
    QTest::newRow("lower case") << true << QByteArray("e075.50\r\n") << "W" << blank;
    QTest::newRow("decimal comma") << true << QByteArray("W075,50\r\n") << "W" << blank;
    QTest::newRow("letter in degrees") << true << QByteArray("W07a.50\r\n") << "W" << blank;
    // The length is given explicitly so that the leading zero byte does not end the array.
    QTest::newRow("binary") << true << QByteArray("\0\xff\x01\x02\x03\x04\x05\x06\r\n", 10) << "W" << blank;
    // A mebibyte of one digit: the first character is no hemisphere letter, so the file is refused
    // however long it is.
    QTest::newRow("huge") << true << QByteArray(1 << 20, '7') << "W" << blank;
}

void LongitudeWindowTest::openingShowsTheStoredText()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, stored);
    QFETCH(QString, hemisphere);
    QFETCH(QStringList, boxes);
    // Written before the Form is built, so the window's construction reads these bytes.
    if (present)
        m_test->writeFile(kLongitude, stored);

    Form form(*m_test);
    QCOMPARE(form.combo(nameOf(LongitudeControl::DmsHemisphere))->currentText(), hemisphere);
    QCOMPARE(form.combo(nameOf(LongitudeControl::DecimalHemisphere))->currentText(), hemisphere);
    QCOMPARE(form.boxTexts(), boxes);
    QCOMPARE(form.label(nameOf(LongitudeControl::StoredText))->text(), QStringLiteral(" "));
    // Opening reads only: the bytes stay as written, a missing file is not created, and no beep
    // sounds.
    QCOMPARE(m_test->readFile(kLongitude), stored);
    QCOMPARE(m_test->exists(kLongitude), present);
    QCOMPARE(m_test->beeper.count, 0);
}

void LongitudeWindowTest::degreesMinutesSecondsEnter_data()
{
    QTest::addColumn<QString>("hemisphere");
    // The null marker is the Form::enter convention: the box is not clicked and keeps its opening
    // " ".
    QTest::addColumn<QString>("degrees");  // null: the box as opened (" ")
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("boxes");  // Text1 to Text5 afterwards
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<int>("beeps");

    const QString none;
    // 180 + 59/60 + 59/3600 = 180.9997. The stored text rounds it to 181.00, while the decimal
    // boxes show the truncated 180 and 99.
    QTest::newRow("largest accepted") << "W" << "180" << "59" << "59"
        << QByteArray("W181.00\r\n") << QStringList{"180", "59", "59", "180", "99"} << "W181.00" << 0;
    QTest::newRow("five degrees fifteen east") << "E" << "5" << "15" << "0"
        << QByteArray("E005.25\r\n") << QStringList{"5", "15", "0", "005", "25"} << "E005.25" << 0;
    QTest::newRow("seventy-five thirty") << "W" << "75" << "30" << "00"
        << QByteArray("W075.50\r\n") << QStringList{"75", "30", "00", "075", "50"} << "W075.50" << 0;
    // 4 minutes 12 seconds is exactly .07 of a degree, yet Text5 shows 6. The box figure and the
    // stored "07" are worked out separately, and the box's figure comes out below 7.
    QTest::newRow("whole part below the rounding") << "W" << "" << "4" << "12"
        << QByteArray("W000.07\r\n") << QStringList{"", "4", "12", "000", "6"} << "W000.07" << 0;
    // Text5 shows the hundredths without a leading zero, while the stored text always has two
    // digits.
    QTest::newRow("five hundredths show as 5") << "E" << "1" << "3" << "0"
        << QByteArray("E001.05\r\n") << QStringList{"1", "3", "0", "001", "5"} << "E001.05" << 0;
    QTest::newRow("empty degrees") << "W" << "" << "30" << "0"
        << QByteArray("W000.50\r\n") << QStringList{"", "30", "0", "000", "50"} << "W000.50" << 0;
    // Boxes still holding their opening spaces count as 0, which gives E000.00.
    QTest::newRow("boxes as opened") << "E" << none << none << none
        << QByteArray("E000.00\r\n") << QStringList{" ", " ", " ", "000", "0"} << "E000.00" << 0;
    QTest::newRow("empty minutes and seconds count as 0") << "W" << "75" << "" << ""
        << QByteArray("W075.00\r\n") << QStringList{"75", "", "", "075", "0"} << "W075.00" << 0;

    // Refused entries leave kBefore in the file. The first bad box is emptied, the others keep
    // their text, the decimal boxes stay " ", Label5 names the box and one beep sounds.
    QTest::newRow("181 degrees") << "E" << "181" << "0" << "0"
        << kBefore << QStringList{"", "0", "0", " ", " "} << "deg ERROR" << 1;
    QTest::newRow("999 degrees") << "E" << "999" << "59" << "59"
        << kBefore << QStringList{"", "59", "59", " ", " "} << "deg ERROR" << 1;
    QTest::newRow("60 minutes") << "E" << "10" << "60" << "0"
        << kBefore << QStringList{"10", "", "0", " ", " "} << "min ERROR" << 1;
    QTest::newRow("60 seconds") << "E" << "10" << "0" << "60"
        << kBefore << QStringList{"10", "0", "", " ", " "} << "sec ERROR" << 1;
    // Only the first failing box, in the order degrees, minutes, seconds, is emptied and reported.
    QTest::newRow("degrees checked first") << "E" << "200" << "99" << "99"
        << kBefore << QStringList{"", "99", "99", " ", " "} << "deg ERROR" << 1;
    QTest::newRow("minutes before seconds") << "E" << "10" << "99" << "99"
        << kBefore << QStringList{"10", "", "99", " ", " "} << "min ERROR" << 1;
}

void LongitudeWindowTest::degreesMinutesSecondsEnter()
{
    QFETCH(QString, hemisphere);
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, boxes);
    QFETCH(QString, storedText);
    QFETCH(int, beeps);

    Form form(*m_test);
    // Written after the Form is built, so the opening boxes stay blank. The bytes here then show
    // whether a refused entry wrote anything.
    m_test->writeFile(kLongitude, kBefore);
    form.hemisphere(nameOf(LongitudeControl::DmsHemisphere), hemisphere);
    form.enter(nameOf(LongitudeControl::Degrees), degrees);
    form.enter(nameOf(LongitudeControl::Minutes), minutes);
    form.enter(nameOf(LongitudeControl::Seconds), seconds);
    // Valid digits make no beep, so any beep counted afterwards comes from the Enter click.
    QCOMPARE(m_test->beeper.count, 0);

    form.click(nameOf(LongitudeControl::DmsEnter));

    QCOMPARE(m_test->readFile(kLongitude), stored);
    QCOMPARE(form.boxTexts(), boxes);
    QCOMPARE(form.label(nameOf(LongitudeControl::StoredText))->text(), storedText);
    QCOMPARE(m_test->beeper.count, beeps);
    QCOMPARE(form.combo(nameOf(LongitudeControl::DmsHemisphere))->currentText(), hemisphere);
    // The decimal row takes an accepted entry's hemisphere and keeps its own otherwise.
    QCOMPARE(form.combo(nameOf(LongitudeControl::DecimalHemisphere))->currentText(), beeps ? QStringLiteral("W") : hemisphere);
}

void LongitudeWindowTest::decimalEnter_data()
{
    QTest::addColumn<QString>("hemisphere");
    QTest::addColumn<QString>("degrees");  // null: the box as opened (" ")
    QTest::addColumn<QString>("hundredths");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("boxes");  // Text1 to Text5 afterwards
    QTest::addColumn<QString>("dmsHemisphere");
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<int>("beeps");

    const QString none;
    QTest::newRow("one digit is hundredths") << "E" << "75" << "5"
        << QByteArray("E075.05\r\n") << QStringList{"75", "03", "00", "75", "5"} << "E" << "E075.05" << 0;
    QTest::newRow("57 hundredths") << "W" << "075" << "57"
        << QByteArray("W075.57\r\n") << QStringList{"075", "34", "12", "075", "57"} << "W" << "W075.57" << 0;
    // From a stored file .02 shows 1 minute 12 seconds (see openingShowsTheStoredText), but this
    // conversion gives 11 seconds.
    QTest::newRow("02 hundredths show 01 11") << "W" << "075" << "02"
        << QByteArray("W075.02\r\n") << QStringList{"075", "01", "11", "075", "02"} << "W" << "W075.02" << 0;
    // 99 hundredths are 59 min 24 s; the double of (m - M) × 60 falls just short of 24.
    QTest::newRow("180.99 west") << "W" << "180" << "99"
        << QByteArray("W180.99\r\n") << QStringList{"180", "59", "23", "180", "99"} << "W" << "W180.99" << 0;
    QTest::newRow("180.99 east") << "E" << "180" << "99"
        << QByteArray("E180.99\r\n") << QStringList{"180", "59", "23", "180", "99"} << "E" << "E180.99" << 0;
    QTest::newRow("zero") << "E" << "0" << "0"
        << QByteArray("E000.00\r\n") << QStringList{"0", "00", "00", "0", "0"} << "E" << "E000.00" << 0;

    // A refused decimal entry empties Text4, leaves the degrees-minutes-seconds row blank and its
    // hemisphere at W, and writes nothing.
    QTest::newRow("181 degrees") << "E" << "181" << "50"
        << kBefore << QStringList{" ", " ", " ", "", "50"} << "W" << "deg ERROR" << 1;
    // A missing degree part or missing hundredths end the entry without a beep and without a
    // write, and Label5 keeps its blank.
    QTest::newRow("empty degrees end silently") << "E" << "" << "50"
        << kBefore << QStringList{" ", " ", " ", "", "50"} << "W" << " " << 0;
    QTest::newRow("blank degrees end silently") << "E" << none << "50"
        << kBefore << QStringList{" ", " ", " ", " ", "50"} << "W" << " " << 0;
    // The degree text is still copied to Text1 when the hundredths are missing, though nothing is
    // converted or stored.
    QTest::newRow("empty hundredths keep the copy") << "E" << "75" << ""
        << kBefore << QStringList{"75", " ", " ", "75", ""} << "W" << " " << 0;
    QTest::newRow("blank hundredths keep the copy") << "E" << "075" << none
        << kBefore << QStringList{"075", " ", " ", "075", " "} << "W" << " " << 0;
}

void LongitudeWindowTest::decimalEnter()
{
    QFETCH(QString, hemisphere);
    QFETCH(QString, degrees);
    QFETCH(QString, hundredths);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, boxes);
    QFETCH(QString, dmsHemisphere);
    QFETCH(QString, storedText);
    QFETCH(int, beeps);

    Form form(*m_test);
    m_test->writeFile(kLongitude, kBefore);
    form.hemisphere(nameOf(LongitudeControl::DecimalHemisphere), hemisphere);
    form.enter(nameOf(LongitudeControl::WholeDegrees), degrees);
    form.enter(nameOf(LongitudeControl::Hundredths), hundredths);
    QCOMPARE(m_test->beeper.count, 0);

    form.click(nameOf(LongitudeControl::DecimalEnter));

    QCOMPARE(m_test->readFile(kLongitude), stored);
    QCOMPARE(form.boxTexts(), boxes);
    QCOMPARE(form.combo(nameOf(LongitudeControl::DmsHemisphere))->currentText(), dmsHemisphere);
    QCOMPARE(form.combo(nameOf(LongitudeControl::DecimalHemisphere))->currentText(), hemisphere);
    QCOMPARE(form.label(nameOf(LongitudeControl::StoredText))->text(), storedText);
    QCOMPARE(m_test->beeper.count, beeps);
}

// All 100 two-digit hundredths, and the ten single digits, must reach the file unchanged. This
// holds even for values like .02, whose minutes-and-seconds form loses a second.
void LongitudeWindowTest::everyHundredthKeepsItsDigits()
{
    Form form(*m_test);
    form.enter(nameOf(LongitudeControl::WholeDegrees), QStringLiteral("75"));
    for (int h = 0; h < 100; ++h) {
        // Zero-padded to two digits: 7 becomes "07".
        const QString digits = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        form.enter(nameOf(LongitudeControl::Hundredths), digits);
        form.click(nameOf(LongitudeControl::DecimalEnter));
        QCOMPARE(m_test->readFile(kLongitude), QByteArray("W075." + digits.toLatin1() + "\r\n"));
        // A single digit d means d hundredths, so "7" must store the same "07" as "07" does.
        if (h < 10) {
            // A single typed digit is a number of hundredths too.
            form.enter(nameOf(LongitudeControl::Hundredths), QString::number(h));
            form.click(nameOf(LongitudeControl::DecimalEnter));
            QCOMPARE(m_test->readFile(kLongitude), QByteArray("W075." + digits.toLatin1() + "\r\n"));
        }
    }
    // No file was written before the first Enter, so the hemisphere is the opening W, and no entry
    // beeps.
    QCOMPARE(m_test->beeper.count, 0);
}

void LongitudeWindowTest::decimalPointIgnoresTheLocale()
{
    // A default-constructed QLocale is the current default locale; it is kept here to be restored.
    const QLocale before;
    // The guard restores the locale even when a QCOMPARE below returns early, so later tests are
    // not run under German number formats.
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    // The German locale writes a comma as the decimal separator, so a write or read that went
    // through the locale would differ from "E005.25".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        Form form(*m_test);
        form.hemisphere(nameOf(LongitudeControl::DmsHemisphere), QStringLiteral("E"));
        form.enter(nameOf(LongitudeControl::Degrees), QStringLiteral("5"));
        form.enter(nameOf(LongitudeControl::Minutes), QStringLiteral("15"));
        form.enter(nameOf(LongitudeControl::Seconds), QStringLiteral("0"));
        form.click(nameOf(LongitudeControl::DmsEnter));
        QCOMPARE(m_test->readFile(kLongitude), QByteArray("E005.25\r\n"));
    }
    {
        // Built after the first window was destroyed at the end of its scope, so it reads the file
        // afresh: .25 × 60 = 15 minutes.
        Form reopened(*m_test);
        QCOMPARE(reopened.boxTexts(), (QStringList{"5", "15", "0", "005", "25"}));
    }
}

void LongitudeWindowTest::keyFilters_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");  // typed into the emptied box first; null: as opened
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");

    const QString none;
    QTest::newRow("digits") << nameOf(LongitudeControl::Degrees) << "" << "123" << "123" << 0;
    // Degree boxes keep at most three characters and the others two; extra digits are dropped
    // without a beep.
    QTest::newRow("degrees take three") << nameOf(LongitudeControl::Degrees) << "" << "1804" << "180" << 0;
    QTest::newRow("minutes take two") << nameOf(LongitudeControl::Minutes) << "" << "591" << "59" << 0;
    QTest::newRow("seconds take two") << nameOf(LongitudeControl::Seconds) << "" << "5" << "5" << 0;
    QTest::newRow("decimal degrees take three") << nameOf(LongitudeControl::WholeDegrees) << "" << "0755" << "075" << 0;
    QTest::newRow("hundredths take two") << nameOf(LongitudeControl::Hundredths) << "" << "507" << "50" << 0;
    // The box still holds its opening " ". Home puts the cursor before it, so the 5 is inserted in
    // front: "5 ".
    QTest::newRow("after the opening blank") << nameOf(LongitudeControl::Minutes) << none << "{Left}{Home}5" << "5 " << 0;
    // Every refused key beeps once and leaves the text as it was; "1x2y3" therefore keeps "123"
    // with two beeps.
    QTest::newRow("letter") << nameOf(LongitudeControl::Degrees) << "12" << "a" << "12" << 1;
    QTest::newRow("capital E") << nameOf(LongitudeControl::Minutes) << "1" << "E" << "1" << 1;
    QTest::newRow("small e") << nameOf(LongitudeControl::WholeDegrees) << "1" << "e" << "1" << 1;
    // Deleting is refused in the digit boxes too; only typing a digit or a click (which empties
    // the box) changes them.
    QTest::newRow("backspace") << nameOf(LongitudeControl::Degrees) << "12" << "{Backspace}" << "12" << 1;
    QTest::newRow("delete") << nameOf(LongitudeControl::Hundredths) << "12" << "{Home}{Delete}" << "12" << 1;
    QTest::newRow("full stop") << nameOf(LongitudeControl::WholeDegrees) << "75" << "." << "75" << 1;
    QTest::newRow("signs") << nameOf(LongitudeControl::Degrees) << "" << "-+" << "" << 2;
    QTest::newRow("blank") << nameOf(LongitudeControl::Seconds) << "1" << " " << "1" << 1;
    QTest::newRow("enter") << nameOf(LongitudeControl::Degrees) << "1" << "{Enter}" << "1" << 1;
    QTest::newRow("escape") << nameOf(LongitudeControl::Degrees) << "1" << "{Escape}" << "1" << 1;
    QTest::newRow("paste") << nameOf(LongitudeControl::Degrees) << "1" << "{Ctrl+V}" << "1" << 1;
    QTest::newRow("paste by insert") << nameOf(LongitudeControl::Degrees) << "1" << "{Shift+Insert}" << "1" << 1;
    QTest::newRow("cut") << nameOf(LongitudeControl::Degrees) << "1" << "{Ctrl+X}" << "1" << 1;
    QTest::newRow("letters between digits") << nameOf(LongitudeControl::Degrees) << "" << "1x2y3" << "123" << 2;
    // Cursor movement, a bare Shift and Tab are not refused, so they make no beep.
    QTest::newRow("navigation is quiet") << nameOf(LongitudeControl::Degrees) << "12" << "{Left}{Home}{Shift}" << "12" << 0;
    QTest::newRow("tab is quiet") << nameOf(LongitudeControl::Degrees) << "12" << "{Tab}" << "12" << 0;

    // The hemisphere combos take only a capital E or W, each replacing the current text: "EEE"
    // still gives "E".
    QTest::newRow("hemisphere E") << nameOf(LongitudeControl::DmsHemisphere) << none << "E" << "E" << 0;
    QTest::newRow("hemisphere back to W") << nameOf(LongitudeControl::DecimalHemisphere) << none << "EW" << "W" << 0;
    QTest::newRow("typed letter replaces") << nameOf(LongitudeControl::DmsHemisphere) << none << "EEE" << "E" << 0;
    QTest::newRow("small e") << nameOf(LongitudeControl::DmsHemisphere) << none << "e" << "W" << 1;
    QTest::newRow("small w") << nameOf(LongitudeControl::DecimalHemisphere) << none << "Ew" << "E" << 1;
    QTest::newRow("other letter") << nameOf(LongitudeControl::DmsHemisphere) << none << "N" << "W" << 1;
    QTest::newRow("digit") << nameOf(LongitudeControl::DecimalHemisphere) << none << "5" << "W" << 1;
    // The E is taken, then the Backspace is refused with one beep and the E stays.
    QTest::newRow("backspace") << nameOf(LongitudeControl::DmsHemisphere) << none << "E{Backspace}" << "E" << 1;
    QTest::newRow("delete") << nameOf(LongitudeControl::DmsHemisphere) << none << "{Home}{Delete}" << "W" << 1;
    QTest::newRow("paste") << nameOf(LongitudeControl::DecimalHemisphere) << none << "{Ctrl+V}" << "W" << 1;
    QTest::newRow("enter") << nameOf(LongitudeControl::DmsHemisphere) << none << "{Enter}" << "W" << 1;
    QTest::newRow("tab is quiet") << nameOf(LongitudeControl::DmsHemisphere) << none << "{Tab}" << "W" << 0;
}

void LongitudeWindowTest::keyFilters()
{
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, beeps);

    // The clipboard holds digits the box would accept, so any paste that got through would change
    // the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    Form form(*m_test);
    form.window.activateWindow();
    // Waiting for activation means the keys below reach the window's focus widget instead of being
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QWidget* widget = form.window.findChild<QWidget*>(control);
    QVERIFY(widget);
    // Only the digit boxes get the "before" text; for the combos the column is always null.
    if (qobject_cast<QLineEdit*>(widget))
        form.enter(control, before);
    QCOMPARE(m_test->beeper.count, 0);

    // The keys go where the user's keys go: to the widget with the keyboard focus.
    widget->setFocus();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // An editable combo can pass its focus on to its inner editor. The keys go to whatever holds
    // the focus, as long as it is the control, a direct child of it or its focus proxy.
    QVERIFY(focus == widget || focus->parentWidget() == widget || focus == widget->focusProxy());
    pressKeys(focus, keys);

    if (auto* box = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(box->text(), after);
    else
        QCOMPARE(qobject_cast<QComboBox*>(widget)->currentText(), after);
    QCOMPARE(m_test->beeper.count, beeps);
    // Typing alone never writes "Userlongitude"; only the Enter buttons do.
    QVERIFY(!m_test->exists(kLongitude));
}

void LongitudeWindowTest::clickEmptiesEachBox()
{
    m_test->writeFile(kLongitude, QByteArrayLiteral("W075.57\r\n"));
    Form form(*m_test);
    QCOMPARE(form.boxTexts(), (QStringList{"75", "34", "12", "075", "57"}));
    // Each click empties just the clicked box, so the expected list is cleared one place at a time
    // and the earlier boxes stay empty.
    QStringList expected = form.boxTexts();
    for (int i = 0; i < kBoxes.size(); ++i) {
        QTest::mouseClick(form.box(kBoxes[i]), Qt::LeftButton);
        expected[i].clear();
        QCOMPARE(form.boxTexts(), expected);
    }
    // A click on an empty box leaves it empty and typing goes on from there.
    QTest::mouseClick(form.box(nameOf(LongitudeControl::Degrees)), Qt::LeftButton);
    QTest::keyClicks(form.box(nameOf(LongitudeControl::Degrees)), QStringLiteral("42"));
    QCOMPARE(form.box(nameOf(LongitudeControl::Degrees))->text(), QStringLiteral("42"));
    QCOMPARE(m_test->beeper.count, 0);
    // Clicking and typing never touch the file.
    QCOMPARE(m_test->readFile(kLongitude), QByteArray("W075.57\r\n"));
}

void LongitudeWindowTest::clearEmptiesTheBoxesOnly()
{
    m_test->writeFile(kLongitude, QByteArrayLiteral("E075.57\r\n"));
    Form form(*m_test);
    // 200 degrees is refused, so Label5 shows "deg ERROR" before Clear is pressed.
    form.enter(nameOf(LongitudeControl::Degrees), QStringLiteral("200"));
    form.click(nameOf(LongitudeControl::DmsEnter));
    QCOMPARE(form.label(nameOf(LongitudeControl::StoredText))->text(), QStringLiteral("deg ERROR"));

    form.click(nameOf(LongitudeControl::Clear));
    // Clear empties the five boxes to "" (not the opening " "). It leaves both hemispheres, Label5
    // and the file as they were.
    QCOMPARE(form.boxTexts(), (QStringList{"", "", "", "", ""}));
    QCOMPARE(form.combo(nameOf(LongitudeControl::DmsHemisphere))->currentText(), QStringLiteral("E"));
    QCOMPARE(form.combo(nameOf(LongitudeControl::DecimalHemisphere))->currentText(), QStringLiteral("E"));
    QCOMPARE(form.label(nameOf(LongitudeControl::StoredText))->text(), QStringLiteral("deg ERROR"));
    QCOMPARE(m_test->readFile(kLongitude), QByteArray("E075.57\r\n"));
}

void LongitudeWindowTest::unwritableDirectory()
{
    m_test->writeFile(kLongitude, kBefore);
    Form form(*m_test);
    QLabel* storedText = form.label(nameOf(LongitudeControl::StoredText));
    {
        // The directory and its files read-only, for root as for any user.
        test::FaultyFileSystem readOnly;
        // While readOnly lives, writes fail with permission denied; at the end of the inner scope
        // the file system is writable again.
        readOnly.add(test::FaultyFileSystem::Kind::PermissionDenied);

        // Degrees, minutes and seconds: the user is told, with the beep.
        form.hemisphere(nameOf(LongitudeControl::DmsHemisphere), QStringLiteral("W"));
        form.enter(nameOf(LongitudeControl::Degrees), QStringLiteral("75"));
        form.enter(nameOf(LongitudeControl::Minutes), QStringLiteral("30"));
        form.enter(nameOf(LongitudeControl::Seconds), QStringLiteral("0"));
        form.click(nameOf(LongitudeControl::DmsEnter));
        // The tooltip gives the reason from the failed write, built from EACCES as reasonFor words
        // it.
        QCOMPARE(storedText->text(), QStringLiteral("NOT SAVED"));
        QCOMPARE(storedText->toolTip(), QStringLiteral("\"Userlongitude\" cannot be written (%1)").arg(reasonFor(EACCES)));
        QCOMPARE(m_test->beeper.count, 1);
        QCOMPARE(m_test->readFile(kLongitude), kBefore);
        // The boxes are converted even though nothing was saved: 75°30'0" fills Text4 and Text5
        // with 075 and 50.
        QCOMPARE(form.boxTexts(), (QStringList{"75", "30", "0", "075", "50"}));

        // Decimal: ends silently; Label5 shows no text that was never stored.
        storedText->setText(QStringLiteral(" "));
        form.enter(nameOf(LongitudeControl::WholeDegrees), QStringLiteral("12"));
        form.enter(nameOf(LongitudeControl::Hundredths), QStringLiteral("57"));
        form.click(nameOf(LongitudeControl::DecimalEnter));
        QCOMPARE(storedText->text(), QStringLiteral(" "));
        // The failed decimal write adds no beep; the count is still the one from the first entry.
        QCOMPARE(m_test->beeper.count, 1);
        QCOMPARE(m_test->readFile(kLongitude), kBefore);
        // The boxes still fill in: .57 gives 34 minutes 12 seconds in Text2 and Text3.
        QCOMPARE(form.boxTexts(), (QStringList{"12", "34", "12", "12", "57"}));
    }

    // Writable again: the same entry goes through.
    form.click(nameOf(LongitudeControl::DecimalEnter));
    QCOMPARE(storedText->text(), QStringLiteral("W012.57"));
    QCOMPARE(m_test->readFile(kLongitude), QByteArray("W012.57\r\n"));
}

void LongitudeWindowTest::menuOpensTheWindowAndTheClockFollows()
{
    // 25 October 2002, 21:30:15 Eastern daylight time, the example moment of the clock.
    m_test->clock.set(2002, 10, 25, 21, 30, 15);
    m_test->writeFile(QStringLiteral("Zone"), QByteArrayLiteral(" 2 \r\n"));
    m_test->writeFile(kLongitude, QByteArrayLiteral("E010.00\r\n"));
    MainWindow main(m_test->platform());
    main.show();
    main.tick();
    // The main window's longitude label shows the stored value only after a tick has read it.
    QCOMPARE(main.labelText(FaceLabel::Longitude), QStringLiteral("E 010.00"));

    QVERIFY(!main.findChild<LongitudeWindow*>());
    main.findChild<QAction*>(nameOf(MenuItem::Longitude))->trigger();
    // The window opened from the menu is a child of the main window, found by object name, yet it
    // shows as a window of its own.
    auto* window = main.findChild<LongitudeWindow*>(nameOf(LongitudeControl::Window));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // The decimal degree box shows the three stored digits of E010.00.
    QCOMPARE(window->findChild<QLineEdit*>(nameOf(LongitudeControl::WholeDegrees))->text(), QStringLiteral("010"));

    QTest::keyClicks(window->findChild<QComboBox*>(nameOf(LongitudeControl::DecimalHemisphere)), QStringLiteral("W"));
    auto* wholeDegreesBox = window->findChild<QLineEdit*>(nameOf(LongitudeControl::WholeDegrees));
    auto* hundredthsBox = window->findChild<QLineEdit*>(nameOf(LongitudeControl::Hundredths));
    QTest::mouseClick(wholeDegreesBox, Qt::LeftButton);
    QTest::keyClicks(wholeDegreesBox, QStringLiteral("77"));
    QTest::mouseClick(hundredthsBox, Qt::LeftButton);
    // The single digit 5 is 5 hundredths, so the entry is 77.05.
    QTest::keyClicks(hundredthsBox, QStringLiteral("5"));
    QTest::mouseClick(window->findChild<QPushButton*>(nameOf(LongitudeControl::DecimalEnter)), Qt::LeftButton);
    // The main label does not change at the Enter; it picks up the new file on its next tick.
    QCOMPARE(main.labelText(FaceLabel::Longitude), QStringLiteral("E 010.00"));

    main.tick();
    QCOMPARE(main.labelText(FaceLabel::Longitude), QStringLiteral("W 077.05"));
    QCOMPARE(m_test->readFile(kLongitude), QByteArray("W077.05\r\n"));
    // 77.5 degrees west at the example moment gives 22h 37m 17s; 77.05 is 1 min 48 s later.
    QCOMPARE(main.labelText(FaceLabel::LocalSidereal), QStringLiteral("22h 39m 05s  LST"));
}

void LongitudeWindowTest::menuBringsAnOpenWindowForward()
{
    m_test->writeFile(kLongitude, QByteArrayLiteral("W075.50\r\n"));
    MainWindow main(m_test->platform());
    main.show();
    QAction* item = main.findChild<QAction*>(nameOf(MenuItem::Longitude));
    item->trigger();
    // A QPointer, so the later checks would see it if this window were destroyed and replaced.
    QPointer<LongitudeWindow> first = main.findChild<LongitudeWindow*>(nameOf(LongitudeControl::Window));
    QVERIFY(first);
    auto* degreesBox = first->findChild<QLineEdit*>(nameOf(LongitudeControl::Degrees));
    QTest::mouseClick(degreesBox, Qt::LeftButton);
    QTest::keyClicks(degreesBox, QStringLiteral("12"));

    // The file changes while the window is open, so a reload on the second trigger would show E
    // and empty the typed "12".
    m_test->writeFile(kLongitude, QByteArrayLiteral("E001.00\r\n"));
    main.activateWindow();
    // Activation is asynchronous, so QTRY_COMPARE retries until the main window is active before
    // the menu item is triggered again.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    item->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
    // Triggering the item again brings the existing window forward and creates no second one.
    QCOMPARE(main.findChildren<LongitudeWindow*>().size(), 1);
    QCOMPARE(main.findChild<LongitudeWindow*>(nameOf(LongitudeControl::Window)), first.data());
    QVERIFY(first->isVisible());
    // Not loaded again: the typed text and the old hemisphere stand.
    QCOMPARE(degreesBox->text(), QStringLiteral("12"));
    QCOMPARE(first->findChild<QComboBox*>(nameOf(LongitudeControl::DmsHemisphere))->currentText(), QStringLiteral("W"));
}

void LongitudeWindowTest::closeUnloadsAndReopeningReadsAfresh()
{
    m_test->writeFile(kLongitude, QByteArrayLiteral("W075.50\r\n"));
    MainWindow main(m_test->platform());
    main.show();
    QAction* item = main.findChild<QAction*>(nameOf(MenuItem::Longitude));
    item->trigger();
    QPointer<LongitudeWindow> first = main.findChild<LongitudeWindow*>(nameOf(LongitudeControl::Window));
    QVERIFY(first);
    QTest::mouseClick(first->findChild<QPushButton*>(nameOf(LongitudeControl::Close)), Qt::LeftButton);
    // Right after Close the window is either already deleted or hidden and awaiting deferred
    // deletion.
    QVERIFY(first.isNull() || !first->isVisible());
    destroyClosedWindows();
    QVERIFY(first.isNull());
    // Closing writes nothing.
    QCOMPARE(m_test->readFile(kLongitude), QByteArray("W075.50\r\n"));

    m_test->writeFile(kLongitude, QByteArrayLiteral("E005.25\r\n"));
    // The menu builds a new window, which reads the changed file: E and 15 minutes from .25
    // degrees, with Label5 back to its blank.
    item->trigger();
    auto* second = main.findChild<LongitudeWindow*>(nameOf(LongitudeControl::Window));
    QVERIFY(second);
    QCOMPARE(second->findChild<QComboBox*>(nameOf(LongitudeControl::DmsHemisphere))->currentText(), QStringLiteral("E"));
    QCOMPARE(second->findChild<QLineEdit*>(nameOf(LongitudeControl::Minutes))->text(), QStringLiteral("15"));
    QCOMPARE(second->findChild<QLabel*>(nameOf(LongitudeControl::StoredText))->text(), QStringLiteral(" "));
}

// QTEST_MAIN creates the application object and runs each private slot in declaration order,
// wrapped in init and cleanup. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(LongitudeWindowTest)
#include "tst_longitudewindow.moc"
