#pragma once
// Unescape: turns the escapes a translator writes in a sheet cell into the characters they stand
// for, so that a cell can hold a line break as the two characters backslash and n. Downloader
// applies it to every cell it uses.
//
//   escape                         | result
//   -------------------------------+---------------------------------------------------------
//   \n \r \t \f \v                 | line feed, carriage return, tab, form feed, vertical tab
//   \a \b \e                       | U+0007, U+0008, U+001B
//   \ + 1 to 3 octal digits        | that code modulo 256
//   \x + exactly 2 hex digits      | that code
//   \u + exactly 4 hex digits      | that code
//   \c + letter or @ [ \ ] ^ _     | that character (upper-cased) minus 64: \cA = U+0001
//   \ + not a letter/digit/_       | that character (\\ gives one backslash)
// Characters are written as UTF-8 (a code from 0x80 up becomes its two- or three-byte form).
// Anything else — a backslash before another letter, digit or underscore, \x or \u with too few
// hex digits, \c before another character, a backslash at the very end — is kept as written,
// the backslash included.
#include <string>
#include <string_view>

namespace Vendra::Plugins::SheetDownloader {

std::string Unescape(std::string_view cell);

}  // namespace Vendra::Plugins::SheetDownloader
