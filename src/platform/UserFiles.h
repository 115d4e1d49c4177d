#pragma once

#include "platform/FileResult.h"

#include <QByteArrayView>
#include <QString>

namespace kelvora {

// Files at paths the user chose in a save dialog (a chart, a copy of the log), as opposed to
// the stored files of the data folder, which have their owners in stores/. Reached through the
// file-system seam like every other file.

// Writes a file the user named, whole: replaced atomically where it exists (a crash or a full
// disk leaves the old content), made where it does not. Refused, with the reason in words,
// where it is the file kept (the user chose a stored file itself, whose layout a plain copy
// would break) or is a file the user may not write.
FileResult saveUserFile(const QString& path, QByteArrayView bytes, const QString& kept = QString());

}  // namespace kelvora
