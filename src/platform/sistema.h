// What the systems differ in besides their calls: the serial port a new
// settings file names and the line end of the system's own text files.
#pragma once

#include <string_view>

namespace zor::piattaforma {

/// The port of a new settings file: "COM1" on Windows, "/dev/ttyUSB0"
/// elsewhere.
extern const std::string_view PORTA_DEFAULT;

/// The line end of the settings file: CR LF on Windows, LF elsewhere.  The
/// DOS text files have CR LF everywhere and do not use it.
extern const std::string_view A_CAPO;

}  // namespace zor::piattaforma
