// The typing-only box: its one key rule as a table of keys (for the digits and colon of an
// alarm setting, where Delete deletes, and for the digits of a longitude box, where it does
// not), then the box itself: a typing limit, a typed letter in place of the whole text, a box
// emptied by a click, and keys through the combo box around it.

#include "ui/TypingBox.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

using namespace kelvora;

// Tests TypingBox in two layers. The first is the pure function typingVerdict, which judges a
// KeyPress (key, modifiers, text, and whether Qt reports it as an editing shortcut) against a
// TypingRule; a data table drives it once for each rule. The second drives real TypingBox widgets
// through QTest and counts their keyRefused and typedOver signals. Q_DECLARE_METATYPE is what lets
// KeyVerdict be a QTest data column.
Q_DECLARE_METATYPE(kelvora::KeyVerdict)

namespace {

// In the table below, the colon is typable only under this rule. Delete, Delete carrying "\x7f"
// and Shift+Delete get Pass here but Refuse under kDigits, which the test ties to the second field
// being true rather than false.
const TypingRule kSetting{QStringLiteral("0123456789:"), true};
const TypingRule kDigits{QStringLiteral("0123456789"), false};

}  // namespace

class TypingBoxTest : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void fullBoxDropsATypedCharacterQuietly();
    void typedLetterReplacesTheText();
    void clickEmptiesTheBox();
    void keysThroughTheComboBoxAnswerToTheRule();
};

