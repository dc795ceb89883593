// Not built yet: the command reports so.
#include "survey/gestione_rilievo.h"

#include "app/errore.h"

namespace zor {

void gestione_rilievo(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

void inizializza_lavoro(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
