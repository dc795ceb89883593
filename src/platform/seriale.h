// The serial port to the instrument.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zor::piattaforma {

/// The serial ports present, by device name ("/dev/ttyUSB0", "COM3"),
/// sorted.
std::vector<std::string> porte_seriali();

}  // namespace zor::piattaforma
