#pragma once

#include <cstdint>
#include <string>

namespace plimo {

// The Files page's columns, in order.
enum class FileColumn { Name, Size, Date, Time };
constexpr int FileColumnCount = 4;

// Which of a file's time stamps the Date and Time columns show, sort and edit.
enum class TimeStampKind { Creation, Access, Write };

// What the sort rules look at in one row of the Files page.
struct FileSortKey {
    std::string name;
    bool folder = false;
    std::uint64_t size = 0;
    // The chosen time stamp in milliseconds since the epoch, and its time of day (local
    // milliseconds since midnight); a stamp the file system does not keep sorts first.
    std::int64_t stamp = INT64_MIN;
    std::int64_t timeOfDay = -1;
    std::int64_t id = 0; // the order the rows were listed in
};

// The header's sort: clicking a column sorts it ascending, again descending, a third time
// not at all (rows then keep the order they were listed in).
struct FileSortState {
    int column = -1;
    bool descending = false;
    bool byExtension = false; // the Name column's mode

    void HeaderClick(int clicked);
    // Strict weak order of two rows: folders before files in every column and direction;
    // ties and "no column" fall back to the listing order.
    bool Less(const FileSortKey& a, const FileSortKey& b) const;
};

// The text after a name's last "." (empty when there is none).
std::string ExtensionText(const std::string& name);

} // namespace plimo
