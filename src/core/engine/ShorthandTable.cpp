/*
 * Looks up CSS shorthands in the generated tables. kShorthandEntries holds each shorthand's name
 * and a run within kShorthandMembers, and lookup is a binary search on a lower-cased copy of the
 * name. ShorthandLonghands expands member shorthands recursively into one flat list.
 */
#include "core/engine/ShorthandTable.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace plimo {

namespace {

struct ShorthandEntry {
    std::string_view name;
    std::size_t first; // in kShorthandMembers
    std::size_t count;
};

#include "core/engine/ShorthandTableData.inc"

// Names longer than 64 characters cannot be copied and count as no shorthand. lower_bound requires
// kShorthandEntries to be in ascending name order.
const ShorthandEntry* Find(std::string_view name) {
    // Property names are read without regard to case; the table's are lower case.
    char buffer[64];
    if (name.size() > sizeof buffer)
        return nullptr;
    for (std::size_t i = 0; i < name.size(); ++i)
        buffer[i] = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] - 'A' + 'a') : name[i];
    const std::string_view lower(buffer, name.size());
    auto it = std::lower_bound(
        std::begin(kShorthandEntries), std::end(kShorthandEntries), lower,
        [](const ShorthandEntry& entry, std::string_view key) { return entry.name < key; });
    return it != std::end(kShorthandEntries) && it->name == lower ? &*it : nullptr;
}

// Works depth-first: a member shorthand's longhands go in at its place, and a longhand already
// listed is skipped, so its first place wins.
void AddLonghands(std::string_view name, std::vector<std::string_view>& out) {
    std::span<const std::string_view> members = ShorthandMembers(name);
    for (std::string_view member : members) {
        if (IsShorthand(member))
            AddLonghands(member, out);
        else if (std::find(out.begin(), out.end(), member) == out.end())
            out.push_back(member);
    }
}

} // namespace

std::span<const std::string_view> ShorthandMembers(std::string_view name) {
    const ShorthandEntry* entry = Find(name);
    if (!entry)
        return {};
    return std::span<const std::string_view>(kShorthandMembers).subspan(entry->first, entry->count);
}

bool IsShorthand(std::string_view name) {
    return Find(name) != nullptr;
}

std::vector<std::string_view> ShorthandLonghands(std::string_view name) {
    std::vector<std::string_view> out;
    AddLonghands(name, out);
    return out;
}

std::size_t ShorthandCount() {
    return std::size(kShorthandEntries);
}

} // namespace plimo
