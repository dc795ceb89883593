// Not built yet: the command reports so.
#include "output/celerimensura.h"

#include "app/errore.h"

namespace zor {

void celerimensura(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
