// Nikon RAW V2.00 downloads, and those of the instruments that write the
// same records under another maker's name.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is a comment naming the raw format ("CO,Nikon RAW data
/// format V2.00", "CO,... Raw data"), or a station (ST) or observation (SS)
/// record whose second field is a bare point name.
bool riconosce_nikon(std::string_view riga);

/// Reads RAW records, one per line, fields by position with empty fields
/// kept.  ST opens a station with its backsight and the circle set on it;
/// F1/F2 are the set-up shots on face 1 and 2; SS, SO and CP are
/// observations; UP and MP coordinates known points, CC and RE the
/// instrument's of a point observed in the set-up (else known points);
/// ST's backsight azimuth less its circle the set-up's orientation.
/// Units and the vertical reference come from the CO lines before the
/// records; without them they are worked out from the values.  A set-up
/// with no ST record comes in CO lines: "CO,TI INPUT th ... ih ..." gives
/// the heights, "CO,TI HOLD Hz ..." the circle reading held on the
/// backsight, which the summary lists.  Starred
/// records are left out and counted.  Works in place: \a byte is left
/// changed.
Conversione leggi_nikon(std::span<char> byte, std::string_view nome,
                        const UnitaScelte& scelte = {});

}  // namespace zor
