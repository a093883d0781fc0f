#pragma once

#include <QString>
#include <string>

namespace plimo {

// The core keeps text as bytes; the widgets show it decoded: as UTF-8 when the bytes are
// valid UTF-8, else as Latin-1, and encode what the user types back the same way, so that
// a file that is not UTF-8 survives display and editing byte for byte.
enum class TextEncoding { Utf8, Latin1 };

TextEncoding EncodingOf(const std::string& bytes);
QString FromBytes(const std::string& bytes);
QString FromBytes(const std::string& bytes, TextEncoding encoding);
// Characters that Latin-1 cannot hold are written as UTF-8 rather than lost.
std::string ToBytes(const QString& text, TextEncoding encoding);

} // namespace plimo
