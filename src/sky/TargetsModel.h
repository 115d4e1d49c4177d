#pragma once

#include "clock/Face.h"
#include "clock/SkyPlaces.h"
#include "clock/SkyTargets.h"
#include "formats/TargetsFile.h"
#include "clock/SkyTime.h"
#include "platform/FileResult.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvora {

// The list of targets as "Targets" holds it, one row a line, damaged lines included, and the
// places of the targets at the last face shown. The model owns the list: an edit (add, change,
// remove) is first stored through the store it is given, and the rows change only when the
// store took it; when it did not, the model holds what it held and the reason is returned.
class TargetsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn, RaColumn, DecColumn, HourAngleColumn, TransitColumn, AltitudeColumn, UpColumn,
                  ColumnCount };

    // Writes the whole list, as it is to be kept.
    using Store = std::function<FileResult(const std::vector<clock::TargetLine>&)>;

    explicit TargetsModel(Store store, QObject* parent = nullptr);

    // The list as read, without storing it; the places wait for the next face.
    void setLines(std::vector<clock::TargetLine> lines);
    const clock::TargetLine& line(int row) const { return m_lines[static_cast<size_t>(row)]; }
    int damagedCount() const;

    // The name "Observing" holds, as read or as chosen. The target observed is the first whole
    // target of that name; where the list has none (it was renamed or removed), none is. Its
    // name shows in bold.
    void setObservedName(std::optional<std::string> name);
    const std::optional<std::string>& observedName() const { return m_observedName; }
    std::optional<clock::Target> observedTarget() const;
    int observedRow() const;  // -1 where no target is observed

    // The latitude in degrees, or none (altitudes then show a dash).
    void setLatitude(std::optional<double> degrees) { m_latitude = degrees; }

    FileResult add(const clock::Target& target);
    FileResult change(int row, const clock::Target& target);
    FileResult remove(int row);

    // The places of the targets at a face's instant.
    void showFace(const clock::Face& face);
    // UT1 and the pole from the IERS's values from now on; the table outlives the model.
    void setEarthOrientation(const clock::EarthOrientationTable* table) { m_orientation = table; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The texts of a target's place: hour angle, next transit, altitude, above the horizon.
    struct PlaceTexts {
        QString hourAngle;
        QString transit;
        QString altitude;
        QString up;
    };

    // The list with one edit made, kept only when stored; the one place an edit can fail.
    FileResult storeEdited(const std::function<void(std::vector<clock::TargetLine>&)>& edit);
    static PlaceTexts unknownPlace(const clock::TargetLine& line);
    void clearPlaces();
    void placesChanged();

    Store m_store;
    std::vector<clock::TargetLine> m_lines;  // as in the file, damaged lines included
    std::vector<PlaceTexts> m_places;        // one per line
    std::optional<double> m_latitude;        // degrees
    std::optional<std::string> m_observedName;
    clock::SkyFrame m_frame;
    clock::EquinoxesCache m_equinoxes;
    const clock::EarthOrientationTable* m_orientation = nullptr;
};

}  // namespace kelvora
