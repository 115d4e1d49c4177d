// The longitude entry's rules (settings/LongitudeEntry), called directly with what the user can
// put into the boxes of the longitude window (digits, up to each box's length, or the box left
// as it opens or emptied), with either Enter, and with a stored "Userlongitude" of any content.
// Whatever is entered, the rules either refuse it with one of the window's messages, or give a
// well-formed longitude text that agrees with the entry, that is stored byte for byte, that the
// clock reads back as the same longitude and that the window shows again when opened anew. A
// stored text is either not read at all, or read into boxes that give it back through either
// Enter.
//
// About one input in 256 is also entered through the window itself (one window, kept for the
// run: its boxes are set, its Enter clicked), which must show and store what the rules gave.
// The window stores each accepted entry, synced to the file; the rules alone run some ten
// thousand inputs a second.
//
// Input: the length of the stored file and its bytes, then the Enter (degrees, minutes and
// seconds, or decimal), the hemisphere and the five boxes, then a byte that sends the entry
// through the window when it is 1.

#include "FuzzSupport.h"

#include "TestPlatform.h"

#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "formats/LongitudeEntry.h"
#include "settings/LongitudeWindow.h"
#include "stores/SettingsFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace kelvora;
using namespace kelvora::longitude;

namespace {

const QString kFile = QString::fromLatin1(SettingsFiles::kLongitudeFile);

// A box as the user can leave it: as it opened (a blank), emptied, or up to `limit` digits.
QString boxText(fuzz::Input& input, int limit)
{
    const int kind = input.inRange(0, limit + 1);
    if (kind == limit + 1)
        return QStringLiteral(" ");
    QString digits;
    for (int i = 0; i < kind; ++i)
        digits.append(QLatin1Char(static_cast<char>('0' + input.upTo(9))));
    return digits;
}

// The number the user meant by a box: its digits, none counting as 0.
double valueOf(const QString& box)
{
    const QString digits = box.trimmed();
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

bool hasDigits(const QString& box)
{
    return !box.trimmed().isEmpty();
}

// "W075.50", checked character by character, independently of the rules' own check.
bool isWellFormed(const QString& text)
{
    if (text.size() != 7 || (text[0] != u'W' && text[0] != u'E') || text[4] != u'.')
        return false;
    for (int i : {1, 2, 3, 5, 6}) {
        if (!text[i].isDigit())
            return false;
    }
    return true;
}

template <class W>
W* child(QWidget* window, LongitudeControl control)
{
    const std::string_view name = objectName(control);
    W* widget = window->findChild<W*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (!widget)
        fuzz::failed(name.data(), __FILE__, __LINE__);
    return widget;
}

// What the rules gave for one entry: the text to store (empty when none), what the stored
// text label says afterwards (a blank where it says nothing new), and the five boxes afterwards.
struct Outcome {
    QString stored;
    QString label;
    QString boxes[5];
};

// The entry through the one window of the run, over the stored file: the window's stored text,
// boxes and the file afterwards must be as the rules said.
void checkThroughWindow(test::TestPlatform& env, const QByteArray& stored, bool decimal,
                        const QString& hemisphere, const QString (&boxes)[5], const Outcome& expected)
{
    static LongitudeWindow* window = new LongitudeWindow(env.platform());
    using C = LongitudeControl;
    static constexpr C names[5] = {C::Degrees, C::Minutes, C::Seconds, C::WholeDegrees, C::Hundredths};

    env.writeFile(kFile, stored);
    child<QLabel>(window, C::StoredText)->setText(QStringLiteral(" "));
    child<QComboBox>(window, decimal ? C::DecimalHemisphere : C::DmsHemisphere)->setEditText(hemisphere);
    for (int i = 0; i < 5; ++i)
        child<QLineEdit>(window, names[i])->setText(boxes[i]);
    child<QPushButton>(window, decimal ? C::DecimalEnter : C::DmsEnter)->click();

    FUZZ_CHECK(child<QLabel>(window, C::StoredText)->text() == expected.label);
    for (int i = 0; i < 5; ++i)
        FUZZ_CHECK(child<QLineEdit>(window, names[i])->text() == expected.boxes[i]);
    const QByteArray file = env.readFile(kFile);
    FUZZ_CHECK(file == (expected.stored.isEmpty() ? stored : longitudeLine(expected.stored.toLatin1())));
}

// A stored file of any content: either not read (the window stays as it starts), or read into
// boxes that hold the stored digits and give the stored text back through either Enter.
void checkStoredText(const QByteArray& stored)
{
    const QByteArray field = parseLongitudeField(stored);
    const std::optional<Boxes> shown = boxesForStoredText(field);
    FUZZ_CHECK(shown.has_value() == isWellFormed(QString::fromLatin1(field.left(7))));
    if (!shown)
        return;
    const QString text = QString::fromLatin1(field.left(7));
    FUZZ_CHECK(shown->hemisphere == text.left(1));
    FUZZ_CHECK(shown->wholeDegrees == text.mid(1, 3) && shown->hundredths == text.mid(5, 2));
    FUZZ_CHECK(valueOf(shown->degrees) == valueOf(shown->wholeDegrees));
    const double minutes = valueOf(shown->minutes), seconds = valueOf(shown->seconds);
    FUZZ_CHECK(minutes >= 0 && minutes <= 59 && seconds >= 0 && seconds <= 59);
    // Hundredths of a degree are whole multiples of 12 seconds.
    FUZZ_CHECK(std::lround(minutes) * 60 + std::lround(seconds) == std::lround(valueOf(shown->hundredths)) * 36);

    // Either row takes at most 180 degrees.
    const bool tooFar = valueOf(shown->degrees) > 180.0;
    const DecimalResult decimal = enterDecimalDegrees(shown->hemisphere, shown->wholeDegrees, shown->hundredths);
    FUZZ_CHECK((decimal.outcome == DecimalOutcome::DegreesRefused) == tooFar);
    if (!tooFar)
        FUZZ_CHECK(decimal.outcome == DecimalOutcome::Taken && decimal.text == text);
    const DegreesMinutesSecondsResult first =
        enterDegreesMinutesSeconds(shown->hemisphere, shown->degrees, shown->minutes, shown->seconds);
    FUZZ_CHECK(first.refused.has_value() == tooFar);
    if (!first.refused)
        FUZZ_CHECK(first.text == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);

    const QByteArray stored = input.bytes(input.upTo(64));
    const bool decimal = input.byte() & 1;
    const QString hemisphere = (input.byte() & 1) ? QStringLiteral("E") : QStringLiteral("W");
    const QString boxes[5] = {boxText(input, 3), boxText(input, 2), boxText(input, 2),
                              boxText(input, 3), boxText(input, 2)};
    const bool throughWindow = input.byte() == 1;

    checkStoredText(stored);

    Outcome outcome;
    for (int i = 0; i < 5; ++i)
        outcome.boxes[i] = boxes[i];
    outcome.label = QStringLiteral(" ");
    if (decimal) {
        const DecimalResult entry = enterDecimalDegrees(hemisphere, boxes[3], boxes[4]);
        // A box without digits ends the entry without a word; over 180 degrees is refused.
        FUZZ_CHECK((entry.outcome == DecimalOutcome::NoDegrees) == !hasDigits(boxes[3]));
        FUZZ_CHECK((entry.outcome == DecimalOutcome::DegreesRefused)
                   == (hasDigits(boxes[3]) && valueOf(boxes[3]) > 180.0));
        if (entry.outcome == DecimalOutcome::NoHundredths || entry.outcome == DecimalOutcome::Taken)
            FUZZ_CHECK(entry.degrees == boxes[3] && hasDigits(boxes[3]) && valueOf(boxes[3]) <= 180.0);
        FUZZ_CHECK((entry.outcome == DecimalOutcome::NoHundredths)
                   == (hasDigits(boxes[3]) && valueOf(boxes[3]) <= 180.0 && !hasDigits(boxes[4])));
        switch (entry.outcome) {
        case DecimalOutcome::NoDegrees:
            break;
        case DecimalOutcome::DegreesRefused:
            outcome.label = refusalMessage(RefusedBox::Degrees);
            FUZZ_CHECK(outcome.label == QStringLiteral("deg ERROR"));
            outcome.boxes[3].clear();
            break;
        case DecimalOutcome::NoHundredths:
            outcome.boxes[0] = entry.degrees;
            break;
        case DecimalOutcome::Taken: {
            FUZZ_CHECK(isWellFormed(entry.text));
            FUZZ_CHECK(entry.text.front() == hemisphere.front());
            // Degrees and hundredths, by way of whole minutes and seconds: within a hundredth.
            const double meant = valueOf(boxes[3]) + valueOf(boxes[4]) / 100.0;
            FUZZ_CHECK(std::abs(entry.text.mid(1).toDouble() - meant) <= 0.01 + 1e-9);
            FUZZ_CHECK(entry.minutes.size() == 2 && entry.seconds.size() == 2);
            FUZZ_CHECK(valueOf(entry.minutes) <= 59 && valueOf(entry.seconds) <= 59);
            outcome.stored = entry.text;
            outcome.label = entry.text;
            outcome.boxes[0] = entry.degrees;
            outcome.boxes[1] = entry.minutes;
            outcome.boxes[2] = entry.seconds;
            break;
        }
        }
    } else {
        const DegreesMinutesSecondsResult entry =
            enterDegreesMinutesSeconds(hemisphere, boxes[0], boxes[1], boxes[2]);
        // Each box is checked on its own, in order: degrees, minutes, seconds.
        const double d = valueOf(boxes[0]), m = valueOf(boxes[1]), s = valueOf(boxes[2]);
        const std::optional<RefusedBox> refusal = d > 180.0 ? std::optional(RefusedBox::Degrees)
            : m > 59.0                                      ? std::optional(RefusedBox::Minutes)
            : s > 59.0                                      ? std::optional(RefusedBox::Seconds)
                                                            : std::nullopt;
        FUZZ_CHECK(entry.refused == refusal);
        if (entry.refused) {
            static const QString kMessages[] = {QStringLiteral("deg ERROR"), QStringLiteral("min ERROR"),
                                                QStringLiteral("sec ERROR")};
            const int box = static_cast<int>(*entry.refused);
            outcome.label = refusalMessage(*entry.refused);
            FUZZ_CHECK(outcome.label == kMessages[box]);
            outcome.boxes[box].clear();
        } else {
            FUZZ_CHECK(isWellFormed(entry.text));
            FUZZ_CHECK(entry.text.front() == hemisphere.front());
            const double meant = d + m / 60.0 + s / 3600.0;
            FUZZ_CHECK(std::abs(entry.text.mid(1).toDouble() - meant) <= 0.005 + 1e-9);
            // The decimal row shows the whole degrees and the hundredths cut.
            FUZZ_CHECK(valueOf(entry.wholeDegrees) == std::floor(meant + 1e-9)
                       || valueOf(entry.wholeDegrees) == std::floor(meant - 1e-9));
            FUZZ_CHECK(entry.wholeDegrees.size() == 3 && valueOf(entry.hundredths) <= 99);
            outcome.stored = entry.text;
            outcome.label = entry.text;
            outcome.boxes[3] = entry.wholeDegrees;
            outcome.boxes[4] = entry.hundredths;
        }
    }

    if (!outcome.stored.isEmpty()) {
        const QString& text = outcome.stored;
        // Stored byte for byte with CR LF, and read back as the same text.
        const QByteArray line = longitudeLine(text.toLatin1());
        FUZZ_CHECK(line == text.toLatin1() + "\r\n");
        FUZZ_CHECK(parseLongitudeField(line) == text.toLatin1());
        // The clock shows the stored longitude as it was shown here.
        const clock::Face face = clock::computeFace({}, std::nullopt, clock::parseLongitude(line.left(7).toStdString()));
        FUZZ_CHECK(QString::fromStdString(face.longitude) == text.left(1) + QLatin1Char(' ') + text.mid(1));
        // Opened again, the window shows it in the decimal row.
        const std::optional<Boxes> again = boxesForStoredText(line);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->wholeDegrees == text.mid(1, 3) && again->hundredths == text.mid(5, 2));
        FUZZ_CHECK(again->hemisphere == hemisphere);
    }

    if (throughWindow) {
        fuzz::startApplication();
        fuzz::keepTemporaryFilesInMemory();
        static test::TestPlatform* env = new test::TestPlatform;
        checkThroughWindow(*env, stored, decimal, hemisphere, boxes, outcome);
    }
    return 0;
}
