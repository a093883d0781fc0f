#pragma once

#include <string>
#include <vector>

namespace plimo::cli {

// Each command takes the arguments after its name and returns the exit status.
int RunTree(const std::vector<std::string>& args);
int RunFormat(const std::vector<std::string>& args);
int RunColor(const std::vector<std::string>& args);
int RunTidy(const std::vector<std::string>& args);
int RunStrip(const std::vector<std::string>& args);
int RunExtract(const std::vector<std::string>& args);
int RunSet(const std::vector<std::string>& args);
int RunUnset(const std::vector<std::string>& args);
int RunOptions(const std::vector<std::string>& args);

} // namespace plimo::cli
