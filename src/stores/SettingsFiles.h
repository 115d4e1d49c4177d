#pragma once

#include "clock/Sidereal.h"
#include "formats/RedLightFile.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kelvora {

// The observer's settings, each a one-line text file in the program directory:
// "Zone" holds the zone index as " 3 " CR LF, "Userlongitude" the longitude text as
// "W075.50" CR LF, "Computerzone" whether the clock follows the computer's own time zone
// instead of the zone index ("1" CR LF on, "0" CR LF off), and "Redlight" whether Red Light
// is on and its brightness, two lines ("on" CR LF "60" CR LF). Nothing is cached: every call
// opens, reads or writes, and closes.
class SettingsFiles {
public:
    static constexpr const char* kZoneFile = "Zone";
    static constexpr const char* kLongitudeFile = "Userlongitude";
    static constexpr const char* kComputerZoneFile = "Computerzone";
    static constexpr const char* kRedLightFile = clock::kRedLightFileName;

    explicit SettingsFiles(QString dataDir);

    // The stored zone index, or nothing when the file is missing, unreadable or holds no
    // whole number from 0 to 9.
    std::optional<int> readZone() const;

    // The first field of the stored longitude line, or nothing when the file is missing or
    // unreadable. The text is as stored: it may be short or damaged.
    std::optional<QByteArray> readLongitude() const;
    // The observer's longitude as the clock reads it from that text (W 000.00 where it is
    // missing or unusable).
    clock::Longitude readObserverLongitude() const;

    // Replace the file with the index as one line (replaceFile); on failure the reason, and
    // the old file is left as it was.
    FileResult writeZone(int index) const;
    FileResult writeLongitude(QByteArrayView text) const;

    // Whether the computer's own time zone is in force: only a first field "1" says so; a
    // missing, unreadable or other file says no.
    bool readComputerZone() const;
    // Stores the choice; on failure the reason, the old file left as it was.
    FileResult writeComputerZone(bool on) const;

    // Red Light as stored, read tolerantly: off at the default brightness where the file is
    // missing, unreadable or damaged.
    clock::RedLightSetting readRedLight() const;
    // Stores it; on failure the reason, the old file left as it was.
    FileResult writeRedLight(const clock::RedLightSetting& setting) const;

    QString zonePath() const;
    QString longitudePath() const;
    QString computerZonePath() const;
    QString redLightPath() const;

private:
    QString m_dir;
};

}  // namespace kelvora
