// The date and time a file states its measurement was made, as ISO 8601
// where the file's own form converts to it without loss.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The date (and time) the file writes, in ISO 8601 where its form says
/// every part plainly: a day, a month by its name (or the name's first
/// three letters, in any case) and a four-digit year, "04-Mar-2010", or a
/// year, month and day in that order, "2021-12-22"; then, after blanks, a
/// time of hours and minutes and maybe seconds, "20:59:14". So
/// "04-Mar-2010 20:59:14" gives "2010-03-04T20:59:14". Nothing for any other
/// form (a two-digit year; "06/05/08", whose day and month may be either way
/// round).
std::optional<std::string> iso_date(std::string_view written);
/// iso_date where the form converts, else the text as written, without the
/// blanks around it.
std::string stated_date(std::string_view written);
