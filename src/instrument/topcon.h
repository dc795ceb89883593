// Topcon GTS downloads: the memory format the older GTS instruments send
// over the serial line, and the GTS-7 text format.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga opens a memory download: "_" and then the "'" of a
/// station, the "+" of a target or the blank of a measurement.
bool riconosce_topcon(std::string_view riga);

/// Reads a memory download from the bytes as received: items separated by
/// "_", each typed by its first characters ("'" station, "(" station code,
/// ")" instrument height, "+" target, " ?" measurement with distance, " <"
/// angles only, " W" measurement with coordinates, "*" code, "," target
/// height, which follows its measurement).  STX ... ETX framing with its
/// checksum digits is stripped and the blocks joined, so that an item split
/// between two blocks is whole again; EOT or Ctrl-Z ends the data.  A
/// measurement carries its units in two letters: "m" metres or "f" feet
/// after the distance, "g" gon or "d" DDDMMSS after Hz.  Works in place:
/// \a byte is left changed.
Conversione leggi_topcon(std::span<char> byte, std::string_view nome);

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
Conversione leggi_gts7(std::span<char> byte, std::string_view nome);

}  // namespace zor
