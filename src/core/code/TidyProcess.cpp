/*
 * Runs a Tidy clean-up in a separate helper process, so that a library which crashes or exits
 * takes only the helper down. TidyHelperFile finds the helper: the file stored through
 * SetTidyHelperFile in HelperStore, or else a search beside the running program. RunTidyApart
 * starts the helper with a socket as its standard input and pipes as its output and error streams.
 * Talk sends the encoded request and collects both answers. The exit status then decides between
 * the decoded answer and a Failed run carrying what the helper wrote to its error stream.
 */
#include "core/code/TidyProcess.h"

#include "core/code/TidyExchange.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn so that the helper inherits the editor's environment.
extern char** environ;

namespace plimo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelperName = "plimo-tidy";

std::string& HelperStore() {
    // Empty means the helper is searched for rather than named.
    static std::string file;
    return file;
}

// A filesystem error counts as not runnable.
bool Runnable(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && access(file.c_str(), X_OK) == 0;
}

// A descriptor closed once, whatever path the run takes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes the descriptor it holds before taking the new one.
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    void Close() {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

struct Exchange {
    std::string out;
    std::string err;
};

// Writes the request and reads both answers at once, so that neither side waits on a full
// pipe. The request goes through a socket with MSG_NOSIGNAL: a helper that died before
// reading it all must not raise SIGPIPE in the editor.
void Talk(Descriptor& in, Descriptor& out, Descriptor& err, const std::string& request,
          Exchange& answer) {
    std::size_t sent = 0;
    // An empty request is never sent; shutting the write side at once gives the helper its end of
    // input.
    if (request.empty())
        shutdown(in.Get(), SHUT_WR);
    char chunk[65536];
    while (in.Get() >= 0 || out.Get() >= 0 || err.Get() >= 0) {
        // A closed Descriptor holds -1, which poll skips, so finished streams drop out while the
        // array keeps its shape.
        pollfd fds[3] = {{in.Get(), POLLOUT, 0}, {out.Get(), POLLIN, 0}, {err.Get(), POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents) {
            const ssize_t put = send(in.Get(), request.data() + sent, request.size() - sent,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (put > 0)
                sent += std::size_t(put);
            // Stopping on a hard send error keeps the loop from polling a dead socket forever.
            // Shutting the write side before closing tells the helper that its input is over.
            if ((put < 0 && errno != EINTR && errno != EAGAIN) || sent == request.size()) {
                shutdown(in.Get(), SHUT_WR);
                in.Close();
            }
        }
        Descriptor* readers[2] = {&out, &err};
        std::string* into[2] = {&answer.out, &answer.err};
        for (int i = 0; i < 2; ++i) {
            if (!fds[i + 1].revents)
                continue;
            // A hang-up also sets revents, so read returns 0 there and the reader is closed.
            const ssize_t got = read(readers[i]->Get(), chunk, sizeof chunk);
            if (got > 0)
                into[i]->append(chunk, std::size_t(got));
            else if (got == 0 || (errno != EINTR && errno != EAGAIN))
                readers[i]->Close();
        }
    }
}

std::string SignalName(int signal) {
    // The abbreviation lacks the "SIG" prefix: 11 gives "SEGV", shown as "SIGSEGV". A signal
    // without a name is shown as "signal 11".
    const char* name = sigabbrev_np(signal);
    return name ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

TidyRun Failed(std::string why, std::string messages = {}) {
    // A default TidyRun is already Failed, so only the reason and the messages are set.
    TidyRun run;
    run.failure = std::move(why);
    run.messages = std::move(messages);
    return run;
}

} // namespace

std::string TidyHelperFile() {
    if (!HelperStore().empty())
        return Runnable(HelperStore()) ? HelperStore() : std::string();
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    // For a program at /usr/bin/plimo, the helper is looked for at
    // /usr/bin/libexec/plimo-css-editor/plimo-tidy, then at
    // /usr/libexec/plimo-css-editor/plimo-tidy.
    for (const fs::path& folder : {self.parent_path(), self.parent_path().parent_path()}) {
        const fs::path file = folder / "libexec" / "plimo-css-editor" / kHelperName;
        if (Runnable(file))
            return file.string();
    }
    return {};
}

void SetTidyHelperFile(const std::string& file) {
    HelperStore() = file;
}

TidyRun RunTidyApart(const std::string& text, const std::vector<TidyOption>& options) {
    const std::string helper = TidyHelperFile();
    if (helper.empty())
        return Failed("the clean-up helper plimo-tidy cannot be found beside the program");

    int request[2], out[2], err[2];
    // A socket instead of a pipe lets Talk send with MSG_NOSIGNAL. Close-on-exec keeps these
    // descriptors from the helper except where they are dup2'd onto 0, 1 and 2.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, request) != 0)
        return Failed(std::string("cannot start the clean-up helper: ") + std::strerror(errno));
    // Each descriptor is wrapped as soon as it exists, so every early return closes what was
    // already opened.
    Descriptor requestParent(request[0]), requestChild(request[1]);
    if (pipe2(out, O_CLOEXEC) != 0)
        return Failed(std::string("cannot start the clean-up helper: ") + std::strerror(errno));
    Descriptor outParent(out[0]), outChild(out[1]);
    if (pipe2(err, O_CLOEXEC) != 0)
        return Failed(std::string("cannot start the clean-up helper: ") + std::strerror(errno));
    Descriptor errParent(err[0]), errChild(err[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, requestChild.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outChild.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errChild.Get(), STDERR_FILENO);
    // The helper gets none of the editor's other open files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = helper;
    // posix_spawn wants non-const strings, hence the copy.
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return Failed("cannot start the clean-up helper " + helper + ": " + std::strerror(spawned));
    // The parent must drop the child's ends: while it holds them, its reads never see end of file
    // and Talk would wait forever.
    requestChild.Close();
    outChild.Close();
    errChild.Close();

    Exchange answer;
    Talk(requestParent, outParent, errParent, EncodeTidyRequest({TidyLibraryFile(), options, text}),
         answer);
    int status = 0;
    // Retries while signals interrupt the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return Failed("the clean-up ended with " + SignalName(WTERMSIG(status)), answer.err);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Failed("HTML Tidy ended the clean-up (exit status " +
                          std::to_string(WEXITSTATUS(status)) + ")",
                      answer.err);
    std::optional<TidyRun> run = DecodeTidyRun(answer.out);
    if (!run)
        return Failed("the clean-up helper gave no readable answer", answer.err);
    // Whatever the helper wrote to its error stream follows Tidy's own report.
    run->messages += answer.err;
    return std::move(*run);
}

} // namespace plimo
