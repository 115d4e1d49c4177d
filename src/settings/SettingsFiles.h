#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kelvora {

// The observer's two settings, each a one-line text file in the program directory:
// "Zone" holds the zone index as " 3 " CR LF, "Userlongitude" the longitude text as
// "W075.50" CR LF. Nothing is cached: every call opens, reads or writes, and closes.
class SettingsFiles {
public:
    static constexpr const char* kZoneFile = "Zone";
    static constexpr const char* kLongitudeFile = "Userlongitude";

    explicit SettingsFiles(QString dataDir);

    // The stored zone index, or nothing when the file is missing, unreadable or holds no
    // whole number from 0 to 9.
    std::optional<int> readZone() const;

    // The first field of the stored longitude line, or nothing when the file is missing or
    // unreadable. The text is as stored: it may be short or damaged.
    std::optional<QByteArray> readLongitude() const;

    // Replace the file with the index as one line; false when it could not be written, in
    // which case the old file is left as it was.
    bool writeZone(int index) const;
    bool writeLongitude(QByteArrayView text) const;

    QString zonePath() const;
    QString longitudePath() const;

private:
    QString m_dir;
};

// The lines as they are written: " 3 " CR LF and "W075.50" CR LF.
QByteArray zoneLine(int index);
QByteArray longitudeLine(QByteArrayView text);

// The first field of a zone line read as a number: leading blanks skipped, the field ends
// at a blank, a comma or the line end. Only a whole number from 0 to 9 is an index.
std::optional<int> parseZoneIndex(QByteArrayView line);

// The first field of a longitude line: leading blanks skipped, the field ends at a comma
// or the line end.
QByteArray parseLongitudeField(QByteArrayView line);

}  // namespace kelvora
