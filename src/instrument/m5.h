// Zeiss M5 lines, as Zeiss Elta and Trimble M3 instruments record them and
// send them over the serial line.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is an M5 line: it opens with "For M5|" or "For_M5".
bool riconosce_m5(std::string_view riga);

// The older recorders' formats of the same instruments: files of
// coordinates, not observations.

/// True when \a riga is an R5 line: it opens with "For R5|".
bool riconosce_r5(std::string_view riga);
/// True when \a riga is an R4 line: it opens with "For R4|".
bool riconosce_r4(std::string_view riga);
/// True when \a riga, trimmed, is a REC 500 line: its four-digit address
/// (after three blanks, which trimming removes), a blank, then data.
bool riconosce_rec500(std::string_view riga);

/// Reads a coordinates file of the older recorders, \a formato "Zeiss
/// R5", "Zeiss R4" or "Zeiss REC 500", up to a line "END": each coordinate
/// record (R5/R4 kind "KR"; every REC 500 line) is a known point, X north,
/// Y east, Z height, in metres unless "ft" follows the value; its name is
/// the point number, its code the 3-character code.  R5/R4 records of
/// other kinds (texts) are read and left; a coordinate record without X
/// and Y is discarded.  The download makes no survey: it is
/// solo_coordinate when it holds a point.
Conversione leggi_zeiss_coordinate(std::span<char> byte,
                                   std::string_view nome,
                                   std::string_view formato);

/// Reads M5 lines up to a line "END".  A point line with Hz is an
/// observation (code "A": the orientation target, a backsight); one with
/// code "S", or the first one without Hz and not coded "A" after a text
/// line "KN STAT" or "UN STAT", is a station set-up; its coordinates
/// (X north, Y east, Z) are its known point; a line with coordinates and
/// no Hz is the instrument's of a point the set-up observed, else a known
/// point.  An orientation sight between the
/// announcement and the station's line belongs to that station and is
/// stored after it.  Sights of a set-up announced and never named get a
/// station of their own ("STAZ", or "STAZ1"... when taken), which the
/// summary names.  Target and instrument heights may stand on text lines.
/// Units come with each value.  Lines out of column, flagged by the
/// instrument as wrong, or with an unknown unit or vertical reference are
/// discarded.  Works in place: \a byte is left changed.
Conversione leggi_m5(std::span<char> byte, std::string_view nome,
                     const UnitaScelte& scelte = {});

}  // namespace zor
