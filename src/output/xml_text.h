// Text as the character data or an attribute value of an XML document (and
// of HTML, which takes the same escapes).
#pragma once

#include <string>
#include <string_view>

/// Appends the text with &, <, > and " escaped, so that it reads back as
/// the same characters. Titles and file names are bytes the program did not
/// choose: a byte that is not part of a well-formed UTF-8 character is
/// written as U+FFFD, and a control character as a blank, since an XML
/// document may hold neither.
void append_xml_text(std::string& out, std::string_view text);

/// The text as append_xml_text writes it.
std::string xml_text(std::string_view text);
