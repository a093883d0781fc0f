#include "core/project/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

namespace {

std::string Describe(const std::string& what, const fs::path& path, const std::string& why) {
    return "Cannot " + what + " \"" + path.string() + "\": " + why;
}

// The file a path finally names, following symbolic links.
fs::path ResolveTarget(const fs::path& path) {
    std::error_code ec;
    fs::path target = path;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        fs::path link = fs::read_symlink(target, ec);
        if (ec)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.lexically_normal();
}

std::string WriteTemp(const fs::path& temp, const TextProducer& produce) {
    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return std::strerror(errno);
    bool ok = true;
    int writeErr = 0;
    produce([&](std::string_view piece) {
        if (ok && !piece.empty() && std::fwrite(piece.data(), 1, piece.size(), f) != piece.size()) {
            ok = false;
            writeErr = errno;
        }
    });
    ok = (std::fflush(f) == 0) && ok;
    if (!ok && !writeErr)
        writeErr = errno;
    int closeErr = 0;
    if (std::fclose(f) != 0)
        closeErr = errno;
    if (ok && closeErr == 0)
        return {};
    return std::strerror(writeErr ? writeErr : (closeErr ? closeErr : EIO));
}

// The new backup is made under a name of its own and replaces the old ".bak" copy only once
// the new text is in place: a failure at any step leaves the file and its ".bak" as they were.
WriteResult PutInPlace(const fs::path& target, const fs::path& temp, const fs::path& bak) {
    const fs::path newBak = bak.string() + ".temp";
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(newBak, ec)))
        fs::remove(newBak, ec); // a leftover of an earlier run
    fs::create_hard_link(target, newBak, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(target, newBak, ec);
    }
    std::error_code ignored;
    if (ec) {
        fs::remove(temp, ignored);
        if (fs::is_regular_file(fs::symlink_status(newBak, ignored)))
            fs::remove(newBak, ignored); // a partial copy
        return {false, Describe("make the backup copy", bak, ec.message())};
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ignored);
        fs::remove(newBak, ignored);
        return {false, Describe("save", target, ec.message())};
    }
    fs::rename(newBak, bak, ec);
    if (!ec)
        return {};
    // The old text is still there under the new backup's name: it goes back in place.
    WriteResult failed{false, Describe("replace the backup copy", bak, ec.message())};
    fs::rename(newBak, target, ec);
    if (ec)
        failed.error += "; the file was saved, its previous version is \"" + newBak.string() + "\"";
    return failed;
}

} // namespace

WriteResult WriteFileSafely(const std::string& path, const std::string& text) {
    return WriteFileSafely(path, [&](const TextSink& sink) { sink(text); });
}

WriteResult WriteFileSafely(const std::string& path, const TextProducer& produce) {
    const fs::path target = ResolveTarget(path);
    const fs::path temp = target.string() + ".temp";
    const fs::path bak = target.string() + ".bak";
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    if (existed && !fs::is_regular_file(target, ec))
        return {false, Describe("save", target, "it is not a regular file")};
    if (existed && fs::is_directory(fs::symlink_status(bak, ec)))
        return {false, Describe("replace the backup copy", bak, "it is a folder")};

    if (std::string why = WriteTemp(temp, produce); !why.empty()) {
        // Only a half-written file of ours goes; whatever else stands there is left alone.
        if (fs::is_regular_file(temp, ec))
            fs::remove(temp, ec);
        return {false, Describe("save", target, why)};
    }
    if (!existed) {
        // The new text takes its place in one step, so the file is never half written.
        fs::rename(temp, target, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return {false, Describe("save", target, ec.message())};
        }
        return {};
    }
    fs::permissions(temp, fs::status(target, ec).permissions(), ec);
    return PutInPlace(target, temp, bak);
}

} // namespace plimo
