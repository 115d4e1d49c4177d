// The longitude entry: what the user can put into the boxes of the longitude window (digits,
// up to each box's length, or the box left as it opens or emptied), with either Enter, over a
// stored "Userlongitude" of any content. Whatever is entered, the window either refuses it with
// a message and leaves the file alone, or shows and stores a well-formed longitude text that
// agrees with the entry, that the clock reads back as the same longitude and that the window
// shows again when opened anew.
//
// Input: the length of the stored file and its bytes, then the Enter (degrees, minutes and
// seconds, or decimal), the hemisphere and the five boxes.

#include "FuzzSupport.h"

#include "TestPlatform.h"

#include "clock/Face.h"
#include "settings/LongitudeWindow.h"
#include "settings/SettingsFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace kelvora;

namespace {

const QString kFile = QString::fromLatin1(SettingsFiles::kLongitudeFile);

template <class W>
W* child(QWidget* window, const char* name)
{
    W* widget = window->findChild<W*>(QString::fromLatin1(name));
    if (!widget)
        fuzz::failed(name, __FILE__, __LINE__);
    return widget;
}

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

bool isStoredText(const QString& text)
{
    if (text.size() != 7 || (text[0] != u'W' && text[0] != u'E') || text[4] != u'.')
        return false;
    for (int i : {1, 2, 3, 5, 6}) {
        if (!text[i].isDigit())
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startApplication();
    static test::TestPlatform* env = new test::TestPlatform;
    fuzz::Input input(data, size);

    const QByteArray stored = input.bytes(input.upTo(64));
    env->writeFile(kFile, stored);
    const bool decimal = input.byte() & 1;
    const QString hemisphere = (input.byte() & 1) ? QStringLiteral("E") : QStringLiteral("W");
    const QString boxes[5] = {boxText(input, 3), boxText(input, 2), boxText(input, 2),
                              boxText(input, 3), boxText(input, 2)};

    QString shown;
    {
        LongitudeWindow window(env->platform());
        child<QComboBox>(&window, decimal ? "Combo2" : "Combo1")->setEditText(hemisphere);
        const char* names[5] = {"Text1", "Text2", "Text3", "Text4", "Text5"};
        for (int i = 0; i < 5; ++i)
            child<QLineEdit>(&window, names[i])->setText(boxes[i]);
        child<QPushButton>(&window, decimal ? "Command4" : "Command1")->click();
        shown = child<QLabel>(&window, "Label5")->text();
    }
    const QByteArray file = env->readFile(kFile);

    static const QStringList kRefusals = {QStringLiteral("deg ERROR"), QStringLiteral("min ERROR"),
                                          QStringLiteral("sec ERROR")};
    if (!isStoredText(shown)) {
        // Refused, or (decimal row) ended without a word: nothing is stored.
        FUZZ_CHECK(kRefusals.contains(shown) || (decimal && shown == QStringLiteral(" ")));
        FUZZ_CHECK(file == stored);
        if (shown == QStringLiteral("deg ERROR"))
            FUZZ_CHECK(valueOf(boxes[decimal ? 3 : 0]) > 180.0);
        return 0;
    }
    FUZZ_CHECK(file == shown.toLatin1() + "\r\n");
    FUZZ_CHECK(shown.front() == hemisphere.front());
    const double longitude = shown.mid(1).toDouble();
    if (decimal) {
        // Degrees and hundredths, by way of whole minutes and seconds: within a hundredth.
        const double meant = valueOf(boxes[3]) + valueOf(boxes[4]) / 100.0;
        FUZZ_CHECK(std::abs(longitude - meant) <= 0.01 + 1e-9);
    } else {
        const double meant = valueOf(boxes[0]) + valueOf(boxes[1]) / 60.0 + valueOf(boxes[2]) / 3600.0;
        FUZZ_CHECK(std::abs(longitude - meant) <= 0.005 + 1e-9);
        FUZZ_CHECK(valueOf(boxes[0]) <= 180.0 && valueOf(boxes[1]) <= 59.0 && valueOf(boxes[2]) <= 59.0);
    }

    // The clock shows the stored longitude as it was shown here.
    const clock::Face face = clock::computeFace({}, std::nullopt, file.left(7).toStdString());
    FUZZ_CHECK(QString::fromStdString(face.longitude) == shown.left(1) + QLatin1Char(' ') + shown.mid(1));

    // Opened again, the window shows it in the decimal row.
    LongitudeWindow again(env->platform());
    FUZZ_CHECK(child<QLineEdit>(&again, "Text4")->text() == shown.mid(1, 3));
    FUZZ_CHECK(child<QLineEdit>(&again, "Text5")->text() == shown.mid(5, 2));
    FUZZ_CHECK(child<QComboBox>(&again, "Combo2")->currentText() == hemisphere);
    return 0;
}
