// Running one command of a benchmark as a child process: in a folder, its
// standard output and error going to files, timed on the monotonic clock.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct ChildRun {
    int status;        // the exit status, or 128 + the signal that ended it
    double seconds;    // wall time
    long peak_kib;     // ru_maxrss of the child
};

// Runs the command (found on PATH where it has no slash) in `dir`.
inline ChildRun run_child(const std::vector<std::string>& command, const std::filesystem::path& dir,
                          const std::filesystem::path& output_file, const std::filesystem::path& error_file) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) std::_Exit(126);
        const int out = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) std::_Exit(126);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        std::perror("wait4");
        std::exit(1);
    }
    const auto end = std::chrono::steady_clock::now();
    const int ended = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {ended, std::chrono::duration<double>(end - begin).count(), usage.ru_maxrss};
}
