// An editor's session: what Ctrl+C and the system's request to end do to
// changes not saved yet.
#pragma once

#include <filesystem>
#include <functional>

namespace zor {

/// Runs \a sessione, an editor up to its save, and returns what it returns
/// (true once saved).  Ctrl+C during it while \a da_salvare() says there
/// are changes not saved asks whether to drop them: yes, or Ctrl+C again,
/// ends the command as Ctrl+C does; no (the default, also at the end of
/// input) goes back into the session with every change.  Without such
/// changes Ctrl+C ends the command at once.  When the system asks the
/// program to end (SIGHUP when the window closes, SIGTERM), the changes go
/// to the rescue folder through \a al_recupero, which returns the file it
/// wrote, and Errore "modifiche salvate solo in {file}" ends the command,
/// as at the end of input when the save fails; the program then ends.
bool sessione_editor(const std::function<bool()>& sessione,
                     const std::function<bool()>& da_salvare,
                     const std::function<std::filesystem::path()>& al_recupero);

}  // namespace zor
