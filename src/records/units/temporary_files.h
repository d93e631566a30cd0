// Files a run writes under temporary names and puts in the place of their
// real names only at its end: a run that ends by a failure or a console event
// removes them instead, so that it leaves the files it would have replaced as
// they were.
#pragma once

#include <string_view>

/// Remembers the file `temporary` as one the run writes for `final_name`; the
/// unit is the one reports name if putting it in place fails. Names are at most
/// `name_limit` characters, as the system is to be asked for them. Made before
/// the file is created, so that no moment leaves it unremembered.
void add_temporary_file(int unit, std::string_view temporary, std::string_view final_name);
/// Puts every temporary file in the place of its final name, replacing the
/// file there, and forgets it. A console event meanwhile waits until all are in
/// place. One the system refuses ends the run with 28 (CLOSE error) on its unit.
void put_temporary_files_in_place();
/// Removes every temporary file not yet in place, whether or not a unit has it
/// open; the end of a run by a failure report or a console event calls it.
void remove_temporary_files();
