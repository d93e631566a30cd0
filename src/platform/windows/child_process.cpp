// Running this same program again as a worker, over CreateProcessW and two pipes.
#include "platform/child_process.h"

#include <windows.h>

#include <mutex>

#include "platform/windows/quoted_argument.h"
#include "platform/windows/wide_text.h"


namespace platform {

namespace {

// The job every program started here belongs to. Windows ends the programs of
// a job when the last handle to it closes, which this process holds until it
// ends, however it ends: no program started here outlives it. Null when the
// system gave no job; the programs then run on their own.
HANDLE worker_job() {
    static const HANDLE job = [] {
        HANDLE made = ::CreateJobObjectW(nullptr, nullptr);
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

// The status of a program that could not be started.
constexpr DWORD not_started = 127;

// Handles made inheritable for one worker are inherited by every program
// started while they are: the workers are started one at a time, so that
// each inherits only its own pipe ends, and a worker's end is seen as the
// end of its output whatever other workers are running.
std::mutex starting;

HANDLE system_handle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }
FileHandle file_handle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

}  // namespace

bool start_worker(std::span<const std::string> arguments, Worker& worker) {
    wchar_t program[MAX_PATH + 1];
    const DWORD program_length = ::GetModuleFileNameW(nullptr, program, MAX_PATH + 1);
    if (program_length == 0 || program_length > MAX_PATH) return false;
    // The arguments are UTF-8, and reach the worker whatever characters they
    // hold through the system's UTF-16 command line.
    std::string quoted_arguments;
    for (const std::string& argument : arguments) append_quoted_argument(quoted_arguments, argument);
    std::wstring wide_arguments;
    if (!wide_text(quoted_arguments, wide_arguments)) return false;
    // Built by appending: g++ 12 at -O3 takes "\"" + a string for a copy that may overlap.
    std::wstring command_line = L"\"";
    command_line.append(program, program_length).append(L"\"").append(wide_arguments);

    // The worker's output and error both go into one pipe; its input is
    // another. It inherits one end of each, and this process keeps the other.
    std::lock_guard<std::mutex> hold(starting);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE output_read = nullptr, output_write = nullptr, input_read = nullptr, input_write = nullptr;
    if (!::CreatePipe(&output_read, &output_write, &inherited, 64 * 1024)) return false;
    if (!::CreatePipe(&input_read, &input_write, &inherited, 64 * 1024)) {
        ::CloseHandle(output_read);
        ::CloseHandle(output_write);
        return false;
    }
    ::SetHandleInformation(output_read, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input_read;
    startup.hStdOutput = output_write;
    startup.hStdError = output_write;
    PROCESS_INFORMATION started{};
    // Started suspended, and let run once it is in the job, so that it
    // starts nothing of its own outside it.
    const HANDLE job = worker_job();
    const BOOL created = ::CreateProcessW(program, command_line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                          nullptr, &startup, &started);
    // Where the system refuses (a job of this process's own that allows no
    // other), the program runs on its own.
    if (created && job != nullptr) ::AssignProcessToJobObject(job, started.hProcess);
    if (created) ::ResumeThread(started.hThread);
    ::CloseHandle(output_write);
    ::CloseHandle(input_read);
    if (!created) {
        ::CloseHandle(output_read);
        ::CloseHandle(input_write);
        return false;
    }
    ::CloseHandle(started.hThread);
    worker = {reinterpret_cast<std::intptr_t>(started.hProcess), file_handle(input_write), file_handle(output_read)};
    return true;
}

// Windows cannot copy a process: the program is started again.
bool start_worker_here(std::span<const std::string> arguments, Worker& worker, const std::function<void()>&) {
    return start_worker(arguments, worker);
}

// One at a time: see the declaration.
int most_workers_at_once() { return 1; }

bool send_to_worker(const Worker& worker, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(bytes.size() < (1u << 30) ? bytes.size() : (1u << 30));
        if (!::WriteFile(system_handle(worker.to_worker), bytes.data(), wanted, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::size_t read_from_worker(const Worker& worker, char* buffer, std::size_t size) {
    const DWORD wanted = static_cast<DWORD>(size < (1u << 30) ? size : (1u << 30));
    DWORD got = 0;
    // A worker that has ended has closed its end: the read fails, and that is the end.
    if (!::ReadFile(system_handle(worker.from_worker), buffer, wanted, &got, nullptr)) return 0;
    return got;
}

std::uint32_t end_worker(Worker& worker) {
    ::CloseHandle(system_handle(worker.to_worker));
    ::CloseHandle(system_handle(worker.from_worker));
    worker.to_worker = worker.from_worker = no_handle;
    const HANDLE process = reinterpret_cast<HANDLE>(worker.process);
    ::WaitForSingleObject(process, INFINITE);
    DWORD status = not_started;
    ::GetExitCodeProcess(process, &status);
    ::CloseHandle(process);
    return status;
}

}  // namespace platform
