// How the program's memory is handed out.
#pragma once

namespace zor::piattaforma {

/// Called once at start: large buffers (file images, report texts) go back
/// to the system as soon as they are freed, instead of staying resident
/// for the rest of the run.
void prepara_memoria();

/// Gives back to the system the free pages a finished step leaves between
/// the blocks still in use.
void rilascia_memoria();

}  // namespace zor::piattaforma
