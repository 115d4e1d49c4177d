#pragma once

#include "platform/FileResult.h"

#include <functional>
#include <vector>

namespace kelvora {

// A list kept in a file, edited: the edit is made on a copy, the copy stored, and the list
// takes it only when the store did; otherwise the list stays as it was and the store's reason
// is returned. The one place an edit of such a list can fail.
template <class Line>
FileResult storeEdited(std::vector<Line>& lines, const std::function<FileResult(const std::vector<Line>&)>& store,
                       const std::function<void(std::vector<Line>&)>& edit)
{
    std::vector<Line> edited = lines;
    edit(edited);
    const FileResult stored = store(edited);
    if (stored.ok)
        lines = std::move(edited);
    return stored;
}

}  // namespace kelvora
