// How the program's memory is handed out.
#pragma once

namespace zor::piattaforma {

/// Called once at start: large buffers (file images, report texts) go back
/// to the system as soon as they are freed, instead of staying resident
/// for the rest of the run.
void prepara_memoria();

}  // namespace zor::piattaforma
