// Lines out of what standard input has delivered so far, shared by the
// terminal readers of every platform.
#pragma once

#include <string>

namespace zor::piattaforma {

/// Takes the next line of \a avanzo (without its LF) into \a riga and
/// returns true.  Once input has ended (\a finito) an unfinished last line
/// counts as a line too.  False when no line is complete yet, or when input
/// has ended and nothing is left.
bool prossima_riga(std::string& avanzo, bool finito, std::string& riga);

}  // namespace zor::piattaforma
