// The alarm setting's arithmetic, as the three alarm windows use it: the setting is taken
// apart from a reference time text, parts are rewritten by the spinners, and the setting is
// compared with the reference as text. Whatever the times and whichever parts were spun, the
// text comparison must agree with the order of the times; any reference text (a damaged
// label, a short one) must be taken apart without reading past its end; and the key filter
// may let only digits and ":" into the box.
//
// Input: a window (local, UTC, LST), two times of day, which parts the spinners rewrote, a
// key with its modifiers and text, and any text as a reference.

#include "FuzzSupport.h"

#include "ui/TypingRule.h"
#include "formats/AlarmSetting.h"

#include <QString>

using namespace kelvora;

namespace {

// The formats of the three windows and the reference texts they are compared with: the
// local time "HH:mm:ss", the UTC label "HH:mm:ss  UTC", the LST label "HHh mmm sss  LST".
struct Window {
    SettingFormat format;
    QString (*reference)(int h, int m, int s);
};

QString two(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

const Window kWindows[] = {
    {{{1, 3, ":"}, {4, 3, ":"}, {7, 2, ""}, ""},
     [](int h, int m, int s) { return two(h) + u':' + two(m) + u':' + two(s); }},
    {{{1, 3, ":"}, {4, 3, ":"}, {7, 3, ""}, ""},
     [](int h, int m, int s) { return two(h) + u':' + two(m) + u':' + two(s) + QStringLiteral("  UTC"); }},
    {{{1, 4, "h "}, {5, 4, "m "}, {9, 4, "s"}, "  LST"},
     [](int h, int m, int s) {
         return two(h) + QStringLiteral("h ") + two(m) + QStringLiteral("m ") + two(s) + QStringLiteral("s  LST");
     }},
};

bool isSettingCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u':';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const Window& window = kWindows[in.inRange(0, 2)];
    const SettingFormat& f = window.format;

    // The setting: taken from the reference at the moment the window loaded (t0), then any of
    // the three parts spun to the spinners' values (t1, within the spinners' ranges).
    const int h0 = in.inRange(0, 23), m0 = in.inRange(0, 59), s0 = in.inRange(0, 59);
    const int h1 = in.inRange(0, 23), m1 = in.inRange(0, 59), s1 = in.inRange(0, 59);
    const uint8_t spun = in.byte();
    const QString loadedFrom = window.reference(h0, m0, s0);
    QString hours = takePart(loadedFrom, f.hours);
    QString minutes = takePart(loadedFrom, f.minutes);
    QString seconds = takePart(loadedFrom, f.seconds);
    int h = h0, m = m0, s = s0;
    if (spun & 1) {
        hours = spunPart(h1, f.hours);
        h = h1;
    }
    if (spun & 2) {
        minutes = spunPart(m1, f.minutes);
        m = m1;
    }
    if (spun & 4) {
        seconds = spunPart(s1, f.seconds);
        s = s1;
    }
    // A spun part is two digits and the tail; a taken one is what lies at its position.
    if (spun & 1)
        FUZZ_CHECK(hours == two(h1) + QLatin1String(f.hours.tail));
    const QString setting = hours + minutes + seconds + QLatin1String(f.suffix);

    // The reference as the clock shows it later (t2): the alarm rings exactly when t2 is later
    // than the setting's time; at the same second the windows differ, and no rule is checked.
    const int h2 = in.inRange(0, 23), m2 = in.inRange(0, 59), s2 = in.inRange(0, 59);
    const QString reference = window.reference(h2, m2, s2);
    const int settingSecond = (h * 60 + m) * 60 + s;
    const int referenceSecond = (h2 * 60 + m2) * 60 + s2;
    const bool rings = passesSetting(reference, setting);
    if (referenceSecond != settingSecond)
        FUZZ_CHECK(rings == (referenceSecond > settingSecond));
    // A setting whose three parts were all spun is in the reference's own form: the reference
    // of its moment begins with it.
    if ((spun & 7) == 7)
        FUZZ_CHECK(window.reference(h, m, s).startsWith(setting));

    // The setting box's key rule: a key types only digits and ":", never with Ctrl or Meta held.
    KeyPress press;
    press.key = static_cast<int>(in.upTo(UINT32_MAX));
    press.modifiers = Qt::KeyboardModifiers::fromInt(static_cast<int>(in.upTo(UINT32_MAX)));
    press.text = QString::fromUtf8(in.bytes(in.inRange(0, 8)));
    if (typingVerdict(TypingRule{QStringLiteral("0123456789:"), true}, press) == KeyVerdict::Type) {
        FUZZ_CHECK(!press.text.isEmpty());
        for (const QChar c : press.text)
            FUZZ_CHECK(isSettingCharacter(c));
        FUZZ_CHECK(!(press.modifiers & (Qt::ControlModifier | Qt::MetaModifier)));
    }

    // Any text as a reference, a damaged label included: each part is what lies at its
    // position and never more than its length, and a text does not pass itself.
    const QString any = QString::fromUtf8(in.rest());
    for (const SettingPart* part : {&f.hours, &f.minutes, &f.seconds}) {
        const QString taken = takePart(any, *part);
        FUZZ_CHECK(taken.size() <= part->length);
        FUZZ_CHECK(taken == any.mid(part->position - 1, part->length));
    }
    FUZZ_CHECK(!passesSetting(any, any));
    FUZZ_CHECK(!(passesSetting(any, setting) && passesSetting(setting, any)));
    return 0;
}
