#pragma once

#include "formats/SkyAlarmsFile.h"
#include "platform/FileResult.h"
#include "sky/SkyAlarmSchedule.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

namespace kelvora {

// The sky alarms as "SkyAlarms" holds them, one row a line, damaged lines included, with each
// alarm's next ring or why it never rings. Like the targets' list, the model owns the lines:
// an edit is first stored through the store it is given, and the rows change only when the
// store took it; when it did not, the model holds what it held and the reason is returned.
class SkyAlarmsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { EventColumn, OffsetColumn, OnColumn, NextColumn, ColumnCount };

    // Writes the whole list, as it is to be kept.
    using Store = std::function<FileResult(const std::vector<clock::SkyAlarmLine>&)>;

    explicit SkyAlarmsModel(Store store, QObject* parent = nullptr);

    // The list as read, without storing it; the next rings wait for showNext().
    void setLines(std::vector<clock::SkyAlarmLine> lines);
    const std::vector<clock::SkyAlarmLine>& lines() const { return m_lines; }
    const clock::SkyAlarmLine& line(int row) const { return m_lines[static_cast<size_t>(row)]; }
    int damagedCount() const;

    FileResult add(const clock::SkyAlarm& alarm);
    FileResult change(int row, const clock::SkyAlarm& alarm);
    FileResult remove(int row);

    // Each alarm's next ring after an instant, or why it never rings.
    void showNext(SkyAlarmSchedule& schedule, double now);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The list with one edit made, kept only when stored.
    FileResult storeEdited(const std::function<void(std::vector<clock::SkyAlarmLine>&)>& edit);

    Store m_store;
    std::vector<clock::SkyAlarmLine> m_lines;  // as in the file, damaged lines included
    std::vector<QString> m_next;               // one per line
};

// What a damaged line of "SkyAlarms" is shown as, and its tooltip.
QString skyAlarmDamagedCell(const std::string& text);
QString skyAlarmDamagedToolTip();

}  // namespace kelvora
