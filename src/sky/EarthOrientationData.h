#pragma once

#include "clock/SkyEarthOrientation.h"
#include "stores/IersStore.h"

#include <QObject>
#include <QString>

class QWidget;

namespace kelvora {

class Dialogs;

// The IERS data in use: "IERS" in the data folder (its owner is stores/IersStore), a copy of
// the IERS Rapid Service file the user took in, read at start and again whenever it is
// replaced. A damaged line is skipped and counted; a missing, unreadable or damaged file leaves
// UT1 taken as UTC and is never written over but by the user's next file.
class EarthOrientationData final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kFileName = IersStore::kFileName;
    static constexpr qsizetype kMaxBytes = IersStore::kMaxBytes;

    explicit EarthOrientationData(QString dataDir, QObject* parent = nullptr);

    const clock::EarthOrientationTable& table() const { return m_table; }
    int damagedLines() const { return m_damagedLines; }
    // Why "IERS" could not be used, in a sentence; empty where it was read or is missing.
    const QString& problem() const { return m_problem; }
    QString path() const;

    // Reads "IERS" again.
    void reload();

    // Takes in the file at path: read, and where it holds days of Earth orientation values,
    // kept as "IERS" in place of the one before, which stays where the new one cannot be kept.
    // The outcome in words for the user.
    struct Taken {
        bool ok = false;
        QString message;
    };
    Taken takeFile(const QString& path);

    // The menu item's work: asks for a file in the open dialog and takes it in, saying how it
    // went in a message box.
    void askForFile(QWidget* parent, Dialogs& dialogs);

signals:
    // The table was read anew.
    void changed();

private:
    QString m_dataDir;
    clock::EarthOrientationTable m_table;
    int m_damagedLines = 0;
    QString m_problem;
};

// "The IERS data covers 1973-01-02 to 2027-12-20 (measured to 2026-12-10)" and the like: what
// the table holds, for the messages and the Time Scales window.
QString earthOrientationCoverage(const clock::EarthOrientationTable& table);

}  // namespace kelvora
