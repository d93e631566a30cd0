// How many files and other objects the process holds open, to show that a
// file is closed when it should be.
#pragma once

/// The count of the process's open descriptors (POSIX) or handles (Windows).
int open_handle_count();
