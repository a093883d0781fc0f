#pragma once

#include <optional>
#include <string>
#include <string_view>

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
ValueImportance SplitImportant(std::string_view value);
std::string MakeComment(std::string_view text);
std::optional<FunctionCall> SplitFunction(std::string_view text);
std::string UrlOf(std::string_view value);

} // namespace plimo
