#pragma once

#include <QString>

namespace kelvora {

// Where this copy of Kelvora lives, and so where it keeps its files.
//
// A copy comes in one of two layouts. A program folder of its own holds the executable with
// its parts beside it: the build folder, a portable copy, an install into ~/.local/opt/kelvora.
// A system install puts the executable into .../bin and its parts into .../lib/kelvora: the
// Debian packages (/usr/bin/kelvora, /usr/lib/kelvora/), wherever the tree is unpacked.
struct Installation {
    QString programDir;  // the executable's folder
    QString partsDir;    // the folder of the parts loaded with their first use
    bool systemInstall = false;

    // The layout around the executable's folder: a system install where ../lib/kelvora is a
    // folder and no part lies beside the executable.
    static Installation around(const QString& programDir);

    // The user guide shipped with this copy, an HTML page with its pictures beside it:
    // guide/index.html in the program folder, ../share/kelvora/guide/index.html of a system
    // install (/usr/share/kelvora/guide/index.html for the Debian packages).
    QString guidePath() const;

    // The running program's own.
    static const Installation& running();
};

// The names of the files the program keeps (settings, the log), for the decision below.
inline constexpr const char* kKeptFileNames[] = {"Zone",         "Userlongitude", "EventLog",
                                                 "EventLog.csv", "Userlatitude",  "Targets",
                                                 "Computerzone"};

// Whether the user may write the file or folder at path (access(2) with W_OK, through the
// file-system seam).
bool userMayWrite(const QString& path);

// The folder for "Zone", "Userlongitude", "EventLog" and every file added later, decided once
// at start and the same for all of them:
// - beside the program, in a program folder of its own that the user may write, or that
//   already holds one of those files for the user to write (a shared folder made ready);
// - otherwise, and always for a system install, $XDG_DATA_HOME/kelvora, or
//   ~/.local/share/kelvora where XDG_DATA_HOME is unset or not an absolute path. That folder
//   is made (for the user alone) when missing; where it cannot be made, the files' own writes
//   say so when they fail.
QString chooseDataFolder(const Installation& installation, const QString& xdgDataHome, const QString& home);

}  // namespace kelvora
