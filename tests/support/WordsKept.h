#pragma once

// Whether a written text still holds what was read: each word of every selector,
// declaration, comment and at-rule read from a file is looked for in the text written from
// it. Saving twice giving the same bytes says nothing when the first save dropped content
// or wrote nothing; this does. Free of any test framework, so the fuzz targets use it too.

#include "core/engine/StringUtils.h"
#include "core/project/ProjectItem.h"

#include <string>
#include <string_view>

namespace plimo {

inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The first word of `text` not found in `written` (already lower case); empty when none.
inline std::string FirstWordNotIn(std::string_view text, std::string_view written) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        std::size_t end = i;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        // The case rules of the writer change letters only.
        const std::string word = AsciiLower(text.substr(i, end - i));
        if (!word.empty() && written.find(word) == std::string_view::npos)
            return word;
        i = end;
    }
    return {};
}

inline std::string FirstLostWordBelow(const ProjectItem* item, std::string_view written) {
    std::string lost;
    item->ForEachChild([&](const ProjectItem* c) {
        // Hidden items are not written; a linked file's items are written to that file, and
        // a link's path is written as the page's syntax needs it.
        if (!lost.empty() || !c->Visible || c->IsKind(FileKinds))
            return;
        std::string_view name = c->Name().View();
        // A page's style element with a media attribute reads as an @media item, and is
        // written back as that element: only its query stands in the text.
        if (c->Kind() == ItemKind::Media && c->StyleElement != 0 && name.starts_with("@media"))
            name.remove_prefix(6);
        std::string word = FirstWordNotIn(name, written);
        if (word.empty() && c->Kind() == ItemKind::Property)
            word = FirstWordNotIn(c->Data.Value, written);
        if (!word.empty())
            lost = "\"" + word + "\" of " + std::string(KindWord(c->Kind())) + " [" +
                   std::string(c->Name().View()) + "]";
        else
            lost = FirstLostWordBelow(c, written);
    });
    return lost;
}

// Which word of the items read below `file` the written text lost, with its item; empty
// when it holds them all.
inline std::string FirstLostWord(const ProjectItem* file, std::string_view written) {
    std::string text = AsciiLower(written);
    // Inside a page's style element "</style" is written "<\/style", so that it cannot end
    // the element; it reads back as the words it was.
    for (std::size_t at = text.find("<\\/style"); at != std::string::npos;
         at = text.find("<\\/style", at))
        text.erase(at + 1, 1);
    return FirstLostWordBelow(file, text);
}

} // namespace plimo
