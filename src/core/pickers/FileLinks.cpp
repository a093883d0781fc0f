#include "core/pickers/FileLinks.h"

#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plimo {

namespace {

// A file name may hold a quote or a backslash; written bare they would end the url()
// string early and corrupt the sheet, so they are escaped as CSS strings are.
std::string EscapeForString(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\a ";
            continue;
        }
        out += c;
    }
    return out;
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The CSS escapes of a url's text undone, so that the name written above is found again.
std::string UnescapeCss(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        std::size_t j = i + 1;
        unsigned long code = 0;
        while (j < text.size() && j < i + 7 && IsHex(text[j]))
            code = code * 16 + std::stoul(std::string(1, text[j++]), nullptr, 16);
        if (j == i + 1) {
            out += text[j];
            i = j;
            continue;
        }
        AppendUtf8(out, code == 0 || code > 0x10FFFF ? 0xFFFD : code);
        if (j < text.size() && IsBlank(text[j]))
            ++j;
        i = j - 1;
    }
    return out;
}

} // namespace

std::string UrlPathOf(std::string_view file, std::string_view sheetFile) {
    const std::string folder(DirectoryPart(sheetFile));
    const std::string relative = RelativePath(NormalPath(file), NormalPath(folder));
    return NativeToSlashes(relative);
}

std::string GetURL(std::string_view file, std::string_view sheetFile) {
    return "url(\"" + EscapeForString(UrlPathOf(file, sheetFile)) + "\")";
}

std::string FileOfValue(const ProjectItem* item) {
    if (!item || item->Kind() != ItemKind::Property)
        return {};
    const std::string url = UnescapeCss(UrlOf(TrimView(item->Data.Value)));
    // http:, data: and "//host" name no file of this disk.
    if (url.empty() || IsUrlTarget(url))
        return {};
    const std::string path = SlashesToNative(url);
    return IsAbsolutePath(path) ? NormalPath(path) : NormalPath(DirectoryOf(item) + path);
}

CopyPlan PlanCopyIntoFolder(std::string_view source, std::string_view activeFile) {
    CopyPlan plan;
    const std::string_view name = FileNamePart(source);
    std::error_code ec;
    if (source.empty() || name.empty() || fs::is_directory(fs::path(std::string(source)), ec)) {
        plan.refusal = CopyRefusal::NotAFile;
        return plan;
    }
    // Without an active file the target folder would be the working folder, a place the
    // user never chose.
    if (activeFile.empty() || DirectoryPart(activeFile).empty()) {
        plan.refusal = CopyRefusal::NoActiveFile;
        return plan;
    }
    plan.target = std::string(DirectoryPart(activeFile)) + std::string(name);
    if (fs::exists(fs::symlink_status(fs::path(plan.target), ec)))
        plan.refusal = CopyRefusal::TargetExists;
    return plan;
}

std::string CopyRefusalText(const CopyPlan& plan) {
    switch (plan.refusal) {
    case CopyRefusal::None:
        return {};
    case CopyRefusal::NoActiveFile:
        return "There is no active file in the project: open or focus a style sheet to copy "
               "the file beside it.";
    case CopyRefusal::NotAFile:
        return "Only a file can be copied into the CSS location.";
    case CopyRefusal::TargetExists:
        return "The file \"" + plan.target + "\" already exists in CSS location.";
    }
    return {};
}

std::string CopyFileNoOverwrite(const std::string& source, const std::string& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return "Cannot read \"" + source + "\": " + std::strerror(errno);
    // O_EXCL: the target is made by this call or not at all, even when another program
    // makes the same name between the check and the copy.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return "Cannot create \"" + target + "\": " + std::strerror(errno);
    char buffer[1 << 16];
    std::string error;
    while (in && error.empty()) {
        in.read(buffer, sizeof buffer);
        std::streamsize left = in.gcount();
        const char* at = buffer;
        while (left > 0) {
            const ssize_t written = ::write(fd, at, std::size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                error = "Cannot write \"" + target + "\": " + std::strerror(errno);
                break;
            }
            at += written;
            left -= written;
        }
    }
    if (error.empty() && in.bad())
        error = "Cannot read \"" + source + "\"";
    if (::close(fd) != 0 && error.empty())
        error = "Cannot write \"" + target + "\": " + std::strerror(errno);
    // A half-written copy is no copy: it goes, so a second try is not refused as existing.
    if (!error.empty())
        ::unlink(target.c_str());
    return error;
}

} // namespace plimo
