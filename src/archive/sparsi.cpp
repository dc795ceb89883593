// Not built yet: there is nothing to offer.
#include "archive/sparsi.h"

namespace zor {

void controlla_sparsi() {}

}  // namespace zor
