/*
 * Splices a preview style and a body text into a page's mark-up by searching for tags as plain
 * text, without parsing. The body goes in first; each step searches the page afresh, so no
 * position carries over between the two.
 */
#include "core/code/PreviewPage.h"

#include <algorithm>
#include <cctype>

namespace plimo {

namespace {

// The first place at or after from where a tag of the given name starts («<name» followed
// by a blank, "/" or ">"), any case; npos when there is none.
std::size_t FindTag(std::string_view text, std::string_view name, std::size_t from = 0) {
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t at = text.find('<', from); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        // Too few bytes remain for the name and the character after it, and any later '<' has
        // fewer still.
        if (text.size() - at < name.size() + 2)
            return std::string_view::npos;
        const std::string_view candidate = text.substr(at + 1, name.size());
        if (!std::equal(candidate.begin(), candidate.end(), name.begin(),
                        [&](char a, char b) { return lower(a) == lower(b); }))
            continue;
        const char after = text[at + 1 + name.size()];
        // A blank, '/' or '>' after the name keeps "<bodyx" from counting as body; the name
        // "/style" finds closing tags.
        if (after == '>' || after == '/' || static_cast<unsigned char>(after) <= ' ')
            return at;
    }
    return std::string_view::npos;
}

std::size_t TagEnd(std::string_view text, std::size_t start) {
    const std::size_t end = text.find('>', start);
    // An unclosed tag runs to the end of the text.
    return end == std::string_view::npos ? text.size() : end + 1;
}

std::string ReplaceStyle(std::string page, const std::string& style) {
    // Only the head's style elements count: the body may hold a sample's own.
    const std::size_t body = FindTag(page, "body");
    // A page without a body tag has npos here, so every style element counts.
    const auto inHead = [&](std::size_t at) { return at < body ? at : std::string::npos; };
    const std::size_t first = inHead(FindTag(page, "style"));
    const std::size_t second =
        first == std::string::npos ? first : inHead(FindTag(page, "style", TagEnd(page, first)));
    if (second != std::string::npos) {
        const std::size_t from = TagEnd(page, second);
        // A missing closing tag lets the style run to the end of the page.
        const std::size_t to = std::min(FindTag(page, "/style", from), page.size());
        return page.replace(from, to - from, style);
    }
    std::size_t at = first;
    if (at == std::string::npos) {
        const std::size_t head = FindTag(page, "head");
        // With no style element in the head, the new one goes just after the head start tag, else
        // before "</head>", else at the very start.
        at = head != std::string::npos ? TagEnd(page, head) : FindTag(page, "/head");
    }
    if (at == std::string::npos)
        at = 0;
    return page.insert(at, "<style>" + style + "</style>");
}

std::string ReplaceBody(std::string page, const std::string& body) {
    const std::size_t open = FindTag(page, "body");
    if (open == std::string::npos)
        return page + "<body>" + body + "</body>";
    const std::size_t from = TagEnd(page, open);
    std::size_t to = page.size();
    // The last closing tag is taken, so any earlier "</body>" text stays inside the replaced part.
    for (std::size_t close = FindTag(page, "/body", from); close != std::string::npos;
         close = FindTag(page, "/body", close + 1))
        to = close;
    return page.replace(from, to - from, body);
}

} // namespace

std::string ComposePreviewPage(std::string_view page, const std::optional<std::string>& style,
                               const std::optional<std::string>& body) {
    std::string out(page);
    if (body)
        out = ReplaceBody(std::move(out), *body);
    if (style)
        out = ReplaceStyle(std::move(out), *style);
    return out;
}

} // namespace plimo
