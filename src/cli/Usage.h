#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimo::cli {

// The whole tool's usage: every command and option (plimo-cli --help).
extern const char* const kHelp;

// One command's usage: its synopsis, what it does and its options; none for an unknown
// command.
std::optional<std::string_view> CommandUsage(std::string_view command);

// Whether the arguments after a command ask for its usage: "--help" or "-h" among its
// options, that is, before a "--" that ends them (after it, "--help" is a VALUE).
bool AsksForHelp(const std::vector<std::string>& args);

} // namespace plimo::cli
