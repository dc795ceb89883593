// Sokkia SDR33 and SDR2x downloads, as Sokkia, Nikon and Spectra
// Precision instruments write them to a file or send them over the serial
// line.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is an SDR header: "00NM" and "SDR" from column 5.
bool riconosce_sdr(std::string_view riga);

/// Reads SDR records from the bytes as received, one per line.  Columns
/// are counted in bytes, so text in another code page keeps the fields in
/// place.  Bytes that begin with a UTF-8 byte-order mark are a file's text,
/// decoded: columns are counted in characters and names keep their
/// letters (Città); other bytes have bit 7 cleared.  A 02 record opens a station, 03 gives the target height, 07 the
/// backsight and the circle set on it, 09 (or D9) an observation on face
/// 1, face 2 or corrected.  What the download knows is kept beside the
/// survey: a station's coordinates (02), keyed coordinates (08KI) and other
/// 08 records as known points, an 08 of a point the set-up has just
/// observed as the instrument's computed coordinates, and the 07 azimuth
/// less its circle as the set-up's orientation.  Units, the coordinate
/// order and the vertical reference come from the 00 and 01 records.  An STX
/// before the first record is skipped and an ETX line ends the data.
/// Works in place: \a byte is left changed.
Conversione leggi_sdr(std::span<char> byte, std::string_view nome,
                      const UnitaScelte& scelte = {});

}  // namespace zor
