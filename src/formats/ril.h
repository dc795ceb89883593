// The received lines' file (.RIL): the bytes a reception stores and the
// lines read back from them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/rilievo.h"

namespace zor {

/// The received lines in the bytes of a .RIL file: every 0x1A removed, LF
/// taken as CR, split at each CR, each piece trimmed with rifila (the
/// survey file's blanks), empty pieces dropped.  A .RIL of a serial
/// reception holds 7-bit bytes (reception clears bit 7); one of a file
/// read in (command 17) holds the file's text as UTF-8.  So a line that is
/// valid UTF-8 keeps its letters, and one holding any other byte past 0x7F
/// is a serial line's: bit 7 cleared, where a byte 8D or 8A cuts it again.
std::vector<std::string> righe_ril(std::string_view byte);

/// Calls \a riga with each line righe_ril gives, in order, until it returns
/// false; returns false then, true when every line was given.  Works in
/// place: \a byte is left changed.
bool per_riga_ril(std::span<char> byte,
                  const std::function<bool(std::string_view)>& riga);

/// True when \a c ends a line in a .RIL file (CR or LF): a file cut just
/// after one splits between whole lines.
inline bool fine_riga_ril(char c) { return c == '\r' || c == '\n'; }

/// The bytes of a .RIL file: each line followed by CR LF, then 0x1A.
std::string testo_ril(const std::vector<std::string>& righe);

}  // namespace zor
