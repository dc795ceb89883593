// Carlson RW5 files, as field software on data collectors writes them.
#pragma once

#include <span>
#include <string_view>

#include "instrument/mappatura.h"

namespace zor {

/// True when \a riga is an RW5 record whose first field has the code the
/// record opens with ("JB,NM", "MO,AD", "OC,OP", "SS,OP", "LS,HI", ...), or
/// a "--" comment line.  A sight must name its point (FP) too.
bool riconosce_rw5(std::string_view riga);

/// Reads RW5 records: a record type, then fields separated by commas, each
/// opening with its code of one or two letters; "--" opens a note that
/// runs to the end of the line, and a line of its own is a comment.  MO
/// gives the units (UN 0 feet, 1 metres, 2 US feet; AU 0 DDD.MMSS, 1 gon;
/// AD 1 azimuths from south); a file whose MO line is commented out is read
/// in the units that comment gives, and one without MO in DDD.MMSS and
/// metres, the summary saying so.  OC opens a station, LS gives the
/// instrument (HI) and target (HR) heights for what follows, BK names the
/// backsight; SS and TR are sights, BD/BR and FD/FR the back and fore
/// sights in face I and face II, paired.  Hz comes from AR (clockwise from
/// the backsight, which is at 0), AL, AZ, a bearing BR, DR or DL; V from
/// ZE, VA (above the horizon) or CE (height difference); the distance from
/// SD or HD.  SP is a point of coordinates only.  Works in place: \a byte
/// is left changed.
Conversione leggi_rw5(std::span<char> byte, std::string_view nome,
                      const UnitaScelte& scelte = {});

}  // namespace zor
