// Not built yet: the command reports so.
#include "output/pregeo.h"

#include "app/errore.h"

namespace zor {

void pregeo(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
