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

namespace {

// Q at the page prompt: no more lines are wanted.
struct FinePagine {};

}  // namespace

void scrivi_dos(const std::filesystem::path& percorso,
                const std::vector<std::string>& righe) {
  // Reports and exports: the survey gives them again at any time.
  piattaforma::scrivi_atomico(
      percorso, [&](Tampone& t) { scrivi_testo_dos(t, righe); },
      piattaforma::Durata::CACHE);
}

std::size_t scrivi_dos(const std::filesystem::path& percorso,
                       const ProduciRighe& produci) {
  std::size_t n = 0;
  piattaforma::scrivi_atomico(
      percorso,
      [&](Tampone& t) {
        // The count starts again at zero whenever the writer runs, so that n holds the lines of
        // its last run should scrivi_atomico call it more than once.
        n = 0;
        produci([&](std::string_view r) {
          aggiungi_riga_dos(t, r);
          ++n;
        });
        // The DOS end-of-file mark follows the last line, once per file.
        t += EOF_DOS;
      },
      piattaforma::Durata::CACHE);
  return n;
}

bool a_pagine(const ProduciRighe& produci, bool pausa) {
  // A page ends after every PAGINA lines; its prompt waits only when
  // another line follows.
  std::size_t n = 0;
  try {
    produci([&](std::string_view r) {
      if (pausa && n > 0 && n % PAGINA == 0) {
        std::cout << "-- INVIO continua, Q esce --";
        std::string risposta;
        // The end of input stops the listing as Q does; the answer is trimmed and upper-cased, so
        // " q " also stops it.
        if (!leggi_riga(risposta) || maiuscolo(spazi_via(risposta)) == "Q")
          throw FinePagine{};
      }
      std::cout << r << '\n';
      ++n;
    });
  } catch (const FinePagine&) {
    return false;
  }
  return true;
}

bool a_pagine(const std::vector<std::string>& righe, bool pausa) {
  return a_pagine(
      [&](const UscitaRighe& u) {
        for (const std::string& r : righe)
          u(r);
      },
      pausa);
}

void emetti(const ProduciRighe& produci, const std::string& nome_file,
            const Cfg& cfg) {
  std::cout << '\n'
            << fmt::format(
                   "Device di stampa:  V = video   F = file {}   S = stampante",
                   nome_file)
            << '\n';
  const std::string risposta = maiuscolo(chiedi("Scelta", std::string("V")));
  // Only the first letter counts: an empty answer means V, and every letter other than V writes
  // the file, printing it only for S.
  const char scelta = risposta.empty() ? 'V' : risposta.front();
  if (scelta == 'V') {
    pulisci();
    // Whether the listing ended early does not matter here.
    a_pagine(produci, piattaforma::stdin_terminale());
    return;
  }
  // The file is written for F and for S alike; an Errore from the write ends the command before
  // "Scritto" or any printing.
  scrivi_dos(nome_file, produci);
  std::cout << "Scritto "
            << std::filesystem::absolute(nome_file).lexically_normal().string()
            << '\n';
  if (scelta == 'S')
    stampa_file(nome_file, cfg);
}

void emetti(const std::vector<std::string>& righe, const std::string& nome_file,
            const Cfg& cfg) {
  emetti(
      [&](const UscitaRighe& u) {
        for (const std::string& r : righe)
          u(r);
      },
      nome_file, cfg);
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
