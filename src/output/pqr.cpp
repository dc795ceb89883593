// Not built yet: the command reports so.
#include "output/pqr.h"

#include "app/errore.h"

namespace zor {

void digit(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
