#pragma once

#include <QString>
#include <string>

namespace plimo {

// Paths go through the file system's own encoding, not the display codec: a file name
// that is not valid UTF-8 still names the same file after a round trip.
QString PathText(const std::string& path);
std::string PathBytes(const QString& path);

} // namespace plimo
