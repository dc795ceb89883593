// Lines out of what standard input has delivered so far.
#include "platform/righe.h"

namespace zor::piattaforma {

bool prossima_riga(std::string& avanzo, bool finito, std::string& riga) {
  if (const auto lf = avanzo.find('\n'); lf != std::string::npos) {
    riga.assign(avanzo, 0, lf);
    avanzo.erase(0, lf + 1);
    return true;
  }
  if (!finito || avanzo.empty())
    return false;
  riga = std::move(avanzo);
  avanzo.clear();
  return true;
}

}  // namespace zor::piattaforma
