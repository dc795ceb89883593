// Topcon GTS-7 text downloads.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is a GTS-7 line: the "GTS-7..." banner, or a keyword
/// the observations use followed by a blank.
bool riconosce_gts7(std::string_view riga);

/// Reads GTS-7 text: a keyword, then values separated by commas.  UNITS
/// (M or F, D for DDD.MMSSs or G for gon) applies to every later value;
/// STN opens a station (name, instrument height); BKB names its backsight
/// (point, azimuth, circle reading); BS, FS and SS name the target (point,
/// target height, code) of the readings that follow: HV (Hz, V), SD (Hz,
/// V, slope distance) or HD (Hz, horizontal distance, height difference).
/// XYZ after STN or BKB gives their coordinates; anywhere else it is a
/// point of coordinates only.  Works in place: \a byte is left changed.
Conversione leggi_gts7(std::span<char> byte, std::string_view nome,
                       const UnitaScelte& scelte = {});

}  // namespace zor
