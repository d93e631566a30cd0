// With no arguments the program is the dialogue; with arguments, it converts
// the names given on the command line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"
#include "run/batch.h"
#include "run/dialogue.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = platform::command_line_arguments(argc, argv);
    if (arguments.size() <= 1) run_conversion();
    run_command_line(std::vector<std::string_view>(arguments.begin() + 1, arguments.end()));
}