void TypingBoxTest::verdicts_data()
{
    // True fetches kSetting in verdicts(), false fetches kDigits.
    QTest::addColumn<bool>("deleteEdits");  // the setting's rule, or the digits'
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("editingShortcut");
    QTest::addColumn<KeyVerdict>("verdict");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // Every row is added twice, its name prefixed "setting: " or "digits: ", so names stay unique
    // and each case is checked under both rules.
    for (const bool setting : {true, false}) {
        const char* rule = setting ? "setting" : "digits";
        // Returns the new row with its first column already filled, so each line below appends
        // only the remaining five values in column order.
        const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s: %s", rule, name) << setting; };
        row("digit 0") << int(Qt::Key_0) << none << "0" << false << KeyVerdict::Type;
        row("digit 9") << int(Qt::Key_9) << none << "9" << false << KeyVerdict::Type;
        // The keypad modifier alone does not refuse a digit, whereas Ctrl or Alt with the same
        // digit do.
        row("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << false << KeyVerdict::Type;
        row("colon") << int(Qt::Key_Colon) << int(Qt::ShiftModifier) << ":" << false
                     << (setting ? KeyVerdict::Type : KeyVerdict::Refuse);
        row("letter h") << int(Qt::Key_H) << none << "h" << false << KeyVerdict::Refuse;
        row("blank") << int(Qt::Key_Space) << none << " " << false << KeyVerdict::Refuse;
        // These two rows probe the characters just outside the allowed set on either side, so a
        // refusal here shows the rule is not a loose range test.
        row("slash, just below 0") << int(Qt::Key_Slash) << none << "/" << false << KeyVerdict::Refuse;
        row("semicolon, just above :") << int(Qt::Key_Semicolon) << none << ";" << false << KeyVerdict::Refuse;
        // The text, not the key code, decides typing. A digit outside ASCII is refused, and text
        // of several characters is typed only when every one is allowed, so "12" types and "1a" is
        // refused.
        row("non-ASCII digit") << int(Qt::Key_unknown) << none << QString(QChar(0x0663)) << false << KeyVerdict::Refuse;
        row("two digits at once") << int(Qt::Key_unknown) << none << "12" << false << KeyVerdict::Type;
        row("a digit and a letter at once") << int(Qt::Key_unknown) << none << "1a" << false << KeyVerdict::Refuse;
        // Editing shortcuts are refused whether or not they carry text. The only exception is
        // Delete, which depends on the rule.
        row("Backspace as a character") << int(Qt::Key_Backspace) << none << "\b" << true << KeyVerdict::Refuse;
        row("Backspace without one") << int(Qt::Key_Backspace) << none << "" << true << KeyVerdict::Refuse;
        row("Enter") << int(Qt::Key_Return) << none << "\r" << false << KeyVerdict::Refuse;
        row("Enter without a character") << int(Qt::Key_Enter) << none << "" << false << KeyVerdict::Refuse;
        row("Escape") << int(Qt::Key_Escape) << none << "\x1b" << false << KeyVerdict::Refuse;
        row("Ctrl+V as a control character") << int(Qt::Key_V) << ctrl << "\x16" << true << KeyVerdict::Refuse;
        row("Ctrl+V without one") << int(Qt::Key_V) << ctrl << "" << true << KeyVerdict::Refuse;
        row("Ctrl+digit") << int(Qt::Key_1) << ctrl << "1" << false << KeyVerdict::Refuse;
        row("Alt+digit") << int(Qt::Key_1) << int(Qt::AltModifier) << "1" << false << KeyVerdict::Refuse;
        row("Ctrl+A without a character") << int(Qt::Key_A) << ctrl << "" << false << KeyVerdict::Refuse;
        row("Alt+Backspace undoes") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << "" << true << KeyVerdict::Refuse;
        row("Shift+Insert pastes") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "" << true << KeyVerdict::Refuse;
        const KeyVerdict deleting = setting ? KeyVerdict::Pass : KeyVerdict::Refuse;
        row("Delete") << int(Qt::Key_Delete) << none << "" << true << deleting;
        row("Delete with a character") << int(Qt::Key_Delete) << none << "\x7f" << true << deleting;
        row("Shift+Delete cuts") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << "" << true << deleting;
        // Keys that move, select or change focus pass under both rules, even Tab, which carries
        // "\t" as text.
        row("Insert alone") << int(Qt::Key_Insert) << none << "" << false << KeyVerdict::Pass;
        row("Left") << int(Qt::Key_Left) << none << "" << false << KeyVerdict::Pass;
        row("Ctrl+Left, a word back") << int(Qt::Key_Left) << ctrl << "" << false << KeyVerdict::Pass;
        row("Shift+End selects") << int(Qt::Key_End) << int(Qt::ShiftModifier) << "" << false << KeyVerdict::Pass;
        row("Home") << int(Qt::Key_Home) << none << "" << false << KeyVerdict::Pass;
        row("Up picks in a list") << int(Qt::Key_Up) << none << "" << false << KeyVerdict::Pass;
        row("Tab moves on") << int(Qt::Key_Tab) << none << "\t" << false << KeyVerdict::Pass;
        row("Shift+Tab moves back") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "" << false << KeyVerdict::Pass;
        row("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << false << KeyVerdict::Pass;
        row("F1") << int(Qt::Key_F1) << none << "" << false << KeyVerdict::Pass;
    }
}

void TypingBoxTest::verdicts()
{
    QFETCH(bool, deleteEdits);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, editingShortcut);
    QFETCH(KeyVerdict, verdict);
    // The modifiers column is an int, so it is turned back into flags here.
    const KeyPress press{key, Qt::KeyboardModifiers(modifiers), text, editingShortcut};
    QCOMPARE(typingVerdict(deleteEdits ? kSetting : kDigits, press), verdict);
}

void TypingBoxTest::fullBoxDropsATypedCharacterQuietly()
{
    TypingBox box(kDigits);
    box.setTypingLimit(3);
    QSignalSpy refused(&box, &TypingBox::keyRefused);
    // Digits past the limit of 3 are dropped without keyRefused. A full box is not a refusal.
    QTest::keyClicks(&box, QStringLiteral("12345"));
    QCOMPARE(box.text(), QStringLiteral("123"));
    QCOMPARE(refused.count(), 0);
    // A selected digit is replaced; a letter is refused, full or not.
    box.setSelection(2, 1);
    QTest::keyClick(&box, Qt::Key_9);
    QCOMPARE(box.text(), QStringLiteral("129"));
    QTest::keyClick(&box, Qt::Key_X);
    // X and Backspace are each refused, which accounts for the count of 2. Backspace is refused as
    // in the verdict table.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("129"));
    QCOMPARE(refused.count(), 2);
    // What the program sets is never cut.
    box.setText(QStringLiteral("12345"));
    QCOMPARE(box.text(), QStringLiteral("12345"));
}

void TypingBoxTest::typedLetterReplacesTheText()
{
    TypingBox box(TypingRule{QStringLiteral("WE")});
    box.setTypingReplacesText(true);
    box.setText(QStringLiteral("W"));
    QSignalSpy typed(&box, &TypingBox::typedOver);
    QSignalSpy refused(&box, &TypingBox::keyRefused);
    // "E" is allowed and is reported through typedOver instead of being written into the box. "N"
    // is refused.
    QTest::keyClicks(&box, QStringLiteral("EN"));
    QCOMPARE(typed.count(), 1);
    QCOMPARE(typed.first().first().toString(), QStringLiteral("E"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(box.text(), QStringLiteral("W"));  // shown by whoever owns the box
}

void TypingBoxTest::clickEmptiesTheBox()
{
    TypingBox box(kDigits);
    box.setText(QStringLiteral("42"));
    // Before setClearedByClick(true), a click leaves the text as it was.
    QTest::mouseClick(&box, Qt::LeftButton);
    QCOMPARE(box.text(), QStringLiteral("42"));
    box.setClearedByClick(true);
    QTest::mouseClick(&box, Qt::LeftButton);
    QCOMPARE(box.text(), QString());
}

void TypingBoxTest::keysThroughTheComboBoxAnswerToTheRule()
{
    QComboBox combo;
    auto* box = new TypingBox(TypingRule{QStringLiteral("WE")});
    box->setTypingReplacesText(true);
    combo.setLineEdit(box);
    // After guard, keys sent to the combo box are judged by the box's rule.
    box->guard(&combo);
    combo.addItems({QStringLiteral("W"), QStringLiteral("E")});
    QSignalSpy typed(box, &TypingBox::typedOver);
    QSignalSpy refused(box, &TypingBox::keyRefused);
    // Of the keys below, "E" gives one typedOver and Backspace one keyRefused. Down passes to the
    // combo box, which moves from its first item "W" to "E".
    QTest::keyClicks(&combo, QStringLiteral("E"));
    QTest::keyClick(&combo, Qt::Key_Backspace);
    QTest::keyClick(&combo, Qt::Key_Down);  // picks from the list, as it always does
    QCOMPARE(typed.count(), 1);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(combo.currentText(), QStringLiteral("E"));
}

QTEST_MAIN(TypingBoxTest)
#include "tst_typingbox.moc"
