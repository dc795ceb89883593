// What the systems differ in besides their calls: the serial port a new
// settings file names, the line end of the system's own text files and
// the user's own folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace zor::piattaforma {

/// The port of a new settings file: "COM1" on Windows, "/dev/ttyUSB0"
/// elsewhere.
extern const std::string_view PORTA_DEFAULT;

/// The line end of the settings file: CR LF on Windows, LF elsewhere.  The
/// DOS text files have CR LF everywhere and do not use it.
extern const std::string_view A_CAPO;

/// The user's own folder (HOME, or USERPROFILE on Windows); empty when the
/// system names none.
std::filesystem::path cartella_utente();

}  // namespace zor::piattaforma
