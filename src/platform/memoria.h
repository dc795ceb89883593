// How the program's memory is handed out.
#pragma once

namespace zor::piattaforma {

/// Called once at start: freed memory, large blocks included, stays with
/// the program for the blocks that follow, instead of going back to the
/// system at once and coming back as fresh pages.
void prepara_memoria();

/// Gives back to the system the free pages a finished step leaves between
/// the blocks still in use.
void rilascia_memoria();

}  // namespace zor::piattaforma
