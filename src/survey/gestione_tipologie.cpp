// Not built yet: the command reports so.
#include "survey/gestione_tipologie.h"

#include "app/errore.h"

namespace zor {

void gestione_tipologie(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

void stampa_tipologie(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
