#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plimo {

// A fingerprint of file content that is fed piece by piece; the same bytes give the same
// value however they are cut. Not meant to withstand a forger, only to tell a changed file.
class ContentHash {
public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const;

private:
    static constexpr std::size_t kBlock = 32; // four independent lanes of 8 bytes
    void MixBlock(const char* block);

    std::uint64_t m_lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                                0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    char m_pending[kBlock] = {}; // bytes not yet making up a whole block
    std::size_t m_pendingCount = 0;
    std::uint64_t m_length = 0;
};

std::uint64_t HashOfText(std::string_view bytes);

// What a file was like when the program read or wrote it.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since the epoch
    std::uint64_t hash = 0;      // of the content
};

// The file's size and modification time now, with the given content hash; nullopt when the
// path names no regular file.
std::optional<FileStamp> StampOf(const std::string& path, std::uint64_t hash);

// Whether the file differs from the stamp: another size, or another modification time with
// other content (a file touched but not changed is the same file). A file that is gone is
// not changed: saving it again loses nothing of anyone's.
bool ChangedSince(const std::string& path, const FileStamp& stamp);

} // namespace plimo
