#pragma once

#include "clock/Face.h"
#include "platform/Platform.h"
#include "sky/NightPlan.h"
#include "stores/SkyFiles.h"
#include "ui/ToolWindow.h"

#include <QDate>

#include <optional>
#include <string_view>
#include <vector>

class QBoxLayout;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;

namespace kelvora {

class MainWindowPort;
class NightChart;

// The controls of the Tonight window, each with its objectName.
enum class TonightControl {
    Window,         // FormTonight
    PreviousNight,  // PreviousNightButton
    NightDate,      // NightDateEdit
    NextNight,      // NextNightButton
    Tonight,        // TonightButton
    Threshold,      // ThresholdSpin
    Place,          // PlaceLabel: the latitude, the longitude and the zone the times are for
    Note,           // NoteLabel: where to set the latitude, when none is stored
    Events,         // EventList
    Dark,           // DarkWindowLabel
    Moonless,       // MoonlessLabel
    Moon,           // MoonLabel
    Phases,         // NextPhasesLabel
    Chart,          // AltitudeChart
    Targets,        // TargetList
    SaveChart,      // SaveChartButton
    CopyList,       // CopyListButton
    Close,          // CloseButton
};

constexpr std::string_view objectName(TonightControl control)
{
    switch (control) {
    case TonightControl::Window: return "FormTonight";
    case TonightControl::PreviousNight: return "PreviousNightButton";
    case TonightControl::NightDate: return "NightDateEdit";
    case TonightControl::NextNight: return "NextNightButton";
    case TonightControl::Tonight: return "TonightButton";
    case TonightControl::Threshold: return "ThresholdSpin";
    case TonightControl::Place: return "PlaceLabel";
    case TonightControl::Note: return "NoteLabel";
    case TonightControl::Events: return "EventList";
    case TonightControl::Dark: return "DarkWindowLabel";
    case TonightControl::Moonless: return "MoonlessLabel";
    case TonightControl::Moon: return "MoonLabel";
    case TonightControl::Phases: return "NextPhasesLabel";
    case TonightControl::Chart: return "AltitudeChart";
    case TonightControl::Targets: return "TargetList";
    case TonightControl::SaveChart: return "SaveChartButton";
    case TonightControl::CopyList: return "CopyListButton";
    case TonightControl::Close: return "CloseButton";
    }
    return {};
}

// The night ahead for the observer: from the last local noon to the next, in the zone the
// face uses, for the place and zone its heading names. The Sun's and the Moon's events as a
// list in the order they happen, with their local times, the dark window and its moonless
// part, the Moon's phase, age and lit fraction at local midnight and the dates of its next
// phases; an altitude chart of the Moon and every target, shaded by twilight; for each target,
// the dark hours it stands above the threshold altitude. Other nights are chosen by date or a
// night at a time. Updates each minute and whenever the zone, the longitude, the latitude or
// the targets change. The window draws a NightPlan, which makes every text it shows, copies
// and saves.
class TonightWindow final : public ToolWindow {
    Q_OBJECT

public:
    TonightWindow(MainWindowPort& main, const Platform& platform, QWidget* parent = nullptr);

    // The night shown, by the date of its evening.
    QDate nightDate() const { return m_date; }
    void showNight(QDate date);

    // The night as it is shown.
    const NightPlan& plan() const { return m_plan; }

    // Everything the list shows, as the clipboard gets it.
    QString listText() const { return m_plan.text(); }

    // Once a minute: the now line moves, tonight rolls on at noon, and the stored latitude and
    // targets are read again.
    void minutePassed();

private slots:
    void onSaveChartClicked();
    void onCopyListClicked();

private:
    void buildNavigation(QBoxLayout* layout);
    void buildFacts(QBoxLayout* layout);
    void buildChartColumn(QBoxLayout* layout);
    void buildButtons(QBoxLayout* layout);
    void setTabOrders();
    void connectControls();
    void recompute();
    void draw(const NightPlan& plan);
    void readSkyFiles();
    NightRequest request() const;
    QByteArray chartFile(const QString& path) const;
    double now() const;

    MainWindowPort& m_main;
    Platform m_platform;
    SkyFiles m_files;
    NightPlace m_place;
    std::vector<clock::Target> m_targets;
    QDate m_date;
    bool m_followsTonight = true;            // the night shown rolls on with the clock
    NightPlan m_plan;

    QPushButton* m_previousButton = nullptr;
    QDateEdit* m_dateEdit = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_tonightButton = nullptr;
    QSpinBox* m_threshold = nullptr;
    QLabel* m_placeLabel = nullptr;
    QLabel* m_note = nullptr;
    QTreeWidget* m_events = nullptr;
    QLabel* m_dark = nullptr;
    QLabel* m_moonless = nullptr;
    QLabel* m_moon = nullptr;
    QLabel* m_phases = nullptr;
    NightChart* m_chart = nullptr;
    QTreeWidget* m_targetList = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTimer* m_minute = nullptr;
};

}  // namespace kelvora
