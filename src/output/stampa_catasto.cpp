// Not built yet: the command reports so.
#include "output/stampa_catasto.h"

#include "app/errore.h"

namespace zor {

void stampa_catasto(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
