#pragma once
// LogQuote: how a log line quotes text that came from outside the code (a stored record, a sheet
// cell, a script line, a command-line value). Every caller that writes such text into the log goes
// through it, so that one hostile or damaged input cannot fill the log, break a line in two, or
// smuggle terminal escapes into it.
//
//   input                                   | quoted as
//   ----------------------------------------+---------------------------------------------------
//   printable ASCII and valid UTF-8         | itself
//   \n \r \t                                | \n \r \t
//   other control bytes, DEL, invalid UTF-8 | \xNN
//   more than `limit` bytes                 | the first bytes up to `limit` (never half a
//                                           | character), then "... (<total> bytes)"
// The limit counts input bytes; escapes may make the quote longer, at most four times.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kLogQuoteLimit = 4096;

std::string LogQuote(std::string_view text, size_t limit = kLogQuoteLimit);

}  // namespace engine
