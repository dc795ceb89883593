// Lines out of what standard input has delivered so far, shared by the
// terminal readers of every platform.
#pragma once

#include <cstddef>
#include <string>

namespace zor::piattaforma {

/// What standard input has delivered and no line has taken yet.  It
/// remembers how far it has been searched for a line end, so that a long
/// line arriving in many reads is searched once, not again at every read.
struct Avanzo {
  std::string testo;
  std::size_t inizio = 0;   // where the untaken text begins
  std::size_t cercato = 0;  // no LF before this position
};

/// Takes the next line of \a avanzo (without its LF) into \a riga and
/// returns true.  Once input has ended (\a finito) an unfinished last line
/// counts as a line too.  False when no line is complete yet, or when input
/// has ended and nothing is left.  Linear in the bytes delivered, however
/// they are cut into reads and lines.
bool prossima_riga(Avanzo& avanzo, bool finito, std::string& riga);

}  // namespace zor::piattaforma
