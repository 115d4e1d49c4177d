#pragma once

#include "platform/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace kelvora {

// The start of a regular file, at most maxBytes, up to the first line end; nothing when the
// file is missing, is no regular file (a directory, a pipe) or cannot be read. Never reads
// more than maxBytes however large the file is, and never blocks on a pipe.
std::optional<QByteArray> readFirstLine(const QString& path, qsizetype maxBytes = 256);

// Every function here reaches the files through fileSystem() (platform/FileSystem.h): the
// system's calls, or a test's double in their place.

// Replaces a file's whole content. Where the directory lets us create a file, a temporary
// file beside the target is written, flushed and renamed over it, so a crash or a full disk
// leaves the old content, never a half one. Where it does not (a program directory the user
// cannot add files to, holding files the user may write), the existing regular file is
// written in place: its old bytes are kept until the new ones are written in full, and put
// back if the write fails. A link in the file's place stays a link; a file the user may not
// write is left as it is.
FileResult replaceFile(const QString& path, QByteArrayView bytes);

// The temporary file of a replacement is the target's path, this infix and six letters or
// digits; removed again by a replacement that fails.
inline constexpr const char* kTemporaryInfix = ".new-";
bool isTemporaryFileOf(const QString& candidate, const QString& path);

// Appends bytes to a regular file, creating it when missing, in one write where the system
// allows; a write that fails part-way is cut back to the old length, so a failure never
// leaves a fragment behind what was there. A file this call created is removed again when
// nothing could be written to it.
FileResult appendToFile(const QString& path, QByteArrayView bytes);

// Appends one line to a regular file of lines, creating it when missing, as appendToFile does.
// A file that is new or empty gets the header first; one whose last line was left without its
// end (a damaged file) gets a CR LF first, so the new line always stands on a line of its own.
// A file this call created is removed again when nothing could be written to it.
FileResult appendLineToFile(const QString& path, QByteArrayView line, QByteArrayView header);

// Reads a regular file from the start in pieces of at most pieceBytes and hands each to
// sink. A missing file is told apart from one that is no regular file or cannot be read.
struct PieceReadResult {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Read;
    QString error;
};
PieceReadResult readInPieces(const QString& path, qsizetype pieceBytes,
                             const std::function<void(QByteArrayView)>& sink);

// What is at a path, following links; nothing when nothing is there. writable: the owner's
// write permission is set and this user may write the file.
struct FileStatus {
    enum class Kind { Regular, Directory, Other };
    Kind kind = Kind::Regular;
    qint64 size = 0;
    bool writable = false;
};
std::optional<FileStatus> fileStatus(const QString& path);

// The bytes of a file kept one entry a line, at most maxBytes of them; a line the limit cuts is
// left out. notWritable says why the file may not be written back: it could not be read (the
// file named fileName in the sentence), or was read in part; it stays empty where the file was
// read whole or is missing (then no bytes).
QByteArray readListFile(const QString& path, const char* fileName, qsizetype maxBytes, QString& notWritable);

// The whole of a regular file of at most maxBytes; nothing when it is missing, is no regular
// file (a directory, a pipe, a device), cannot be read or is larger. Never blocks on a pipe and
// never reads more than maxBytes and one byte, however large the file grows.
std::optional<QByteArray> readWholeFile(const QString& path, qsizetype maxBytes);

// Removes a file; one already missing counts as removed.
FileResult removeFile(const QString& path);

// At most count bytes of a regular file from offset on (fewer where it ends sooner); nothing
// when it is missing, no regular file, or cannot be read.
std::optional<QByteArray> readRange(const QString& path, qint64 offset, qint64 count);

// Cuts a regular file to length bytes.
FileResult cutFile(const QString& path, qint64 length);

// The system's reason for an errno value, in words.
QString reasonFor(int error);

}  // namespace kelvora
