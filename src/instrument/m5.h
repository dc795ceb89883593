// Zeiss M5 lines, as Zeiss Elta and Trimble M3 instruments record them and
// send them over the serial line.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is an M5 line: it opens with "For M5|" or "For_M5".
bool riconosce_m5(std::string_view riga);

/// Reads M5 lines up to a line "END".  A point line with Hz is an
/// observation (code "A": the orientation target, a backsight); one with
/// code "S", or the first one without Hz and not coded "A" after a text
/// line "KN STAT" or "UN STAT", is a station set-up; one with coordinates
/// and no Hz is counted, not stored.  Target and instrument heights may
/// stand on text lines.  Units come with each value.  Lines out of column,
/// flagged by the instrument as wrong, or with an unknown unit or vertical
/// reference are discarded.  Works in place: \a byte is left changed.
Conversione leggi_m5(std::span<char> byte, std::string_view nome);

}  // namespace zor
