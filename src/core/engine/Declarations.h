#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Small readers of declaration and comment texts, shared by the parser and the commands.
namespace plimo {

struct NameValue {
    std::string name;
    std::string value;
};

struct ValueImportance {
    std::string value;
    bool important = false;
};

struct FunctionCall {
    std::string name;
    std::string arguments;
};

NameValue SplitDeclaration(std::string_view text);
// The same splits over views of the text, for readers that make many items.
std::pair<std::string_view, std::string_view> SplitDeclarationView(std::string_view text);
std::pair<std::string_view, bool> SplitImportantView(std::string_view value);
ValueImportance SplitImportant(std::string_view value);
// The comment item of a text typed by the user, with or without its delimiters.
std::string MakeComment(std::string_view text);
// A "/*" comment as it must be written to read back as one comment: closed once at its end,
// any "*/" inside broken to "* /", a "/" right after the opening kept apart from it. Other
// texts are returned as they are.
std::string SealedComment(std::string_view comment);
std::optional<FunctionCall> SplitFunction(std::string_view text);
std::string UrlOf(std::string_view value);

} // namespace plimo
