/*
 * Makes 64-bit content hashes and stamps (size, nanosecond modification time, hash) that tell
 * whether a file changed since it was read. ContentHash holds input until a block is full and
 * mixes each block into four separate lanes. Value folds the length, the lanes and the zero-padded
 * tail into one number. ChangedSince compares size and time first, and reads and hashes the file
 * only when the time differs.
 */
#include "core/project/FileStamp.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace plimo {

namespace {

constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;

std::uint64_t Rotate(std::uint64_t v, int by) {
    // Only valid for by from 1 to 63; a shift by 64 is undefined.
    return (v << by) | (v >> (64 - by));
}

std::uint64_t Word(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    // Words are read little-endian everywhere, so the same bytes hash alike on every platform.
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

std::uint64_t MixLane(std::uint64_t lane, std::uint64_t word) {
    return Rotate(lane ^ (word * kMultiplier), 29) * 0xC4CEB9FE1A85EC53ull;
}

} // namespace

// The lanes do not wait on each other, so the processor works on all four at once.
void ContentHash::MixBlock(const char* block) {
    for (int lane = 0; lane < 4; ++lane)
        m_lanes[lane] = MixLane(m_lanes[lane], Word(block + 8 * lane));
}

void ContentHash::Add(std::string_view bytes) {
    if (bytes.empty())
        return;
    m_length += bytes.size();
    // A partial block from an earlier call is filled first; if it is still short, every byte is
    // kept and nothing is mixed.
    if (m_pendingCount > 0) {
        const std::size_t take = std::min(kBlock - m_pendingCount, bytes.size());
        std::memcpy(m_pending + m_pendingCount, bytes.data(), take);
        m_pendingCount += take;
        bytes.remove_prefix(take);
        if (m_pendingCount < kBlock)
            return;
        MixBlock(m_pending);
        m_pendingCount = 0;
    }
    while (bytes.size() >= kBlock) {
        MixBlock(bytes.data());
        bytes.remove_prefix(kBlock);
    }
    // Fewer than kBlock bytes remain; they wait for the next Add or for Value.
    std::memcpy(m_pending, bytes.data(), bytes.size());
    m_pendingCount = bytes.size();
}

std::uint64_t ContentHash::Value() const {
    // The length goes in first, so texts that differ only by trailing zero bytes still hash apart.
    std::uint64_t h = m_length * kMultiplier;
    for (std::uint64_t lane : m_lanes)
        h = MixLane(h, lane);
    char tail[kBlock] = {};
    // Value copies the pending bytes and leaves them in place, so Add may go on afterwards.
    std::memcpy(tail, m_pending, m_pendingCount);
    for (std::size_t i = 0; i < kBlock; i += 8)
        h = MixLane(h, Word(tail + i));
    h ^= h >> 33;
    h *= kMultiplier;
    h ^= h >> 33;
    return h;
}

std::uint64_t HashOfText(std::string_view bytes) {
    ContentHash hash;
    hash.Add(bytes);
    return hash.Value();
}

std::optional<FileStamp> StampOf(const std::string& path, std::uint64_t hash) {
    struct stat info {};
    // A missing path or a non-regular file, such as a folder, has no stamp.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{std::uint64_t(info.st_size),
                     std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, hash};
}

bool ChangedSince(const std::string& path, const FileStamp& stamp) {
    const std::optional<FileStamp> now = StampOf(path, 0);
    // A file that is gone counts as unchanged.
    if (!now)
        return false;
    if (now->size != stamp.size)
        return true;
    // Same size and time count as unchanged without reading.
    if (now->modifiedNs == stamp.modifiedNs)
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return true; // what cannot be compared is taken as changed: the user is asked
    ContentHash hash;
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        hash.Add(std::string_view(buffer, n));
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // A read error counts as a change.
    return failed || hash.Value() != stamp.hash;
}

} // namespace plimo
