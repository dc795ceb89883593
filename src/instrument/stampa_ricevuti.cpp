// Not built yet: the command reports so.
#include "instrument/stampa_ricevuti.h"

#include "app/errore.h"

namespace zor {

void stampa_ricevuti(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
