// Reports to the screen, to a DOS text file or to the printer.
#include "app/uscita.h"

#include <iostream>

#include <fmt/format.h>

#include "app/console.h"
#include "base/errore.h"
#include "formats/codepage.h"
#include "formats/testo_dos.h"
#include "platform/file.h"
#include "platform/stampa.h"
#include "platform/terminale.h"

namespace zor {

void scrivi_dos(const std::filesystem::path& percorso,
                const std::vector<std::string>& righe) {
  // Reports and exports: the survey gives them again at any time.
  piattaforma::scrivi_atomico(
      percorso, [&](Tampone& t) { scrivi_testo_dos(t, righe); },
      piattaforma::Durata::CACHE);
}

bool a_pagine(const std::vector<std::string>& righe, bool pausa) {
  for (std::size_t i = 0; i < righe.size(); ++i) {
    std::cout << righe[i] << '\n';
    const bool fine_pagina = (i + 1) % PAGINA == 0;
    if (fine_pagina && i + 1 < righe.size() && pausa) {
      std::cout << "-- INVIO continua, Q esce --";
      std::string r;
      if (!leggi_riga(r) || maiuscolo(spazi_via(r)) == "Q")
        return false;
    }
  }
  return true;
}

void emetti(const std::vector<std::string>& righe, const std::string& nome_file,
            const Cfg& cfg) {
  std::cout << '\n'
            << fmt::format(
                   "Device di stampa:  V = video   F = file {}   S = stampante",
                   nome_file)
            << '\n';
  const std::string risposta = maiuscolo(chiedi("Scelta", std::string("V")));
  const char scelta = risposta.empty() ? 'V' : risposta.front();
  if (scelta == 'V') {
    pulisci();
    a_pagine(righe, piattaforma::stdin_terminale());
    return;
  }
  scrivi_dos(nome_file, righe);
  std::cout << "Scritto "
            << std::filesystem::absolute(nome_file).lexically_normal().string()
            << '\n';
  if (scelta == 'S')
    stampa_file(nome_file, cfg);
}

void stampa_file(const std::filesystem::path& percorso, const Cfg& cfg) {
  const std::string stampante = valore_cfg(cfg, "stampante");
  std::cout.flush();  // our lines before the print command's own
  try {
    piattaforma::stampa(percorso, stampante);
  } catch (const Errore& e) {
    std::cout << "Stampa non riuscita: " << e.what() << '\n';
    return;
  }
  std::cout << "Inviato alla stampante.\n";
}

}  // namespace zor
