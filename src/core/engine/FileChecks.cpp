/*
 * Answers file system questions through std::filesystem calls given an error_code, so a path that
 * cannot be examined gives false rather than throwing; an empty path is false at once.
 */
#include "core/engine/FileChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plimo {

bool PathExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string ReadProblemOf(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::strerror(errno);
    std::fclose(file);
    return {};
}

} // namespace plimo
