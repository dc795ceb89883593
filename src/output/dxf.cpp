// Not built yet: the command reports so.
#include "output/dxf.h"

#include "app/errore.h"

namespace zor {

void menu_dxf(Cfg&) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
