// Starting the program on Windows: CreateProcessW with the answers coming
// through a pipe, standard output and error going to files, and the whole
// 32-bit exit code read back. Arguments, paths and settings are UTF-8 here and
// reach the program through the system's UTF-16, whatever characters they hold.
#include "support/program_run.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows/quoted_argument.h"
#include "platform/windows/wide_text.h"

namespace {

// The UTF-8 text in UTF-16, for the system.
std::wstring wide(const std::string& text) {
    std::wstring converted;
    if (!platform::wide_text(text, converted)) throw std::runtime_error("not UTF-8: " + text);
    return converted;
}

// The program's full path, made while the current directory is still the one
// the tests started in: a test may change it later, and the name the build
// gives (a Linux path, under wine) is relative to the current drive.
std::wstring full_windows_path(const char* name) {
    const std::wstring given = wide(name);
    wchar_t full[MAX_PATH + 1];
    const DWORD length = ::GetFullPathNameW(given.c_str(), MAX_PATH + 1, full, nullptr);
    if (length == 0 || length > MAX_PATH) return given;
    return std::wstring(full, length);
}
const std::wstring program_path = full_windows_path(POWCONV_BINARY);

bool same_name(const std::wstring& entry, const std::wstring& name) {
    if (entry.size() <= name.size() || entry[name.size()] != L'=') return false;
    return ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, entry.data(), static_cast<int>(name.size()),
                            name.data(), static_cast<int>(name.size())) == CSTR_EQUAL;
}

// This process's environment with the settings added or replaced, as the
// block CreateProcessW takes with CREATE_UNICODE_ENVIRONMENT: NAME=VALUE
// entries, each ending in a zero, and one more zero at the end.
std::wstring environment_block(const std::vector<std::pair<std::string, std::string>>& settings) {
    std::vector<std::wstring> entries;
    wchar_t* strings = ::GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; entry != nullptr && *entry != L'\0'; entry += std::wcslen(entry) + 1)
        entries.emplace_back(entry);
    if (strings != nullptr) ::FreeEnvironmentStringsW(strings);
    for (const auto& [name, value] : settings) {
        const std::wstring wide_name = wide(name);
        std::erase_if(entries, [&wide_name](const std::wstring& entry) { return same_name(entry, wide_name); });
        entries.push_back(wide_name + L"=" + wide(value));
    }
    std::wstring block;
    for (const std::wstring& entry : entries) block += entry + L'\0';
    block += L'\0';
    return block;
}

// A file the program inherits as its standard output or error.
HANDLE inherited_output_file(const std::string& path) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
    return file;
}

}  // namespace

std::string make_temp_dir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path dir = base / ("powconv-test-" + std::to_string(random() % 1000000000u));
        // Fails, and another name is tried, when the name is taken.
        if (std::filesystem::create_directory(dir)) return dir.string();
    }
    throw std::runtime_error("no fresh temporary directory");
}

ProgramResult run_program(const std::string& dir, const std::string& input, const ProgramOptions& options) {
    const std::string out_path = dir + "\\.stdout", err_path = dir + "\\.stderr";

    // The program inherits the read end of the pipe and the two files; the
    // write end stays here, so that closing it ends the program's input.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE input_read = nullptr, input_write = nullptr;
    if (!::CreatePipe(&input_read, &input_write, &inherited, 0)) throw std::runtime_error("CreatePipe failed");
    ::SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
    const HANDLE out = inherited_output_file(out_path);
    const HANDLE err = inherited_output_file(err_path);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input_read;
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::string arguments;
    for (const std::string& argument : options.arguments) platform::append_quoted_argument(arguments, argument);
    std::wstring command_line = L"\"" + program_path + L"\"" + wide(arguments);
    std::wstring environment = environment_block(options.environment);
    PROCESS_INFORMATION started{};
    const BOOL created =
        ::CreateProcessW(program_path.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                         environment.data(), wide(dir).c_str(), &startup, &started);
    const DWORD start_error = ::GetLastError();
    ::CloseHandle(input_read);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!created) {
        ::CloseHandle(input_write);
        throw std::runtime_error("CreateProcess failed for " POWCONV_BINARY ", error " + std::to_string(start_error));
    }
    ::CloseHandle(started.hThread);

    // The answers go in from a thread of their own, so that a program that
    // ends before it has read them all, or reads slowly, never blocks the
    // wait below. The end of the answers is the end of standard input.
    std::thread writer([input_write, &input] {
        std::size_t done = 0;
        while (done < input.size()) {
            DWORD written = 0;
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(input.size() - done, 1u << 16));
            if (!::WriteFile(input_write, input.data() + done, piece, &written, nullptr) || written == 0) break;
            done += written;
        }
        ::CloseHandle(input_write);
    });
    ::WaitForSingleObject(started.hProcess, INFINITE);
    writer.join();
    DWORD status = 0;
    ::GetExitCodeProcess(started.hProcess, &status);
    ::CloseHandle(started.hProcess);

    ProgramResult r;
    r.exit_status = status;
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    ::DeleteFileW(wide(out_path).c_str());
    ::DeleteFileW(wide(err_path).c_str());
    return r;
}
