// plimo-tidy: the clean-up helper. It reads one request (the library to open, the options,
// the text) from standard input, runs HTML Tidy over it and writes the run to standard
// output. The editor starts it for every clean-up, so that whatever the library does to
// its process (libtidy calls exit() on some inputs) ends this helper, not the editor.
#include "core/code/TidyExchange.h"
#include "core/code/TidyLibrary.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

// In a build with the leak checker, libtidy's own small leaks on some broken pages would
// fail the run at exit; they end with this process anyway.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libtidy.so\n";
}

namespace {

bool ReadAll(int fd, std::string& out) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out.append(chunk, std::size_t(got));
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(put);
    }
    return true;
}

} // namespace

int main() {
    std::string bytes;
    if (!ReadAll(STDIN_FILENO, bytes)) {
        std::perror("plimo-tidy: reading the request");
        return 1;
    }
    const std::optional<plimo::TidyRequest> request = plimo::DecodeTidyRequest(bytes);
    if (!request) {
        std::fputs("plimo-tidy: the request cannot be read\n", stderr);
        return 1;
    }
    plimo::TidyRun run;
    if (std::unique_ptr<plimo::TidyLibrary> tidy = plimo::TidyLibrary::Load(request->libraryFile))
        run = tidy->Run(request->text, request->options);
    else
        run.status = plimo::TidyStatus::LibraryMissing;
    return WriteAll(STDOUT_FILENO, plimo::EncodeTidyRun(run)) ? 0 : 1;
}
