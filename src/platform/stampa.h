// Handing a file to the system's printing.
#pragma once

#include <filesystem>
#include <string>

namespace zor::piattaforma {

/// Prints \a file on \a stampante (the default printer when empty) and
/// waits for the print command to end.  The names go to the command as
/// arguments of their own, never through a command interpreter.  Throws
/// Errore when the command cannot be started, and when it ends with a
/// non-zero status or by a signal (the message names the command and the
/// status).
void stampa(const std::filesystem::path& file, const std::string& stampante);

}  // namespace zor::piattaforma
