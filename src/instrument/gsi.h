// Leica GSI-8 and GSI-16 blocks, as Leica, Wild, GeoMax and Stonex
// instruments write them to a card or send them over the serial line.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is one GSI block of the standard shape: words of 16
/// characters (GSI-8) or, after a leading "*", of 24 (GSI-16), each a
/// two-digit word index, four characters of digits or points, a sign and
/// the data, and one blank between them.  A line with "=" is never one.
bool riconosce_gsi(std::string_view riga);

/// Reads GSI blocks, one per line, word by word: a word of another width
/// is read from its sign, and one that cannot be read is named in the
/// summary while the block's other words are kept.  A block with a point
/// name (11) and Hz (21) is an observation.  A set-up is a station block
/// (84-88 without Hz) or a code block (41) whose information words hold
/// the station's name (42) and the instrument and target heights (43, 44);
/// each set-up is a station.  A block of target coordinates (81-83) alone
/// is a known point of the download, beside a sight the instrument's
/// computed coordinates; a station's 84-86 its known point, and 25 on it
/// an orientation of 0 (the readings are azimuths already).  Units come
/// with each word.  Works in place:
/// \a byte is left changed.
Conversione leggi_gsi(std::span<char> byte, std::string_view nome,
                      const UnitaScelte& scelte = {});
/// The same from the download's lines; \a byte, its size, gives the
/// survey its room.
Conversione leggi_gsi_righe(const Righe& righe, std::size_t byte,
                            std::string_view nome, const UnitaScelte& scelte);

}  // namespace zor
