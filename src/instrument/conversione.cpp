// Not built yet: the command reports so.
#include "instrument/conversione.h"

#include "app/errore.h"

namespace zor {

void conversione(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
