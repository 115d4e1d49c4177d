#pragma once

#include <QString>

#include <functional>

class QObject;

namespace kelvora {

// Kelvora's heavy parts (the web engine, Qt's print support) live in plugins beside the
// executable (or in .../lib/kelvora) and are loaded with their first use, so that a start
// costs none of them.

// The path of a part of the running program: beside it, or in .../lib/kelvora for a system
// install (platform/Installation).
QString programPartPath(const QString& fileName);

// Why the part at path cannot be opened when it is not there, ending the sentence
// "... cannot be opened: ": in a system install, the package that brings it.
QString missingPartReason(const QString& path);

// The plugin object of the part at path, whose interface must be iid. The part is read
// without loading it first; only Kelvora's own part of this version gets further. beforeLoading
// runs just before its library loads, once. A part stays loaded until the program ends, and
// later calls return the same object.
// On failure: nothing, and reason ends the sentence "... cannot be opened: " for the user.
QObject* loadProgramPart(const QString& path, const char* iid, const std::function<void()>& beforeLoading,
                         QString& reason);

}  // namespace kelvora
