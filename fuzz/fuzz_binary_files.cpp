// The binary-file check. Properties: a file is judged by its first few kilobytes only, the
// same from memory as from disk; text made only of printable ASCII and line breaks, without
// a known signature at its start, is never called binary.

#include "FuzzSupport.h"
#include "core/engine/BinaryFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    const std::string text = fuzz::Text(data, size);
    const std::string kind = BinaryKindOf(text);
    const std::string path = fuzz::RunFolder().Write("file", text);
    if (BinaryKindOfFile(path) != kind)
        fuzz::Fail("the file is judged otherwise than its bytes", BinaryKindOfFile(path), kind);
    // Whatever follows the sample does not change the verdict.
    std::string longer = text;
    if (longer.size() >= 8192 && BinaryKindOf(longer + std::string(100, '\1')) != kind)
        fuzz::Fail("bytes after the sample changed the verdict", kind);
    bool plain = true;
    for (unsigned char c : text)
        if ((c < 0x20 || c > 0x7E) && c != '\n' && c != '\r' && c != '\t')
            plain = false;
    // Only these signatures are made of printable ASCII.
    const char* const printable[] = {"GIF8", "RIFF", "BM", "%PDF-", "wOF", "OggS", "fLaC", "ID3"};
    bool signature = false;
    for (const char* s : printable)
        if (text.rfind(s, 0) == 0)
            signature = true;
    // The video mark stands after a four-byte box size, wherever else "ftyp" occurs.
    if (text.size() >= 8 && text.compare(4, 4, "ftyp") == 0)
        signature = true;
    if (plain && !signature && !kind.empty())
        fuzz::Fail("plain text was called " + kind, text);
    return 0;
}
