#include "core/engine/BinaryFiles.h"

#include <cstdio>

namespace plimo {

using namespace std::string_view_literals;

namespace {

// How much of a file is looked at.
constexpr std::size_t kSampleSize = 8192;

// A format's mark: bytes at an offset, and where needed a second part that tells the format
// from text that happens to begin the same way.
struct Signature {
    std::string_view kind;
    std::string_view bytes;
    std::size_t at = 0;
    std::string_view also = {};
    std::size_t alsoAt = 0;
};

const Signature kSignatures[] = {
    {"a PNG image", "\x89PNG\r\n\x1a\n"sv},
    {"a JPEG image", "\xFF\xD8\xFF"sv},
    {"a GIF image", "GIF87a"sv},
    {"a GIF image", "GIF89a"sv},
    {"a WebP image", "RIFF"sv, 0, "WEBP"sv, 8},
    {"a WAV sound", "RIFF"sv, 0, "WAVE"sv, 8},
    {"an AVI video", "RIFF"sv, 0, "AVI "sv, 8},
    {"a BMP image", "BM"sv, 0, "\0\0\0\0"sv, 6},
    {"a TIFF image", "II*\0"sv},
    {"a TIFF image", "MM\0*"sv},
    {"an icon", "\0\0\1\0"sv},
    {"a cursor", "\0\0\2\0"sv},
    {"a video or image (MP4, AVIF, HEIC)", "ftyp"sv, 4},
    {"a PDF document", "%PDF-"sv},
    {"a ZIP archive", "PK\3\4"sv},
    {"a ZIP archive", "PK\5\6"sv},
    {"a ZIP archive", "PK\7\x08"sv},
    {"a gzip archive", "\x1F\x8B"sv},
    {"an xz archive", "\xFD"
                      "7zXZ\0"sv},
    {"a 7-Zip archive", "7z\xBC\xAF\x27\x1C"sv},
    {"a RAR archive", "Rar!\x1A\x07"sv},
    {"an Office document", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv},
    {"a program (ELF)", "\x7F"
                        "ELF"sv},
    {"a program (Mach-O)", "\xCF\xFA\xED\xFE"sv},
    {"a program (Mach-O)", "\xCE\xFA\xED\xFE"sv},
    {"a program (Java class or Mach-O)", "\xCA\xFE\xBA\xBE"sv},
    {"a WebAssembly module", "\0asm"sv},
    {"a WOFF font", "wOFF"sv},
    {"a WOFF2 font", "wOF2"sv},
    {"a TrueType font", "\0\1\0\0\0"sv},
    {"an OpenType font", "OTTO\0"sv},
    {"a font collection", "ttcf\0"sv},
    {"an SQLite database", "SQLite format 3\0"sv},
    {"an Ogg sound or video", "OggS"sv},
    {"a FLAC sound", "fLaC"sv},
    {"an MP3 sound", "ID3\2\0"sv},
    {"an MP3 sound", "ID3\3\0"sv},
    {"an MP3 sound", "ID3\4\0"sv},
    {"a Matroska or WebM video", "\x1A\x45\xDF\xA3"sv},
};

bool HasAt(std::string_view head, std::string_view bytes, std::size_t at) {
    return head.size() >= at + bytes.size() && head.substr(at, bytes.size()) == bytes;
}

bool Matches(std::string_view head, const Signature& s) {
    return HasAt(head, s.bytes, s.at) && (s.also.empty() || HasAt(head, s.also, s.alsoAt));
}

// Control characters other than the ones text is made of (tab, line feed, form feed,
// carriage return).
bool IsStrayControl(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || c == 0x7F;
}

// A tenth of control characters is far beyond any text (random bytes have about 12%). NUL
// bytes scattered in text stay text: when they are the only control characters, it takes
// nearly a third of them (UTF-16, padding, tables) to call the file binary.
bool MostlyControls(std::string_view sample) {
    std::size_t nul = 0, other = 0;
    for (unsigned char c : sample) {
        if (c == 0)
            ++nul;
        else if (IsStrayControl(c))
            ++other;
    }
    const std::size_t controls = nul + other;
    if (controls < 8)
        return false;
    return other > 0 ? controls * 10 > sample.size() : nul * 10 > sample.size() * 3;
}

} // namespace

std::string BinaryKindOf(std::string_view head) {
    for (const Signature& s : kSignatures)
        if (Matches(head, s))
            return std::string(s.kind);
    if (MostlyControls(head.substr(0, kSampleSize)))
        return "binary data";
    return {};
}

std::string BinaryKindOfFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    std::string head(kSampleSize, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    return BinaryKindOf(head);
}

} // namespace plimo
