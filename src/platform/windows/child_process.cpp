// Running this same program again, over CreateProcessA and a pipe.
#include "platform/child_process.h"

#include <windows.h>

#include "platform/windows/quoted_argument.h"


namespace platform {

namespace {

// The job every program started here belongs to. Windows ends the programs of
// a job when the last handle to it closes, which this process holds until it
// ends, however it ends: no program started here outlives it. Null when the
// system gave no job; the programs then run on their own.
HANDLE worker_job() {
    static const HANDLE job = [] {
        HANDLE made = ::CreateJobObjectA(nullptr, nullptr);
        if (made == nullptr) return made;
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!::SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            ::CloseHandle(made);
            return HANDLE{nullptr};
        }
        return made;
    }();
    return job;
}

}  // namespace

std::uint32_t run_this_program(std::span<const std::string> arguments, std::string& output) {
    // The status of a program that could not be started.
    constexpr std::uint32_t not_started = 127;
    output.clear();
    char program[MAX_PATH + 1];
    const DWORD program_length = ::GetModuleFileNameA(nullptr, program, sizeof program);
    if (program_length == 0 || program_length >= sizeof program) return not_started;
    // Built by appending: g++ 12 at -O3 takes "\"" + a string for a copy that may overlap.
    std::string command_line = "\"";
    command_line.append(program, program_length).append("\"");
    for (const std::string& argument : arguments) append_quoted_argument(command_line, argument);

    // The program's output and error both go into one pipe, whose write end
    // alone it inherits; its input is the empty device.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!::CreatePipe(&read_end, &write_end, &inherited, 64 * 1024)) return not_started;
    ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                                   0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION started{};
    // Started suspended, and let run once it is in the job, so that it
    // starts nothing of its own outside it.
    const HANDLE job = worker_job();
    const BOOL created = ::CreateProcessA(program, command_line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                          nullptr, &startup, &started);
    // Where the system refuses (a job of this process's own that allows no
    // other), the program runs on its own.
    if (created && job != nullptr) ::AssignProcessToJobObject(job, started.hProcess);
    if (created) ::ResumeThread(started.hThread);
    ::CloseHandle(write_end);
    if (nothing != INVALID_HANDLE_VALUE) ::CloseHandle(nothing);
    if (created) {
        char buffer[4096];
        DWORD got = 0;
        while (::ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    }
    ::CloseHandle(read_end);
    if (!created) return not_started;
    ::CloseHandle(started.hThread);
    ::WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = not_started;
    ::GetExitCodeProcess(started.hProcess, &status);
    ::CloseHandle(started.hProcess);
    return status;
}

}  // namespace platform
