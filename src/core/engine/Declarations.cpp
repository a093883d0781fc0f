#include "core/engine/Declarations.h"

#include "core/engine/StringUtils.h"

namespace plimo {

std::pair<std::string_view, std::string_view> SplitDeclarationView(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return {TrimView(text), {}};
    std::string_view name = TrimView(text.substr(0, colon));
    if (name.empty()) {
        // Only the bare ":" gives an empty name; otherwise the whole text is the name.
        std::string_view whole = TrimView(text);
        return {whole == ":" ? std::string_view() : whole, {}};
    }
    return {name, TrimView(text.substr(colon + 1))};
}

std::pair<std::string_view, bool> SplitImportantView(std::string_view value) {
    std::string_view v = TrimView(value);
    constexpr std::string_view word = "important";
    // The flag ends the value; the word may also occur earlier, as in url(important.png).
    if (v.ends_with(word)) {
        std::string_view before = TrimRightView(v.substr(0, v.size() - word.size()));
        if (!before.empty() && before.back() == '!')
            return {TrimView(before.substr(0, before.size() - 1)), true};
    }
    return {v, false};
}

NameValue SplitDeclaration(std::string_view text) {
    auto [name, value] = SplitDeclarationView(text);
    return {std::string(name), std::string(value)};
}

ValueImportance SplitImportant(std::string_view value) {
    auto [v, important] = SplitImportantView(value);
    return {std::string(v), important};
}

std::string MakeComment(std::string_view text) {
    std::string t = Trim(text);
    if (t.starts_with("<!--")) {
        if (t.find("-->") == std::string::npos)
            t += "-->";
        return t;
    }
    if (!t.starts_with("/*"))
        t.insert(0, "/*");
    return SealedComment(t);
}

std::string SealedComment(std::string_view comment) {
    if (!comment.starts_with("/*"))
        return std::string(comment);
    std::string_view body = comment.substr(2);
    if (body.size() >= 2 && body.ends_with("*/"))
        body.remove_suffix(2);
    std::string sealed = "/*";
    sealed.reserve(body.size() + 6);
    // «/*/» closes on the opening "*" as this program reads it, but not in a browser: a
    // blank keeps the two readings one.
    if (body.starts_with('/'))
        sealed += ' ';
    for (std::size_t i = 0; i < body.size(); ++i) {
        sealed += body[i];
        // A "*/" inside would end the comment there and leave the rest to be read as rules.
        if (body[i] == '*' && i + 1 < body.size() && body[i + 1] == '/')
            sealed += ' ';
    }
    sealed += "*/";
    return sealed;
}

std::optional<FunctionCall> SplitFunction(std::string_view text) {
    auto open = text.find('(');
    auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    return FunctionCall{Trim(text.substr(0, open)), Trim(text.substr(open + 1, close - open - 1))};
}

std::string UrlOf(std::string_view value) {
    auto call = SplitFunction(value);
    if (!call || !SameText(call->name, "url"))
        return {};
    std::string_view a = call->arguments;
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"')
        a = a.substr(1, a.size() - 2);
    if (a.size() >= 2 && a.front() == '\'' && a.back() == '\'')
        a = a.substr(1, a.size() - 2);
    return std::string(a);
}

} // namespace plimo
