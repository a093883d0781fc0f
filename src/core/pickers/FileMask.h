#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// The Files page's filter: wildcard patterns separated by ";". A pattern and a file name
// are each split at their last "." into a name and an extension part; a name matches when,
// for some pattern, both parts match ("*" anything, "*" and "?" wildcards, else equal text),
// letter case ignored.
class FileMask {
public:
    explicit FileMask(std::string_view text = "*.*");

    bool Matches(std::string_view fileName) const;
    const std::vector<std::string>& Patterns() const { return m_patterns; }

private:
    // Blanks around a pattern are dropped: the preset "*.js; *.htc" means both patterns,
    // and no file name begins with a blank. An empty mask shows every file.
    std::vector<std::string> m_patterns;
};

// One part of a pattern against one part of a name: "*" any run (also none), "?" one
// character, anything else equal ignoring ASCII case.
bool WildcardMatch(std::string_view pattern, std::string_view text);

// Image files get "background-image" and a picture in their tool tip.
bool IsImageFileName(std::string_view fileName);

} // namespace plimo
