// Not built yet: the command reports so.
#include "archive/elenco.h"

#include "app/errore.h"

namespace zor {

void elenco(std::string_view, std::string_view) {
  throw Errore("comando non ancora disponibile");
}

}  // namespace zor
