#pragma once

#include <string>
#include <string_view>
#include <vector>

// Slips of spelling that the program's first captions and hints held. Ids and stored names
// keep them ("HelpContens"); no text the user reads may.
inline constexpr std::string_view kKnownMisspellings[] = {
    "Contens", "propirties", "Transtional", "currnet", "Extaention", "avtive", "Standart",
};

// The misspellings a user-visible text holds, whatever their case.
inline std::vector<std::string> MisspellingsIn(std::string_view text) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return out;
    };
    const std::string haystack = lower(text);
    std::vector<std::string> found;
    for (std::string_view word : kKnownMisspellings)
        if (haystack.find(lower(word)) != std::string::npos)
            found.emplace_back(word);
    return found;
}
