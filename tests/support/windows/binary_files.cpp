// Files that the C runtime opens without saying text or binary are opened
// binary in the tests, as they are on POSIX systems. GoogleTest reads a
// death test's captured standard error back that way ("r"), and in text mode
// every CR LF the program wrote would reach the test as LF.
#include <fcntl.h>
#include <stdlib.h>

namespace {

const bool binary_by_default = [] {
    _fmode = _O_BINARY;
    return true;
}();

}  // namespace
