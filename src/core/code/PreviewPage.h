#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimo {

// A preview page's mark-up with its preview style and its body's content replaced, for a
// browser that can only show a whole page. The preview style is the content of the page's
// second style element; a page with fewer gets one of its own in front of its first, so
// that the page's own styles come after it as they do in the live browser. No text given:
// that part stays as the page has it.
std::string ComposePreviewPage(std::string_view page, const std::optional<std::string>& style,
                               const std::optional<std::string>& body);

} // namespace plimo
