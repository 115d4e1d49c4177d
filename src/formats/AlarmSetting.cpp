#include "formats/AlarmSetting.h"

namespace kelvora {

QString takePart(QStringView reference, const SettingPart& part)
{
    return reference.mid(part.position - 1, part.length).toString();
}

QString spunPart(int value, const SettingPart& part)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) + QLatin1String(part.tail);
}

bool passesSetting(QStringView reference, QStringView setting)
{
    return reference.compare(setting, Qt::CaseSensitive) > 0;
}

QString latestReference(AlarmClock clock)
{
    switch (clock) {
    case AlarmClock::Local:
        break;
    case AlarmClock::Utc:
        return QStringLiteral("23:59:59  UTC");
    case AlarmClock::Lst:
        return QStringLiteral("23h 59m 59s  LST");
    }
    return QStringLiteral("23:59:59");
}

bool canEverRing(AlarmClock clock, QStringView setting)
{
    return passesSetting(latestReference(clock), setting);
}

}  // namespace kelvora
