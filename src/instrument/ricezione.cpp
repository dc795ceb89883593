// Not built yet: the command reports so.
#include "instrument/ricezione.h"

#include "app/errore.h"

namespace zor {

void ricezione(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
