#pragma once

#include "core/app/SessionUi.h"

#include <optional>
#include <string>
#include <vector>

class QClipboard;
class QMimeData;

namespace plimo {

// The desktop's clipboard in the program's two forms. Text goes as bytes decoded for the
// desktop, with the bytes themselves kept beside it so that a copy within the program
// comes back byte for byte. Files go as a uri-list plus the list file managers paste from.
class DesktopClipboard {
public:
    // At most this many characters per file name, as the file list reader bounds them.
    static constexpr int MaxPathLength = 1024;

    static ClipboardContent read(const QClipboard& clipboard);
    static void write(QClipboard& clipboard, const std::optional<std::string>& text,
                      const std::vector<std::string>& files);

    // The content as mime data, and the content of mime data (local files only).
    static QMimeData* toMimeData(const std::optional<std::string>& text,
                                 const std::vector<std::string>& files);
    static ClipboardContent fromMimeData(const QMimeData* data);
};

} // namespace plimo
