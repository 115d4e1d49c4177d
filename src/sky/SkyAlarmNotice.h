#pragma once

#include "ui/ToolWindow.h"

#include <QStringList>

#include <string_view>

class QLabel;
class QPushButton;
class QTimer;

namespace kelvora {

class Beeper;

// The controls of a sky alarm's notice, each with its objectName.
enum class SkyAlarmNoticeControl {
    Window,   // FormSkyAlarmNotice
    Message,  // NoticeLabel: the alarms that rang, each with its event's local time
    Dismiss,  // DismissButton
};

constexpr std::string_view objectName(SkyAlarmNoticeControl control)
{
    switch (control) {
    case SkyAlarmNoticeControl::Window: return "FormSkyAlarmNotice";
    case SkyAlarmNoticeControl::Message: return "NoticeLabel";
    case SkyAlarmNoticeControl::Dismiss: return "DismissButton";
    }
    return {};
}

// The notice of the sky alarms that rang: one line for each, the newest last, and the bell
// every few seconds for a minute, until the user dismisses it (Dismiss, Escape or the window's
// close). Alarms that ring while it is open join its lines.
class SkyAlarmNotice final : public ToolWindow {
    Q_OBJECT
public:
    static constexpr int kBellIntervalMs = 3000;
    static constexpr int kBells = 20;

    SkyAlarmNotice(Beeper& beeper, QWidget* parent = nullptr);

    void addRing(const QString& line);
    QStringList lines() const { return m_lines; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bell();

    Beeper& m_beeper;
    QStringList m_lines;
    int m_bellsLeft = 0;
    QLabel* m_message = nullptr;
    QPushButton* m_dismiss = nullptr;
    QTimer* m_bells = nullptr;
};

}  // namespace kelvora
