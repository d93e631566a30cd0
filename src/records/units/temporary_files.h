// Files the command line writes under temporary names and puts in the place
// of their real names only once a whole set of them is written: a run that
// ends by a failure report or a console event removes those not yet in
// place, so that it leaves the files they would have replaced as they were.
// Several threads make sets at once; the list is shared with the thread that
// takes console control events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// A number for a new set of files, unique in this process.
std::uint64_t new_temporary_set();
/// Remembers the file `temporary` as one of the set, written for
/// `final_name`. Made before the file is created, so that no moment leaves it
/// unremembered.
void add_temporary_file(std::uint64_t set, std::string_view temporary, std::string_view final_name);
/// Puts every file of the set in the place of its final name, in the order
/// they were added, replacing the file there, and forgets them; a console
/// event meanwhile waits until all are in place. When the system refuses
/// one, the files before it stay in place, it and those after it are
/// removed, and the result is its place in the set; else the set's size.
std::size_t put_set_in_place(std::uint64_t set);
/// Removes the files of the set, and forgets them.
void remove_temporary_set(std::uint64_t set);
/// Removes every temporary file not yet in place, and holds the list until
/// the process ends; the end of a run by a failure report or a console
/// event calls it, just before the process ends.
void remove_temporary_files();
