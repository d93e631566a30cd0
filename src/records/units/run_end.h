// The plain stop at the end of a normal run.
#pragma once

/// Closes every unit and ends the process with status 0, writing nothing;
/// a close that fails ends the run with its failure report instead.
[[noreturn]] void stop_run();
