// Starting the program on a POSIX system: fork, the limits and signals the
// tests ask for, then exec.
#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

std::string make_temp_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/powconv-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

ProgramResult run_program(const std::string& dir, const std::string& input, const ProgramOptions& options) {
    const std::string out_path = dir + "/.stdout", err_path = dir + "/.stderr";
    int to_child[2];
    if (::pipe(to_child) != 0) throw std::runtime_error("pipe failed");
    // A pseudo-terminal for standard error: the program writes to its
    // terminal side, and a thread here reads the other side until it closes.
    int terminal = -1, terminal_side = -1;
    std::string terminal_bytes;
    std::thread terminal_reader;
    if (options.error_to_terminal) {
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)
            throw std::runtime_error("no pseudo-terminal");
        terminal_side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
        if (terminal_side < 0) throw std::runtime_error("no pseudo-terminal");
        termios mode;
        ::tcgetattr(terminal_side, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(terminal_side, TCSANOW, &mode);
    }
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(to_child[0], 0);
        ::close(to_child[0]);
        ::close(to_child[1]);
        int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(options.error_to_terminal ? terminal_side : err, 2);
        ::close(out);
        ::close(err);
        // Nothing the test process holds open reaches the program: the
        // open-file limit below counts only the program's own files.
        for (int fd = 3; fd < 1024; ++fd) ::close(fd);
        if (options.close_stdout) ::close(1);
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        if (options.file_size_limit >= 0) {
            rlimit l{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
        if (options.open_files_limit >= 0) {
            rlimit l{static_cast<rlim_t>(options.open_files_limit), static_cast<rlim_t>(options.open_files_limit)};
            ::setrlimit(RLIMIT_NOFILE, &l);
        }
        for (const auto& [name, value] : options.environment) ::setenv(name.c_str(), value.c_str(), 1);
        if (options.fail_on_purpose) {
            ::setenv("LD_PRELOAD", POWCONV_PRELOAD, 1);
            // A sanitized program wants its own runtime first among the libraries.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(POWCONV_BINARY)};
        for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(POWCONV_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(to_child[0]);
    if (options.error_to_terminal) {
        ::close(terminal_side);
        terminal_reader = std::thread([&] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = ::read(terminal, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // EIO once the program's side is closed
                terminal_bytes.append(buffer, static_cast<std::size_t>(n));
            }
        });
    }
    // The child may end before it has read everything; a short write is fine.
    ::signal(SIGPIPE, SIG_IGN);
    size_t done = 0;
    while (done < input.size()) {
        ssize_t n = ::write(to_child[1], input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Without a signal to send, the end of the answers is the end of standard input.
    if (options.signal_to_send == 0) ::close(to_child[1]);
    if (options.signal_to_send != 0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto waited_for = [&] {
            if (!options.wait_for_file.empty()) return path_exists(options.wait_for_file);
            const std::string out = read_file(out_path);
            return out.size() >= options.wait_for_output.size() &&
                   out.compare(out.size() - options.wait_for_output.size(), std::string::npos,
                               options.wait_for_output) == 0;
        };
        for (;;) {
            if (waited_for()) break;
            if (std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The prompt is out; give the program a moment to reach its read.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(pid, options.signal_to_send);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (options.signal_to_send != 0) ::close(to_child[1]);
    ProgramResult r;
    if (WIFEXITED(status)) r.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    if (options.error_to_terminal) {
        terminal_reader.join();
        ::close(terminal);
        r.err = terminal_bytes;
    }
    ::unlink(out_path.c_str());
    ::unlink(err_path.c_str());
    return r;
}

bool no_worker_left_in(const std::string& dir, int seconds) {
    namespace fs = std::filesystem;
    const std::string folder = fs::canonical(dir).string();
    const fs::path program = fs::canonical(POWCONV_BINARY);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        bool found = false;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            // A worker started again has --worker among its arguments; one
            // copied from the main process has the main process's, and is
            // told by the program it runs.
            const std::string arguments = read_file(entry.path().string() + "/cmdline");
            const bool started_again = arguments.find(std::string("\0--worker\0", 10)) != std::string::npos;
            if (!started_again && fs::read_symlink(entry.path() / "exe", error) != program) continue;
            const fs::path cwd = fs::read_symlink(entry.path() / "cwd", error);
            if (error) continue;
            const std::string where = cwd.string();
            if (where == folder || where.rfind(folder + "/", 0) == 0) found = true;
        }
        if (!found) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
