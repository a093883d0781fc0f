/*
 * Orders the Files page's rows. HeaderClick cycles the sort state through ascending, descending
 * and off. Less ranks two rows by folder flag, then by the chosen column, then by listing id.
 */
#include "core/pickers/FileSort.h"

#include "core/engine/StringUtils.h"

namespace plimo {

// A different column always starts ascending. The same column goes from ascending to descending,
// then to column -1, which Less treats as no sort.
void FileSortState::HeaderClick(int clicked) {
    if (clicked != column) {
        column = clicked;
        descending = false;
    } else if (!descending) {
        descending = true;
    } else {
        column = -1;
        descending = false;
    }
}

// Only the last dot counts: "a.tar.gz" gives "gz", and "README" gives empty text.
std::string ExtensionText(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

namespace {

int CompareByColumn(const FileSortKey& a, const FileSortKey& b, FileColumn column,
                    bool byExtension) {
    switch (column) {
    case FileColumn::Name:
        // In extension mode the extension decides first; the full name only breaks ties.
        if (byExtension)
            if (int c = CompareTextSign(ExtensionText(a.name), ExtensionText(b.name)); c != 0)
                return c;
        return CompareTextSign(a.name, b.name);
    case FileColumn::Size:
        return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
    case FileColumn::Date:
        return a.stamp < b.stamp ? -1 : a.stamp > b.stamp ? 1 : 0;
    case FileColumn::Time:
        // Whole milliseconds: less than one apart counts as the same time.
        return a.timeOfDay < b.timeOfDay ? -1 : a.timeOfDay > b.timeOfDay ? 1 : 0;
    }
    return 0;
}

} // namespace

bool FileSortState::Less(const FileSortKey& a, const FileSortKey& b) const {
    if (a.folder != b.folder)
        return a.folder;
    if (column >= 0 && column < FileColumnCount) {
        int c = CompareByColumn(a, b, FileColumn(column), byExtension);
        // The sign is flipped before the tie test, so descending reverses the column order but
        // never the folder rule or the id fallback.
        if (descending)
            c = -c;
        if (c != 0)
            return c < 0;
    }
    return a.id < b.id;
}

} // namespace plimo
