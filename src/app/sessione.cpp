// An editor's session: what Ctrl+C and the system's request to end do to
// changes not saved yet.
#include "app/sessione.h"

#include <iostream>

#include <fmt/format.h>

#include "app/console.h"
#include "base/errore.h"
#include "platform/terminale.h"

namespace zor {

namespace {

// Nobody is there to answer any more: what was typed goes where the end of
// input sends it when the save fails.
void se_chiude_al_recupero(
    const std::function<std::filesystem::path()>& al_recupero) {
  if (piattaforma::chiusura_richiesta() == 0)
    return;
  throw Errore(
      fmt::format("modifiche salvate solo in {}", al_recupero().string()));
}

}  // namespace

bool sessione_editor(
    const std::function<bool()>& sessione,
    const std::function<bool()>& da_salvare,
    const std::function<std::filesystem::path()>& al_recupero) {
  for (;;) {
    try {
      return sessione();
    } catch (const Interrotto&) {
      if (!da_salvare())
        throw;
      se_chiude_al_recupero(al_recupero);
    }
    try {
      std::cout << '\n';
      if (si_no("Le modifiche non sono salvate: le abbandono?"))
        throw Interrotto{};
    } catch (const Interrotto&) {
      se_chiude_al_recupero(al_recupero);
      throw;
    }
  }
}

}  // namespace zor
