#pragma once

#include "formats/ObservingFile.h"
#include "formats/SkyAlarmsFile.h"
#include "formats/TargetsFile.h"
#include "platform/FileResult.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace kelvora {

// The two files of the sky windows, beside "Zone" and "Userlongitude" in the data folder:
// "Userlatitude" holds the observer's latitude as "N40.50" CR LF, "Targets" the targets, one
// a line, "Observing" the name of the one being observed. Nothing is cached: every call opens, reads or writes, and closes. A damaged file is
// read as far as it makes sense and is only ever replaced on the user's word.
class SkyFiles {
public:
    static constexpr const char* kLatitudeFile = clock::kLatitudeFileName;
    static constexpr const char* kTargetsFile = clock::kTargetsFileName;
    // More than this is no list of targets; such a file is shown in part and never written.
    static constexpr qsizetype kTargetsMaxBytes = 1024 * 1024;
    // "SkyAlarms": the sky alarms, one a line, read and kept like "Targets".
    static constexpr const char* kSkyAlarmsFile = "SkyAlarms";
    static constexpr qsizetype kSkyAlarmsMaxBytes = 1024 * 1024;
    // "Observing": the name of the target being observed, one line; empty where none is.
    static constexpr const char* kObservingFile = clock::kObservingFileName;

    explicit SkyFiles(QString dataDir);

    // The stored latitude in degrees, or nothing when the file is missing, unreadable or
    // holds no latitude.
    std::optional<double> readLatitude() const;
    FileResult writeLatitude(double degrees) const;

    struct TargetsRead {
        std::vector<clock::TargetLine> lines;
        // Why the file may not be written back: it could not be read, or was read in part.
        // Empty where it was read whole or is missing.
        QString notWritable;
    };
    TargetsRead readTargets() const;
    FileResult writeTargets(const std::vector<clock::TargetLine>& lines) const;

    struct SkyAlarmsRead {
        std::vector<clock::SkyAlarmLine> lines;
        // As for the targets: why the file may not be written back, empty where it may.
        QString notWritable;
    };
    SkyAlarmsRead readSkyAlarms() const;
    FileResult writeSkyAlarms(const std::vector<clock::SkyAlarmLine>& lines) const;

    // The name "Observing" holds, or nothing where it is missing, unreadable or holds no name.
    // It is only read: a name that is no target's is left in the file until the user chooses.
    std::optional<std::string> readObserving() const;
    // The target observed, or none chosen (an empty file).
    FileResult writeObserving(const std::optional<std::string>& name) const;

    QString latitudePath() const;
    QString targetsPath() const;
    QString skyAlarmsPath() const;
    QString observingPath() const;

private:
    QString m_dir;
};

}  // namespace kelvora
