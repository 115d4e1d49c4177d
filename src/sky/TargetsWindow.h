#pragma once

#include "clock/Face.h"
#include "clock/SkyPlaces.h"
#include "clock/SkyTime.h"
#include "platform/Platform.h"
#include "sky/SkyFiles.h"
#include "ui/ToolWindow.h"

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kelvora {

class MainWindowPort;

// The observer's targets, one row each: name, right ascension and declination (J2000), and,
// at every tick of the main window, the hour angle, the local time of the next meridian
// transit, the altitude and whether the target is above the horizon. The targets are added,
// changed and removed here and kept in "Targets"; the latitude is set here and kept in
// "Userlatitude". A damaged line of "Targets" shows as such and stays in the file until the
// user changes or removes it.
class TargetsWindow final : public ToolWindow {
    Q_OBJECT

public:
    enum Column { NameColumn, RaColumn, DecColumn, HourAngleColumn, TransitColumn, AltitudeColumn, UpColumn,
                  ColumnCount };

    TargetsWindow(MainWindowPort& main, const Platform& platform, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QString message() const;

    // The places of the targets at a face's instant.
    void showFace(const clock::Face& face);

private slots:
    void onSetLatitudeClicked();
    void onAddClicked();
    void onChangeClicked();
    void onRemoveClicked();
    void onRowSelected();

private:
    void build();
    void loadTargets();
    void showLatitude();
    void fillRow(int row);
    void clearPlaces(int row);
    // Writes the list; false, with the reason shown, where it could not be written.
    bool save();
    std::optional<clock::Target> enteredTarget();
    void tell(const QString& text);
    int selectedRow() const;
    // Whether "Targets" may be written; if not, the window says why.
    bool mayWrite();
    // The selected row for a change or removal (verb), or -1 with the reason told.
    int rowToEdit(const QString& verb);

    MainWindowPort& m_main;
    SkyFiles m_files;
    std::vector<clock::TargetLine> m_lines;  // as in the file, damaged lines included
    QString m_notWritable;                   // why "Targets" is left as it is, if it is
    std::optional<double> m_latitude;        // degrees
    clock::SkyFrame m_frame;
    clock::EquinoxesCache m_equinoxes;

    QLineEdit* m_latitudeBox = nullptr;        // LatitudeText
    QPushButton* m_setLatitudeButton = nullptr;  // SetLatitudeButton
    QLabel* m_latitudeShown = nullptr;         // LatitudeValue
    QTableWidget* m_table = nullptr;           // TargetTable
    QLineEdit* m_nameBox = nullptr;            // NameText
    QLineEdit* m_raBox = nullptr;              // RightAscensionText
    QLineEdit* m_decBox = nullptr;             // DeclinationText
    QPushButton* m_addButton = nullptr;        // AddButton
    QPushButton* m_changeButton = nullptr;     // ChangeButton
    QPushButton* m_removeButton = nullptr;     // RemoveButton
    QLabel* m_message = nullptr;               // MessageLabel
    QPushButton* m_closeButton = nullptr;      // CloseButton
};

}  // namespace kelvora
