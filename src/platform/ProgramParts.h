#pragma once

#include <QString>

#include <functional>

class QObject;

namespace kelvora {

// Kelvora's heavy parts (the web engine, Qt's print support) live in plugins beside the
// executable and are loaded with their first use, so that a start costs none of them.

// The path of a part beside the running program.
QString programPartPath(const QString& fileName);

// The plugin object of the part at path, whose interface must be iid. The part is read
// without loading it first; only Kelvora's own part of this version gets further. beforeLoading
// runs just before its library loads, once. A part stays loaded until the program ends, and
// later calls return the same object.
// On failure: nothing, and reason ends the sentence "... cannot be opened: " for the user.
QObject* loadProgramPart(const QString& path, const char* iid, const std::function<void()>& beforeLoading,
                         QString& reason);

}  // namespace kelvora
