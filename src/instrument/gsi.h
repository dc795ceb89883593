// Leica GSI-8 and GSI-16 blocks, as Leica, Wild, GeoMax and Stonex
// instruments write them to a card or send them over the serial line.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is one GSI block: words of 16 characters (GSI-8) or,
/// after a leading "*", of 24 (GSI-16), each a two-digit word index, four
/// characters of digits or points, a sign and the data, and a blank.  A line
/// with "=" is never one.
bool riconosce_gsi(std::string_view riga);

/// Reads GSI blocks, one per line.  A block with a point name (11) and Hz
/// (21) is an observation; one with station coordinates (84-86) or an
/// instrument height (88) and no Hz is a station set-up, and so is a code
/// block (41) of value 2 with the name in 42 and the height in 43.  A block
/// of target coordinates (81-83) alone is counted, not stored.  Units come
/// with each word.  Works in place: \a byte is left changed.
Conversione leggi_gsi(std::span<char> byte, std::string_view nome,
                      const UnitaScelte& scelte = {});

}  // namespace zor
