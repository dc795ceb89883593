// The platform's constants on POSIX systems.
#include "platform/sistema.h"

namespace zor::piattaforma {

const std::string_view PORTA_DEFAULT = "/dev/ttyUSB0";
const std::string_view A_CAPO = "\n";

}  // namespace zor::piattaforma
