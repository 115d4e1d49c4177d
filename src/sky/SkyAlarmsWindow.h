#pragma once

#include "platform/Platform.h"
#include "sky/SkyAlarmSchedule.h"
#include "stores/SkyFiles.h"
#include "ui/ToolWindow.h"

#include <optional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;

namespace kelvora {

class MainWindowPort;
class SkyAlarmsModel;

// The controls of the Sky Alarms window, each with its objectName.
enum class SkyAlarmsControl {
    Window,    // FormSkyAlarms
    Table,     // SkyAlarmTable
    Event,     // EventCombo
    Target,    // TargetCombo
    Altitude,  // AltitudeSpin
    Offset,    // OffsetSpin
    On,        // OnCheck
    Add,       // AddButton
    Change,    // ChangeButton
    Switch,    // SwitchButton: turns the selected alarm on or off
    Remove,    // RemoveButton
    Message,   // MessageLabel: what the last action did, or why it did not
    Close,     // CloseButton
};

constexpr std::string_view objectName(SkyAlarmsControl control)
{
    switch (control) {
    case SkyAlarmsControl::Window: return "FormSkyAlarms";
    case SkyAlarmsControl::Table: return "SkyAlarmTable";
    case SkyAlarmsControl::Event: return "EventCombo";
    case SkyAlarmsControl::Target: return "TargetCombo";
    case SkyAlarmsControl::Altitude: return "AltitudeSpin";
    case SkyAlarmsControl::Offset: return "OffsetSpin";
    case SkyAlarmsControl::On: return "OnCheck";
    case SkyAlarmsControl::Add: return "AddButton";
    case SkyAlarmsControl::Change: return "ChangeButton";
    case SkyAlarmsControl::Switch: return "SwitchButton";
    case SkyAlarmsControl::Remove: return "RemoveButton";
    case SkyAlarmsControl::Message: return "MessageLabel";
    case SkyAlarmsControl::Close: return "CloseButton";
    }
    return {};
}

// The list of sky alarms: each with its event, its offset, on or off, and its next ring or why
// it never rings. Below the list, an alarm is put together (the event, for a target's event
// the target and for a rising the altitude, the offset, on or off) and added, or put in place
// of the selected one; the selected one is switched on or off, or removed. Every change is
// stored at once in "SkyAlarms"; a change the file does not take is not made, and the window
// says why. The next rings are brought up to date each minute.
class SkyAlarmsWindow final : public ToolWindow {
    Q_OBJECT
public:
    SkyAlarmsWindow(MainWindowPort& main, const Platform& platform, QWidget* parent = nullptr);

    SkyAlarmsModel& model() const { return *m_model; }
    // The alarm the editor holds.
    clock::SkyAlarm editedAlarm() const;
    QString message() const;

    // Reads the sky files again and brings the next rings up to date.
    void refresh();

signals:
    // The stored alarms changed.
    void alarmsChanged();

private slots:
    void onAddClicked();
    void onChangeClicked();
    void onSwitchClicked();
    void onRemoveClicked();
    void onSelectionChanged();
    void onEventChosen();

private:
    void build();
    void buildEditor(QGridLayout* grid);
    void loadAlarms();
    void fillTargets(const QString& keep);
    void showAlarm(const clock::SkyAlarm& alarm);
    void setMessage(const QString& text);
    std::optional<int> selectedRow() const;
    void selectRow(int row);
    void updateButtons();
    // Says why, when the file may not be written; true then.
    bool refusedUnwritable();
    // Reports an edit: done, or why it was not.
    void reportStored(const FileResult& stored, const QString& done);

    MainWindowPort& m_main;
    Platform m_platform;
    SkyFiles m_files;
    SkyAlarmSchedule m_schedule;
    QString m_notWritable;  // why the file may not be written, when it may not

    SkyAlarmsModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QComboBox* m_eventBox = nullptr;
    QComboBox* m_targetBox = nullptr;
    QDoubleSpinBox* m_altitudeBox = nullptr;
    QSpinBox* m_offsetBox = nullptr;
    QCheckBox* m_onBox = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_changeButton = nullptr;
    QPushButton* m_switchButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTimer* m_minute = nullptr;
};

}  // namespace kelvora
