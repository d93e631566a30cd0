// exit_status_launcher: runs one Windows program and records its full 32-bit
// exit code.
//
// Under wine a Linux caller sees only the low 8 bits of a Windows exit code
// (0xC000001D arrives as 29), so a test that must tell 0xC000001D from 29, or
// check a status such as 0xC000013A, runs the program through this launcher:
//
//   POWCONV_EXIT_STATUS_FILE=PATH launcher.exe PROGRAM.exe [ARGS...]
//
// What it does:
//   - Everything after the launcher's own name on its command line is passed
//     to CreateProcessW unchanged, so PROGRAM and its arguments reach the child
//     exactly as the caller quoted them; PROGRAM is found as CreateProcess
//     finds it (".exe" may be left off).
//   - The child gets the launcher's standard input, output and error handles
//     and its working directory and environment; it runs in the same console.
//   - The launcher itself writes nothing to standard output. Once the child
//     has ended, it writes the child's GetExitCodeProcess value as an unsigned
//     decimal number followed by one LF ("3221225501\n") to the file named by
//     POWCONV_EXIT_STATUS_FILE, replacing the file. A separate file keeps the
//     status apart from everything the child writes, on any stream, in any
//     order.
//   - Its own exit code is the child's, so the low 8 bits seen from Linux are
//     the same as without the launcher.
//   - Control-C and Control-Break reach the child as usual; the launcher
//     handles them by carrying on waiting, so that it still records how the
//     child ended.
//
// When the launcher itself fails it leaves the status file unwritten (an
// old one is deleted first), says why on standard error and exits with 125
// (no program given, POWCONV_EXIT_STATUS_FILE unset, status not written),
// 126 (the program could not be started) or 127 (the program was not found).
//
// Under wine, POWCONV_EXIT_STATUS_FILE and PROGRAM may be absolute Linux
// paths: they are read as paths on the current drive, which is Z: (the Linux
// root) whenever the working directory lies outside the wine prefix.

#include <windows.h>

#include <string>

namespace {

constexpr int usage_failure = 125;
constexpr int start_failure = 126;
constexpr int not_found = 127;

void say(const char* text) {
    DWORD written = 0;
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    WriteFile(err, "exit_status_launcher: ", 22, &written, nullptr);
    DWORD size = 0;
    while (text[size] != '\0') {
        ++size;
    }
    WriteFile(err, text, size, &written, nullptr);
    WriteFile(err, "\n", 1, &written, nullptr);
}

// The command line after the launcher's own name: the first argument ends at
// the closing quote when it starts with one, else at the first blank.
const wchar_t* after_first_argument(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') {
            ++line;
        }
        if (*line == L'"') {
            ++line;
        }
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

BOOL WINAPI keep_waiting(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

bool write_status(const std::wstring& path, DWORD status) {
    char text[16];
    int size = 0;
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + status % 10);
        status /= 10;
    } while (status != 0);
    while (count > 0) {
        text[size++] = digits[--count];
    }
    text[size++] = '\n';

    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(file, text, static_cast<DWORD>(size), &written, nullptr) &&
                    written == static_cast<DWORD>(size);
    return CloseHandle(file) && ok;
}

}  // namespace

int main() {
    std::wstring status_path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetEnvironmentVariableW(L"POWCONV_EXIT_STATUS_FILE", status_path.data(),
                                                   static_cast<DWORD>(status_path.size()));
        if (size == 0) {
            say("POWCONV_EXIT_STATUS_FILE is not set");
            return usage_failure;
        }
        if (size < status_path.size()) {
            status_path.resize(size);
            break;
        }
        status_path.resize(size);
    }
    // A status file left from an earlier run must not pass for this one's.
    DeleteFileW(status_path.c_str());

    std::wstring command = after_first_argument(GetCommandLineW());
    if (command.empty()) {
        say("usage: POWCONV_EXIT_STATUS_FILE=PATH exit_status_launcher PROGRAM [ARGS...]");
        return usage_failure;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // Handles given to the child this way must be inheritable; a standard
    // handle that is missing or cannot be changed is passed on as it is.
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
    }

    SetConsoleCtrlHandler(keep_waiting, TRUE);

    PROCESS_INFORMATION child{};
    // CreateProcessW may write into the command line, so it gets its own copy.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &child)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            say("program not found");
            return not_found;
        }
        say("program could not be started");
        return start_failure;
    }
    CloseHandle(child.hThread);

    DWORD status = 0;
    if (WaitForSingleObject(child.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(child.hProcess, &status)) {
        say("could not wait for the program");
        return usage_failure;
    }
    CloseHandle(child.hProcess);

    if (!write_status(status_path, status)) {
        say("could not write POWCONV_EXIT_STATUS_FILE");
        return usage_failure;
    }
    // ExitProcess rather than a return: the whole 32-bit code goes on unchanged.
    ExitProcess(status);
}
