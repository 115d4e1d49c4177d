#pragma once

#include "platform/Platform.h"
#include "sky/SkyAlarmNotice.h"
#include "sky/SkyAlarmSchedule.h"
#include "stores/SkyFiles.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <set>
#include <string>
#include <utility>

class QTimer;
class QWidget;

namespace kelvora {

class MainWindowPort;

// Rings the sky alarms of "SkyAlarms" at their instants by the system clock, whatever the
// face shows (a stopped clock stops no sky alarm): the bell, a notice window and a desktop
// notification. Each occurrence rings once; one that passed before the program started, or
// while an alarm was off, never rings. The zone and the longitude are the face's, the
// latitude and the targets those stored; the files are read again at every look, so an alarm
// follows every change of them.
//
// It looks when the next ring is due and at least once a minute, so that a change of the
// system clock, of the zone or of a file is felt within the minute.
class SkyAlarmClock final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongestWaitMs = 60 * 1000;

    // The notices open as top-level windows of noticeParent.
    SkyAlarmClock(MainWindowPort& main, const Platform& platform, QWidget* noticeParent);
    ~SkyAlarmClock() override;

    // Looks now: rings what fell due since the last look and waits for the next.
    void look();

    // Whether a ring is also sent to the desktop as a notification (it is, unless switched
    // off); the notice window opens either way.
    void setDesktopNotifications(bool send) { m_desktopNotifications = send; }

    // The open notice, if any.
    SkyAlarmNotice* notice() const { return m_notice; }

    // The line of a ring as the notice shows it: "30 minutes before sunset: sunset at 17:42".
    static QString ringText(const SkyAlarmRing& ring, const NightZone& zone);

signals:
    void rang(const QString& text);

private:
    void ring(const SkyAlarmRing& ring);

    MainWindowPort& m_main;
    Platform m_platform;
    SkyFiles m_files;
    QWidget* m_noticeParent = nullptr;
    SkyAlarmSchedule m_schedule;
    double m_lookedAt = 0.0;  // Julian Date of UT of the last look
    // The occurrences rung, by the alarm's line and the event's minute, for a day.
    std::set<std::pair<std::string, long long>> m_rung;
    QTimer* m_timer = nullptr;
    QPointer<SkyAlarmNotice> m_notice;
    bool m_desktopNotifications = true;
};

}  // namespace kelvora
