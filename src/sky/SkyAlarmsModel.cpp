/*
 * Presents the lines of "SkyAlarms" as a four-column table and sends every edit through the given
 * store before the rows move. storeEdited hands each edit to kelvora::storeEdited, which keeps the
 * edited list only when it was stored. Row insertion, removal and change signals are emitted only
 * after a successful store. m_next holds one display string per line, in step with m_lines, and
 * only showNext fills it; setLines and change blank it, so a new or changed alarm shows a dash
 * until the next showNext.
 */
#include "sky/SkyAlarmsModel.h"

#include "sky/SkyAlarmTexts.h"
#include "sky/StoredEdit.h"

#include <QFont>

namespace kelvora {

namespace {

const QString kDash = QStringLiteral("\u2014");

clock::SkyAlarmLine lineOf(const clock::SkyAlarm& alarm)
{
    // A new or changed line takes its text from skyAlarmFileLine, so the line's text and its alarm
    // describe the same thing.
    return {clock::skyAlarmFileLine(alarm), alarm};
}

}  // namespace

QString skyAlarmDamagedCell(const std::string& text)
{
    // Tab characters in the raw line become two spaces in the single-line cell.
    return QStringLiteral("Damaged line: ")
        + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).replace(QLatin1Char('\t'), QStringLiteral("  "));
}

QString skyAlarmDamagedToolTip()
{
    return QStringLiteral("This line of \"SkyAlarms\" holds no alarm; it is kept as it is and never rings.");
}

SkyAlarmsModel::SkyAlarmsModel(Store store, QObject* parent)
    : QAbstractTableModel(parent)
    , m_store(std::move(store))
{
}

void SkyAlarmsModel::setLines(std::vector<clock::SkyAlarmLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    // Every next-ring text is blanked, one per line; data() indexes m_next by row, so it must
    // always have the size of m_lines.
    m_next.assign(m_lines.size(), QString());
    endResetModel();
}

int SkyAlarmsModel::damagedCount() const
{
    // A damaged line is one whose alarm optional is empty.
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [](const auto& line) { return !line.alarm; }));
}

FileResult SkyAlarmsModel::storeEdited(const std::function<void(std::vector<clock::SkyAlarmLine>&)>& edit)
{
    return kelvora::storeEdited(m_lines, m_store, edit);
}

FileResult SkyAlarmsModel::add(const clock::SkyAlarm& alarm)
{
    // The new row's index is taken before the store, while it still equals the old row count.
    const int row = rowCount();
    const FileResult stored = storeEdited([&](auto& lines) { lines.push_back(lineOf(alarm)); });
    if (!stored.ok)
        return stored;
    // Rows are announced only after a successful store; on failure the model and its views stay as
    // they were. m_next grows in step.
    beginInsertRows(QModelIndex(), row, row);
    m_next.emplace_back();
    endInsertRows();
    return stored;
}

FileResult SkyAlarmsModel::change(int row, const clock::SkyAlarm& alarm)
{
    const FileResult stored = storeEdited([&](auto& lines) { lines[static_cast<size_t>(row)] = lineOf(alarm); });
    if (!stored.ok)
        return stored;
    // The old next-ring text no longer applies, so the cell shows a dash until showNext runs.
    // Every column of the row is reported changed.
    m_next[static_cast<size_t>(row)].clear();
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return stored;
}

FileResult SkyAlarmsModel::remove(int row)
{
    // The row is assumed valid, since the window passes only a selected row.
    const FileResult stored = storeEdited([&](auto& lines) { lines.erase(lines.begin() + row); });
    if (!stored.ok)
        return stored;
    beginRemoveRows(QModelIndex(), row, row);
    m_next.erase(m_next.begin() + row);
    endRemoveRows();
    return stored;
}

void SkyAlarmsModel::showNext(SkyAlarmSchedule& schedule, double now)
{
    // Each row gets one of four texts: blank for a damaged line, the standing text for an alarm
    // that cannot ring, a note when nextRing finds nothing, or the ring time.
    for (size_t row = 0; row < m_lines.size(); ++row) {
        const std::optional<clock::SkyAlarm>& alarm = m_lines[row].alarm;
        if (!alarm) {
            m_next[row].clear();
            continue;
        }
        const SkyAlarmStanding standing = schedule.standing(*alarm);
        if (standing != SkyAlarmStanding::Armed) {
            m_next[row] = skyAlarmStandingText(standing);
            continue;
        }
        const std::optional<SkyAlarmRing> ring = schedule.nextRing(*alarm, now);
        if (!ring) {
            m_next[row] = QStringLiteral("Its event does not come in the next nights");
            continue;
        }
        const NightZone& zone = schedule.sky().zone;
        // Adding 30 seconds before taking the date rounds to the nearest minute for the day shown,
        // so a ring at 23:59:40 local time is dated on the following day.
        const QDateTime local = zone.localOf(ring->ringAt).addSecs(30);
        // The result reads as a weekday, day and month, the ring's minute text, then the event's
        // minute text in parentheses.
        m_next[row] = local.toString(QStringLiteral("ddd d MMM ")) + zone.minuteText(ring->ringAt)
            + QStringLiteral(" (event at %1)").arg(zone.minuteText(ring->eventAt));
    }
    // On an empty list, row 0 to rowCount()-1 would be an invalid range, hence the check. Only the
    // Next ring column's display role is announced.
    if (!m_lines.empty())
        emit dataChanged(index(0, NextColumn), index(rowCount() - 1, NextColumn), {Qt::DisplayRole});
}

int SkyAlarmsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int SkyAlarmsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SkyAlarmsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto row = static_cast<size_t>(index.row());
    const clock::SkyAlarmLine& line = m_lines[row];
    // Of a damaged row, only the Event cell has content, an italic font and a tooltip; its other
    // cells are empty.
    const bool damagedCell = !line.alarm && index.column() == EventColumn;
    switch (role) {
    case Qt::DisplayRole:
        break;
    case Qt::FontRole:
        if (damagedCell) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::ToolTipRole:
        return damagedCell ? QVariant(skyAlarmDamagedToolTip()) : QVariant();
    default:
        return {};
    }
    // Only the display role gets past the switch above.
    if (!line.alarm)
        return damagedCell ? skyAlarmDamagedCell(line.text) : QString();
    const clock::SkyAlarm& alarm = *line.alarm;
    switch (static_cast<Column>(index.column())) {
    case EventColumn:
        return skyAlarmEventTitle(alarm);
    case OffsetColumn:
        return skyAlarmOffsetText(alarm.offsetMinutes);
    case OnColumn:
        return alarm.on ? QStringLiteral("on") : QStringLiteral("off");
    case NextColumn:
        // An empty text, meaning not yet computed or blanked by change, is shown as a dash.
        return m_next[row].isEmpty() ? kDash : m_next[row];
    // ColumnCount is not a real column and falls through to an empty value.
    case ColumnCount:
        break;
    }
    return {};
}

QVariant SkyAlarmsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (static_cast<Column>(section)) {
    case EventColumn: return QStringLiteral("Event");
    case OffsetColumn: return QStringLiteral("Offset");
    case OnColumn: return QStringLiteral("On");
    case NextColumn: return QStringLiteral("Next ring");
    case ColumnCount: break;
    }
    return {};
}

Qt::ItemFlags SkyAlarmsModel::flags(const QModelIndex& index) const
{
    // Rows can be selected but not edited in place; edits go through the window's editor.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace kelvora
