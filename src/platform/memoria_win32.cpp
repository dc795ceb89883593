// Memory handling on Windows: the C runtime's heap already returns large
// blocks to the system when they are freed, so there is nothing to tune.
#include "platform/memoria.h"

namespace zor::piattaforma {

void prepara_memoria() {}

void rilascia_memoria() {}

}  // namespace zor::piattaforma
