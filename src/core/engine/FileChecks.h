#pragma once

#include <string>

// Questions about the file system that never throw: a path that cannot be examined
// answers false.
namespace plimo {

bool PathExists(const std::string& path);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
// Why an existing file cannot be opened for reading (the system's words); empty when it can.
std::string ReadProblemOf(const std::string& path);

} // namespace plimo
