// A small Windows console program that the wine harness checks drive from
// Linux. Each mode exercises one thing the Windows build relies on when it
// runs under wine:
//
//   console_probe write        writes "a\r\nb\n" to standard output and
//                              "c\r\nd\n" to standard error with WriteFile;
//                              the caller checks that the bytes arrive as
//                              written, with no line end translated.
//   console_probe echo         copies standard input to standard output one
//                              byte per ReadFile, so that any change made on
//                              the way in shows up byte for byte.
//   console_probe args [ARG...] writes each ARG followed by LF to standard
//                              output, to show how the command line was split.
//   console_probe exit HEX     ends through ExitProcess with the 32-bit code
//                              HEX (for example C000001D).
//   console_probe ctrl-c-wait  installs a console control handler, writes
//                              "ready\n" to standard output and waits up to
//                              20 s for Control-C; the handler writes the
//                              event's name to standard error and ends the
//                              process with 0xC000013A, as Windows' default
//                              handler does. No event: exit code 3.
//   console_probe ctrl-c-self  the same handler, then raises CTRL_C_EVENT on
//                              its own console with GenerateConsoleCtrlEvent.
//                              When that fails (under wine it does unless a
//                              standard handle is a terminal), the error
//                              number goes to standard error: exit code 4.
//
// Only Win32 calls are used for the standard handles, so the C runtime's
// text mode plays no part in what the caller sees.

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

bool write_all(HANDLE handle, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, data, size, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool write_text(HANDLE handle, const char* text) {
    return write_all(handle, text, static_cast<DWORD>(std::strlen(text)));
}

void write_number(HANDLE handle, unsigned long value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char text[24];
    int size = 0;
    while (count > 0) {
        text[size++] = digits[--count];
    }
    write_all(handle, text, static_cast<DWORD>(size));
}

int write_mode() {
    const bool out = write_text(GetStdHandle(STD_OUTPUT_HANDLE), "a\r\nb\n");
    const bool err = write_text(GetStdHandle(STD_ERROR_HANDLE), "c\r\nd\n");
    return out && err ? 0 : 1;
}

int echo_mode() {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    for (;;) {
        char byte = 0;
        DWORD got = 0;
        if (!ReadFile(in, &byte, 1, &got, nullptr)) {
            // A pipe whose writer has closed reports ERROR_BROKEN_PIPE: that is
            // the end of input, not a failure.
            return GetLastError() == ERROR_BROKEN_PIPE ? 0 : 1;
        }
        if (got == 0) {
            return 0;
        }
        if (!write_all(out, &byte, 1)) {
            return 1;
        }
    }
}

BOOL WINAPI on_console_event(DWORD event) {
    const char* name = event == CTRL_C_EVENT       ? "CTRL_C_EVENT\n"
                       : event == CTRL_BREAK_EVENT ? "CTRL_BREAK_EVENT\n"
                       : event == CTRL_CLOSE_EVENT ? "CTRL_CLOSE_EVENT\n"
                                                   : "other console event\n";
    write_text(GetStdHandle(STD_ERROR_HANDLE), name);
    ExitProcess(0xC000013A);
}

int wait_for_ctrl_c(bool raise_it) {
    if (!SetConsoleCtrlHandler(on_console_event, TRUE)) {
        write_text(GetStdHandle(STD_ERROR_HANDLE), "SetConsoleCtrlHandler failed\n");
        return 2;
    }
    // Control-C must not be set to be ignored, or the handler never runs.
    SetConsoleCtrlHandler(nullptr, FALSE);
    if (raise_it) {
        if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
            const DWORD error = GetLastError();
            const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
            write_text(err, "GenerateConsoleCtrlEvent failed, error ");
            write_number(err, error);
            write_text(err, "\n");
            return 4;
        }
    } else {
        write_text(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n");
    }
    Sleep(20000);
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "write") == 0) {
        return write_mode();
    }
    if (argc == 2 && std::strcmp(argv[1], "echo") == 0) {
        return echo_mode();
    }
    if (argc >= 2 && std::strcmp(argv[1], "args") == 0) {
        for (int i = 2; i < argc; ++i) {
            if (!write_text(GetStdHandle(STD_OUTPUT_HANDLE), argv[i]) ||
                !write_text(GetStdHandle(STD_OUTPUT_HANDLE), "\n")) {
                return 1;
            }
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "exit") == 0) {
        ExitProcess(static_cast<UINT>(std::strtoul(argv[2], nullptr, 16)));
    }
    if (argc == 2 && std::strcmp(argv[1], "ctrl-c-wait") == 0) {
        return wait_for_ctrl_c(false);
    }
    if (argc == 2 && std::strcmp(argv[1], "ctrl-c-self") == 0) {
        return wait_for_ctrl_c(true);
    }
    write_text(GetStdHandle(STD_ERROR_HANDLE),
               "usage: console_probe write|echo|args ...|exit HEX|ctrl-c-wait|ctrl-c-self\n");
    return 2;
}
