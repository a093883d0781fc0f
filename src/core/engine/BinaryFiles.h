#pragma once

#include <string>
#include <string_view>

namespace plimo {

// Tells files that are plainly not text (images, archives, programs, fonts...) from text, so
// that they are never read as style sheets or mark-up and written over. Text is bytes: any
// byte value may appear in it, NUL included; what gives a file away is a known signature at
// its start or a large share of control characters in its first few kilobytes.

// What the first bytes of a file say it is ("a PNG image", "binary data"); empty for text.
std::string BinaryKindOf(std::string_view head);
// The same for the first few kilobytes of a file; empty for text or a file that cannot be read.
std::string BinaryKindOfFile(const std::string& path);

} // namespace plimo
