#pragma once

#include "formats/ReactionFile.h"
#include "platform/FileResult.h"

#include <QString>

#include <vector>

namespace kelvora {

// "Reaction" beside the other files of the data folder: the kept runs of reaction trials, one
// a line. Nothing is cached: every call opens, reads or writes, and closes. A damaged line is
// kept as it is; a file that could not be read whole is never written back.
class ReactionStore {
public:
    static constexpr const char* kFileName = clock::kReactionFileName;
    // More than this is no list of runs; such a file is shown in part and never rewritten.
    static constexpr qsizetype kMaxBytes = 1024 * 1024;

    explicit ReactionStore(QString dataDir);

    struct Read {
        std::vector<clock::ReactionLine> lines;
        // Why the file may not be written back: it could not be read, or was read in part.
        // Empty where it was read whole or is missing.
        QString notWritable;
    };
    Read read() const;

    // Appends a run as one line, the file made where it is missing.
    FileResult append(const clock::ReactionRun& run) const;
    // Replaces the whole file with these lines, atomically.
    FileResult write(const std::vector<clock::ReactionLine>& lines) const;

    QString path() const;

private:
    QString m_dir;
};

}  // namespace kelvora
