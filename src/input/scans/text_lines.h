// The lines and fields of the text file kinds: what every reader of a text
// kind needs, written once (their numbers are read by number_text.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// The bytes without the UTF-8 byte-order mark that editors on Windows put
/// at the start of a text file.
std::string_view without_byte_order_mark(std::string_view bytes);

/// True when the bytes can be text: no control byte other than tab, line
/// ends, form feed and the control-Z some programs end a file with.
bool looks_like_text(std::string_view bytes);

/// The lines of a text, one after another; a line ends at LF, CR LF or CR.
class TextLines {
public:
    explicit TextLines(std::string_view text) : rest_(text) {}
    /// The next line without its line end; false after the last.
    bool next(std::string_view& line);
    /// The number of lines given so far: the number of the last one.
    std::size_t number() const { return number_; }
    /// The text after the lines given so far.
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

/// True when `part` stands in `text`, letters compared without regard to case.
bool contains_ignoring_case(std::string_view text, std::string_view part);
/// True when an axis or drive name names 2-theta ("TwoTheta", "2Theta",
/// "2-Theta", "2THETA/THETA", in any case).
bool names_two_theta(std::string_view name);

/// The text without blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

/// The fixed-width field [at, at + width) of a line, trimmed; blank where
/// the line is shorter.
std::string_view fixed_field(std::string_view line, std::size_t at, std::size_t width);

/// The wavelength a text gives as "lambda=VALUE" (any case, blanks allowed
/// after the sign), in angstrom; nothing where there is none or it is not a
/// positive number.
std::optional<double> lambda_wavelength(std::string_view text);

/// Splits the line into fields at runs of the separator characters, leaving
/// out empty fields. Fills at most `capacity` fields and returns how many the
/// line holds, which may be more than `capacity`.
std::size_t split_fields(std::string_view line, std::string_view separators, std::string_view* fields,
                         std::size_t capacity);
