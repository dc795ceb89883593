// Topcon GTS memory downloads, as the older GTS instruments send them over
// the serial line.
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
/// after the distance, "g" gon or "d" DDDMMSS after Hz.  Bytes that begin
/// with a UTF-8 byte-order mark are a file's text, decoded, and names keep
/// their letters; other bytes have bit 7 cleared.  Works in place:
/// \a byte is left changed.
Conversione leggi_topcon(std::span<char> byte, std::string_view nome,
                         const UnitaScelte& scelte = {});

}  // namespace zor
