#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvora {

// What an application entry (a .desktop file) says about starting its program.
struct DesktopEntry {
    QString id;  // desktop file ID: the path below applications/ with '/' as '-'
    QString exec;
    QString tryExec;
    QStringList categories;
    bool application = false;  // Type=Application
    bool hidden = false;
    bool noDisplay = false;
    bool terminal = false;
};

// Reads the [Desktop Entry] group of an application entry; nothing when the file cannot be
// read or is no desktop entry.
std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& id);

// The entries of every application directory (searched with their subdirectories), by desktop
// file ID; a directory earlier in the list hides an entry of the same ID in a later one.
// Files that are no desktop entry are left out.
QList<DesktopEntry> installedDesktopEntries(const QStringList& dirs);

// The program and arguments of an Exec value as it stands in the file: string escapes
// (\s \n \t \r \\) undone, then split at blanks with double quotes and their backslash
// escapes, field codes (%f %U %i ...) removed with any argument they leave empty, and %%
// made %. Nothing when the value is empty or malformed (an open quote, an unknown field code).
std::optional<QStringList> parseExec(const QString& value);

}  // namespace kelvora
