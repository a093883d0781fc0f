#pragma once

#include "core/engine/StringUtils.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace plimo::bench {

// The named framework sheets, each followed by a line break, repeated up to about the given
// size and cut after a whole rule (as bench/make-sheet does), written once to a file of the
// temporary folder named after the sheets and the size.
inline std::string RepeatedSheetFile(std::initializer_list<const char*> names, std::size_t bytes) {
    std::string tag;
    for (const char* name : names)
        tag += std::string(name).substr(0, 4);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("plimo-bench-" + tag + "-" + std::to_string(bytes) + ".css"))
                                 .string();
    if (std::filesystem::exists(path))
        return path;
    std::string base;
    for (const char* name : names)
        base += ReadFileText(std::string(PLIMO_FIXTURES) + "/realworld/" + name) + "\n";
    std::string sheet;
    while (sheet.size() < bytes)
        sheet += base;
    sheet.resize(sheet.rfind('}', bytes) + 1);
    sheet += '\n';
    std::ofstream(path, std::ios::binary) << sheet;
    return path;
}

} // namespace plimo::bench
