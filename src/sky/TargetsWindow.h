#pragma once

#include "clock/Face.h"
#include "clock/SkyBarycentric.h"
#include "clock/SkyTargets.h"
#include "platform/Platform.h"
#include "stores/SkyFiles.h"
#include "ui/ToolWindow.h"

#include <optional>
#include <string_view>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kelvora {

class MainWindowPort;
class TargetsModel;

// The window and its controls, named by what they are; objectName() keeps the documented name.
enum class TargetsControl {
    Window,           // FormTargets
    Latitude,         // LatitudeText: the latitude as typed
    SetLatitude,      // SetLatitudeButton
    StoredLatitude,   // LatitudeValue: the stored latitude, or that there is none
    Table,            // TargetTable
    Name,             // NameText
    RightAscension,   // RightAscensionText
    Declination,      // DeclinationText
    Add,              // AddButton
    Change,           // ChangeButton
    Remove,           // RemoveButton
    Observe,          // ObservingButton: checked while the selected target is the one observed
    Observed,         // ObservingValue: the target observed and its BJD_TDB
    Message,          // MessageLabel: what the last action did, or why it did not
    Close,            // CloseButton
};

constexpr std::string_view objectName(TargetsControl control)
{
    switch (control) {
    case TargetsControl::Window: return "FormTargets";
    case TargetsControl::Latitude: return "LatitudeText";
    case TargetsControl::SetLatitude: return "SetLatitudeButton";
    case TargetsControl::StoredLatitude: return "LatitudeValue";
    case TargetsControl::Table: return "TargetTable";
    case TargetsControl::Name: return "NameText";
    case TargetsControl::RightAscension: return "RightAscensionText";
    case TargetsControl::Declination: return "DeclinationText";
    case TargetsControl::Add: return "AddButton";
    case TargetsControl::Change: return "ChangeButton";
    case TargetsControl::Remove: return "RemoveButton";
    case TargetsControl::Observe: return "ObservingButton";
    case TargetsControl::Observed: return "ObservingValue";
    case TargetsControl::Message: return "MessageLabel";
    case TargetsControl::Close: return "CloseButton";
    }
    return {};
}

// The observer's targets, one row each: name, right ascension and declination (J2000), and,
// at every tick of the main window, the hour angle, the local time of the next meridian
// transit, the altitude and whether the target is above the horizon. The targets are added,
// changed and removed here and kept in "Targets"; the latitude is set here and kept in
// "Userlatitude". A damaged line of "Targets" shows as such and stays in the file until the
// user changes or removes it. One target may be chosen as the one observed, kept by name in
// "Observing"; its BJD_TDB is shown at every tick, and the choice goes when the target is
// renamed or removed. The list and its places are the TargetsModel's; the window reads the
// boxes, asks the model and tells the outcome.
class TargetsWindow final : public ToolWindow {
    Q_OBJECT

public:
    TargetsWindow(MainWindowPort& main, const Platform& platform, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    TargetsModel* model() const { return m_model; }
    QString message() const;

private slots:
    void onSetLatitudeClicked();
    void onAddClicked();
    void onChangeClicked();
    void onRemoveClicked();
    void onObserveToggled(bool checked);
    void onRowSelected();

private:
    // The window's sizes are set for its font at 12 pixels high (Arial 8.25 at 96 dots per
    // inch) and grow with the font, so that a larger font finds its text room.
    static constexpr int kDesignFontHeight = 12;
    int inFontSize(int pixels) const;

    void build();
    void buildLatitudeRow(QBoxLayout* layout);
    void buildTable(QBoxLayout* layout);
    void buildEntryBoxes(QBoxLayout* layout);
    void buildButtons(QBoxLayout* layout);
    void buildObservingRow(QBoxLayout* layout);
    void buildMessage(QBoxLayout* layout);
    void setTabOrderAsRead();
    void connectControls();

    void loadTargets();
    void showLatitude();
    void showFace();
    void showObserved();
    // The Observing button checked as the selected row is the target observed or not.
    void showObserveChecked();
    // After a change or a removal: where the target observed was renamed or removed, the
    // choice goes; the words for it, empty where it stays.
    QString forgetObservedIfGone(const std::optional<clock::Target>& observedBefore);
    std::optional<clock::Target> enteredTarget();
    void tell(const QString& text);
    int selectedRow() const;
    // Whether "Targets" may be written; if not, the window says why.
    bool mayWrite();
    // The selected row for a change or removal (verb), or -1 with the reason told.
    int rowToEdit(const QString& verb);
    // True where the model stored the edit; otherwise the window says why.
    bool stored(const FileResult& result);

    MainWindowPort& m_main;
    SkyFiles m_files;
    TargetsModel* m_model = nullptr;
    QString m_notWritable;                   // why "Targets" is left as it is, if it is
    std::optional<double> m_latitude;        // degrees
    clock::PrecessionNutationCache m_precessionNutation;

    QLineEdit* m_latitudeBox = nullptr;
    QPushButton* m_setLatitudeButton = nullptr;
    QLabel* m_latitudeShown = nullptr;
    QTableView* m_table = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_raBox = nullptr;
    QLineEdit* m_decBox = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_changeButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_observeButton = nullptr;
    QLabel* m_observedShown = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_closeButton = nullptr;
};

}  // namespace kelvora
