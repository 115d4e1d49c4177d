#pragma once

#include <QString>

namespace kelvora {

// The outcome of a file operation: on failure, the system's reason in words.
struct FileResult {
    bool ok = true;
    QString error;

    static FileResult failure(QString reason) { return {false, std::move(reason)}; }
};

}  // namespace kelvora
