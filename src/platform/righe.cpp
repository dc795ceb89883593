// Lines out of what standard input has delivered so far.
#include "platform/righe.h"

#include <algorithm>

namespace zor::piattaforma {

bool prossima_riga(Avanzo& a, bool finito, std::string& riga) {
  const std::size_t lf = a.testo.find('\n', std::max(a.cercato, a.inizio));
  if (lf != std::string::npos) {
    riga.assign(a.testo, a.inizio, lf - a.inizio);
    a.inizio = a.cercato = lf + 1;
    // Taken text is dropped once it is the larger part: each byte is moved
    // a bounded number of times, however many short lines came at once.
    if (a.inizio > a.testo.size() / 2) {
      a.testo.erase(0, a.inizio);
      a.inizio = a.cercato = 0;
    }
    return true;
  }
  a.cercato = a.testo.size();
  if (!finito || a.inizio == a.testo.size())
    return false;
  riga.assign(a.testo, a.inizio);
  a.testo.clear();
  a.inizio = a.cercato = 0;
  return true;
}

}  // namespace zor::piattaforma
