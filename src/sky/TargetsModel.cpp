/*
 * Serves the targets list as a Qt table. m_lines mirrors "Targets" line for line, and m_places
 * holds, at the same index, the four place texts last computed for that line. An edit goes through
 * storeEdited: it edits a copy, stores the copy through m_store, and only then replaces m_lines.
 * After that the model tells the view through row insertion, row removal or dataChanged, and a new
 * or changed line shows dashes until the next face. showFace computes the places from a face's
 * instant, the longitude and the latitude if one is set. data answers each role from the line and
 * its texts.
 */
#include "sky/TargetsModel.h"

#include "clock/Angles.h"
#include "sky/StoredEdit.h"
#include "sky/TargetTexts.h"
#include "sky/TargetsMessages.h"
#include "formats/ObservingFile.h"

#include <QFont>

namespace kelvora {

namespace {

// Shown for a place not yet computed, and for altitude and up when there is no latitude.
const QString kDash = QStringLiteral("\u2014");

}  // namespace

TargetsModel::TargetsModel(Store store, QObject* parent)
    : QAbstractTableModel(parent)
    , m_store(std::move(store))
{
}

void TargetsModel::setLines(std::vector<clock::TargetLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    // m_places is rebuilt with the lines so the two always have the same length. Inside the reset
    // the view asks for nothing.
    m_places.clear();
    for (const clock::TargetLine& line : m_lines)
        m_places.push_back(unknownPlace(line));
    endResetModel();
}

int TargetsModel::damagedCount() const
{
    int damaged = 0;
    for (const clock::TargetLine& line : m_lines) {
        if (!line.target)
            ++damaged;
    }
    return damaged;
}

void TargetsModel::setObservedName(std::optional<std::string> name)
{
    // Both the old and the new observed row are repainted: the old one loses its bold, and the new
    // one gains it. A row of -1 is skipped.
    const int before = observedRow();
    m_observedName = std::move(name);
    const int after = observedRow();
    for (const int row : {before, after}) {
        if (row >= 0)
            emit dataChanged(index(row, NameColumn), index(row, NameColumn), {Qt::FontRole, Qt::AccessibleDescriptionRole});
    }
}

std::optional<clock::Target> TargetsModel::observedTarget() const
{
    return clock::observedTarget(m_observedName, m_lines);
}

int TargetsModel::observedRow() const
{
    if (!m_observedName)
        return -1;
    for (size_t row = 0; row < m_lines.size(); ++row) {
        // A damaged line has no target, so it never matches. If two lines are named Vega, the
        // upper one is observed.
        if (m_lines[row].target && m_lines[row].target->name == *m_observedName)
            return static_cast<int>(row);
    }
    return -1;
}

FileResult TargetsModel::storeEdited(const std::function<void(std::vector<clock::TargetLine>&)>& edit)
{
    return kelvora::storeEdited(m_lines, m_store, edit);
}

FileResult TargetsModel::add(const clock::Target& target)
{
    const clock::TargetLine line{clock::targetFileLine(target), target};
    // Taken before the edit, this is the index the new row gets: with 5 lines it is row 5.
    const int row = rowCount();
    const FileResult stored = storeEdited([&](std::vector<clock::TargetLine>& lines) { lines.push_back(line); });
    if (!stored.ok)
        return stored;
    // The list already holds the row; the view hears of it now.
    beginInsertRows(QModelIndex(), row, row);
    // m_places grows inside the insertion so that, once the view asks, each row again has both a
    // line and its texts.
    m_places.push_back(unknownPlace(line));
    endInsertRows();
    return stored;
}

FileResult TargetsModel::change(int row, const clock::Target& target)
{
    const clock::TargetLine line{clock::targetFileLine(target), target};
    const FileResult stored = storeEdited(
        [&](std::vector<clock::TargetLine>& lines) { lines[static_cast<size_t>(row)] = line; });
    if (!stored.ok)
        return stored;
    m_places[static_cast<size_t>(row)] = unknownPlace(line);
    // Every column is repainted, since the name, the coordinates and the place texts all changed.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return stored;
}

FileResult TargetsModel::remove(int row)
{
    const FileResult stored = storeEdited(
        [&](std::vector<clock::TargetLine>& lines) { lines.erase(lines.begin() + row); });
    if (!stored.ok)
        return stored;
    beginRemoveRows(QModelIndex(), row, row);
    m_places.erase(m_places.begin() + row);
    endRemoveRows();
    return stored;
}

TargetsModel::PlaceTexts TargetsModel::unknownPlace(const clock::TargetLine& line)
{
    // A target waits for a face with dashes; a damaged line has no place at all.
    const QString text = line.target ? kDash : QString();
    // A damaged line gets empty texts, so its place columns stay blank rather than showing dashes.
    return {text, text, text, text};
}

void TargetsModel::clearPlaces()
{
    for (size_t row = 0; row < m_lines.size(); ++row)
        m_places[row] = unknownPlace(m_lines[row]);
    placesChanged();
}

void TargetsModel::placesChanged()
{
    // Only the four place columns, from hour angle to up, are repainted, over every row.
    emit dataChanged(index(0, HourAngleColumn), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

void TargetsModel::showFace(const clock::Face& face)
{
    // When the face has no time, or there are no lines, the texts are left as they were.
    if (face.utcTime.empty() || m_lines.empty())
        return;
    // m_equinoxes is kept across faces. m_orientation stays null until setEarthOrientation is
    // called.
    const std::optional<clock::TimeScales> now = clock::timeScalesAt(face.utc, &m_equinoxes, m_orientation);
    // Without a latitude the site has none, and observe gives no altitude.
    clock::Site site{clock::longitudeRadians(face.observerLongitude), std::nullopt};
    if (m_latitude)
        site.latitude = clock::radiansFromDegrees(*m_latitude);
    // When the time scales or the frame cannot be had, every place goes back to dashes instead of
    // keeping the texts of an older instant.
    if (!now || !m_frame.update(*now, site)) {
        clearPlaces();
        return;
    }
    for (size_t row = 0; row < m_lines.size(); ++row) {
        const clock::TargetLine& line = m_lines[row];
        if (!line.target)
            continue;
        const clock::TargetPlace place = m_frame.observe(*line.target);
        PlaceTexts& texts = m_places[row];
        texts.hourAngle = targets::hourAngleShown(place.hourAngle);
        // The next transit is written as the local time of day, secondsToTransit after the face's
        // local time.
        texts.transit = QString::fromStdString(clock::timeOfDayAfter(face.local, place.secondsToTransit));
        if (place.altitude) {
            const double degrees = clock::degreesFromRadians(*place.altitude);
            texts.altitude = targets::altitudeShown(degrees);
            // Up is "yes" only above 0 degrees. At 0.04 degrees the altitude shows "+0.0°" with
            // "yes", and at exactly 0 it shows "no".
            texts.up = degrees > 0.0 ? QStringLiteral("yes") : QStringLiteral("no");
        } else {
            texts.altitude = kDash;
            texts.up = kDash;
        }
    }
    placesChanged();
}

int TargetsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int TargetsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TargetsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto row = static_cast<size_t>(index.row());
    const clock::TargetLine& line = m_lines[row];
    const bool damagedName = !line.target && index.column() == NameColumn;
    const bool observedName = index.column() == NameColumn && index.row() == observedRow();
    switch (role) {
    case Qt::DisplayRole:
        // Only DisplayRole goes on to the column switch. Font, description and tooltip are
        // answered for the name cell alone.
        break;
    case Qt::FontRole:
        if (damagedName || observedName) {
            QFont font;
            // A damaged name is italic and the observed name is bold. A damaged line is never the
            // observed row, so the two never meet.
            font.setItalic(damagedName);
            font.setBold(observedName);
            return font;
        }
        return {};
    case Qt::AccessibleDescriptionRole:
        return observedName ? QVariant(targets::observedTargetCell()) : QVariant();
    case Qt::ToolTipRole:
        return damagedName ? QVariant(targets::damagedLineToolTip()) : QVariant();
    default:
        return {};
    }
    const PlaceTexts& place = m_places[row];
    switch (static_cast<Column>(index.column())) {
    case NameColumn:
        // A damaged line shows its own text, with each tab as two blanks, after "Damaged line: ".
        return line.target ? targets::fromUtf8(line.target->name)
                           : targets::damagedLineCell(targets::damagedLineShown(line.text));
    case RaColumn:
        // A damaged line's coordinate cells are blank.
        return line.target ? targets::rightAscensionShown(line.target->rightAscension) : QString();
    case DecColumn:
        return line.target ? targets::declinationShown(line.target->declination) : QString();
    case HourAngleColumn:
        return place.hourAngle;
    case TransitColumn:
        return place.transit;
    case AltitudeColumn:
        return place.altitude;
    case UpColumn:
        return place.up;
    case ColumnCount:
        break;
    }
    return {};
}

QVariant TargetsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (static_cast<Column>(section)) {
    case NameColumn: return QStringLiteral("Name");
    case RaColumn: return QStringLiteral("RA (J2000)");
    case DecColumn: return QStringLiteral("Dec (J2000)");
    case HourAngleColumn: return QStringLiteral("Hour angle");
    case TransitColumn: return QStringLiteral("Next transit");
    case AltitudeColumn: return QStringLiteral("Altitude");
    case UpColumn: return QStringLiteral("Up");
    case ColumnCount: break;
    }
    return {};
}

Qt::ItemFlags TargetsModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but not edited. Edits come only through add, change and remove.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace kelvora
