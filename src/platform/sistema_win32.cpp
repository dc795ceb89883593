// The platform's constants on Windows.
#include "platform/sistema.h"

namespace zor::piattaforma {

const std::string_view PORTA_DEFAULT = "COM1";
const std::string_view A_CAPO = "\r\n";

}  // namespace zor::piattaforma
