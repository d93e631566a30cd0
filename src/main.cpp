// With no arguments the program is the dialogue; with arguments, it converts
// the names given on the command line.
#include <string_view>
#include <vector>

#include "run/batch.h"
#include "run/dialogue.h"

int main(int argc, char** argv) {
    if (argc <= 1) run_conversion();
    run_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
}
