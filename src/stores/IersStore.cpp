/*
 * Reads and replaces the stored copy of an IERS file. read() and the static readFile() share one
 * path: the file is gathered in 256 KiB pieces under a size cap, then parsed into days. keep()
 * overwrites the stored copy whole. Only the folder is held, and the path is rebuilt on each call.
 */
#include "stores/IersStore.h"

#include "formats/Fields.h"
#include "platform/Files.h"
#include "stores/DataFolder.h"

namespace kelvora {

IersStore::IersStore(QString dataDir)
    : m_dir(std::move(dataDir))
{
}

QString IersStore::path() const
{
    return storedPath(m_dir, kFileName);
}

IersStore::Read IersStore::read() const
{
    return readFile(path());
}

IersStore::Read IersStore::readFile(const QString& path)
{
    Read read;
    bool tooLarge = false;
    const PieceReadResult result = readInPieces(path, 256 * 1024, [&](QByteArrayView piece) {
        // Once the cap would be passed, the flag is set and every later piece is dropped. A file
        // of exactly kMaxBytes is kept; one byte more is not.
        if (tooLarge || read.bytes.size() + piece.size() > kMaxBytes) {
            tooLarge = true;
            return;
        }
        read.bytes.append(piece);
    });
    switch (result.status) {
    case PieceReadResult::Status::Missing:
        read.status = Read::Status::Missing;
        return read;
    case PieceReadResult::Status::Failed:
        read.status = Read::Status::Failed;
        read.error = result.error;
        return read;
    case PieceReadResult::Status::Read:
        break;
    }
    // An oversized file reports TooLarge with no bytes and is not parsed.
    if (tooLarge) {
        read.status = Read::Status::TooLarge;
        read.bytes.clear();
        return read;
    }
    read.iers = clock::parseIersFile(formats::viewOf(read.bytes));
    return read;
}

FileResult IersStore::keep(const QByteArray& bytes) const
{
    return replaceFile(path(), bytes);
}

}  // namespace kelvora
