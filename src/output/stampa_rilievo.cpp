// Not built yet: the command reports so.
#include "output/stampa_rilievo.h"

#include "app/errore.h"

namespace zor {

void stampa_rilievo(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
