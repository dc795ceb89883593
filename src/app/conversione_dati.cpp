// Command 3, and the conversion's summary that follows every reception.
#include "app/conversione_dati.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/console.h"
#include "app/dialoghi.h"
#include "app/esportazioni.h"
#include "app/lettura_scarichi.h"
#include "app/uscita.h"
#include "archive/archivio.h"
#include "archive/noti.h"
#include "archive/tipologie.h"
#include "base/percorso.h"
#include "base/tampone.h"
#include "formats/tipologie.h"
#include "output/pqr.h"
#include "platform/file.h"
#include "platform/terminale.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// The notes of a summary after its first lines: all at once through a
// pipe; a page at a time on a terminal, where a long list would push the
// counts and the format line off the screen.  True when they were paged.
bool note_a_pagine(std::vector<std::string> righe,
                   const std::vector<std::string>& note) {
  const bool pausa = piattaforma::stdin_terminale();
  righe.insert(righe.end(), note.begin(), note.end());
  a_pagine(righe, pausa);
  return pausa && righe.size() > PAGINA;
}

// Where the summary of \a ril's conversion is kept: beside its survey,
// named after the job.  It tells of this elaboration alone, so the next
// one does not carry it forward.
fs::path file_riassunto(const Rilievo& ril) {
  fs::path p = base_rilievo(ril);
  p += ".TXT";
  return p;
}

// A download of coordinates only: no survey, its points kept beside it; a
// points file of them in the job's folder, where command 16 finds it when
// the job has no elaboration, and its drawing when the surveyor wants it.
void solo_coordinate(std::string_view nome, std::string_view ver,
                     const Conversione& c) {
  std::cout << "COORDINATE MEMORIZZATE, NESSUN RILIEVO  ->  "
            << file_noti_scarico(nome, ver).string() << '\n'
            << titolo_lavoro(nome, ver) << "\n\n"
            << fmt::format("{:<26}: {:>5}\n", "- DATI LETTI", c.letti)
            << fmt::format("{:<26}: {:>5}\n", "- DATI SCARTATI", c.scartati);
  if (!c.formato.empty())
    std::cout << fmt::format("{:<26}: {}\n", "- FORMATO", c.formato);
  for (const std::string& n : c.note)
    std::cout << n << '\n';
  const fs::path pqr = fs::path(nome) / (std::string(nome) + ".PQR");
  std::size_t punti = 0;
  const Tipologie tip = carica_tipologie();
  piattaforma::scrivi_atomico(
      pqr,
      [&](Tampone& t) { punti = scrivi_pqr_noti(c.noti.punti, tip, t); },
      piattaforma::Durata::CACHE);
  std::cout << '\n'
            << fmt::format("Scritto {} ({} punti)", percorso_mostrato(pqr),
                           punti)
            << '\n';
  if (si_no("Creo anche il DXF?", "S"))
    crea_dxf(pqr);
}

}  // namespace

std::optional<Rilievo> crea_elaborazione(std::string_view nome,
                                         std::string_view ver) {
  Elaborazione e = elabora_scarico(nome, ver, data_odierna(), chiedi_unita);
  switch (e.rifiuto) {
    case Elaborazione::Rifiuto::FORMATO:
      std::cout << "CONVERSIONE NON EFFETTUATA - DATI ERRATI!\n";
      if (!e.prima_riga.empty())
        std::cout << "FORMATO NON RICONOSCIUTO - prima riga: " << e.prima_riga
                  << '\n';
      return std::nullopt;
    case Elaborazione::Rifiuto::NESSUNA_BATTUTA:
      note_a_pagine(
          {"CONVERSIONE NON EFFETTUATA - NESSUNA BATTUTA DA CONVERTIRE",
           fmt::format("{:<26}: {}", "- FORMATO", e.conversione->formato),
           "  " + e.conversione->rifiuto},
          e.conversione->note);
      std::cout.flush();
      return std::nullopt;
    case Elaborazione::Rifiuto::DATI_ERRATI:
      std::cout << "CONVERSIONE NON EFFETTUATA - DATI ERRATI!\n";
      return std::nullopt;
    case Elaborazione::Rifiuto::SOLO_COORDINATE:
      solo_coordinate(nome, ver, *e.conversione);
      return std::nullopt;
    case Elaborazione::Rifiuto::NESSUNO:
      break;
  }

  Conversione& c = *e.conversione;
  const Rilievo& ril = c.ril;
  const auto [stazioni, punti] = ril.conta();
  // First what the surveyor must see at once: where the survey went, the
  // counts, the format and its units.
  std::vector<std::string> testa{
      "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  " + file_rilievo(ril).string(),
      titolo_rilievo(ril),
      "",
      fmt::format("{:<26}: {:>5}", "- DATI LETTI", c.letti),
      fmt::format("{:<26}: {:>5}", "- DATI SCARTATI", c.scartati),
      fmt::format("{:<26}: {:>5}   ({} stazioni, {} punti)",
                  "- RECORD CONVERTITI", ril.rec.size(), stazioni, punti)};
  if (!c.formato.empty())
    testa.push_back(fmt::format("{:<26}: {}", "- FORMATO", c.formato));
  for (const Record& r : ril.rec) {
    if (r.tipo != '<' && r.tipo != '>')
      continue;
    std::string_view testo;
    for (const auto& [t, s] : TIPI)
      if (t == r.tipo)
        testo = s;
    testa.push_back(fmt::format("  {} punto {} = {}", r.tipo, r.nome, testo));
  }
  std::vector<std::string> coda;
  for (const std::string& v : e.vuoti)
    coda.push_back(fmt::format("ATTENZIONE: {} è vuoto, non copiato", v));
  for (const auto& [mancante, da] : e.ripresi)
    coda.push_back(
        fmt::format("ATTENZIONE: {} mancava, copiato da {}", mancante, da));

  // The summary shows first, so that a file that cannot be written fails
  // below it: the elaboration is made whatever happens to its summary.
  std::vector<std::string> tutto = testa;
  tutto.insert(tutto.end(), c.note.begin(), c.note.end());
  tutto.insert(tutto.end(), coda.begin(), coda.end());
  const bool paginato = note_a_pagine(std::move(testa), c.note);
  for (const std::string& r : coda)
    std::cout << r << '\n';
  std::cout.flush();
  const fs::path riassunto = file_riassunto(ril);
  piattaforma::scrivi_atomico(
      riassunto,
      [&](Tampone& t) {
        for (const std::string& r : tutto) {
          t.append(r);
          t.append("\n");
        }
      },
      piattaforma::Durata::CACHE);
  if (paginato)
    std::cout << "Riassunto completo in " << riassunto.string() << '\n';
  std::cout.flush();
  return std::move(c.ril);
}

std::optional<Scarico> chiedi_scarico() {
  std::string nome = nome_lavoro();
  std::optional<std::string> ver =
      nome.empty() ? std::nullopt : ultimo_scarico(nome);
  if (!ver) {
    std::cout << "LAVORO INESISTENTE\n";
    attendi();
    return std::nullopt;
  }
  return Scarico{std::move(nome), std::move(*ver)};
}

void conversione(Cfg&) {
  titolo("CONVERSIONE DATI");
  const std::optional<Scarico> s = chiedi_scarico();
  if (!s)
    return;
  if (!elaborazioni(s->nome, s->ver).empty() &&
      !si_no(fmt::format(
          "{}.RIC > Esiste!!  CREO LA NUOVA ELABORAZIONE {}?", s->nome,
          prossima_cartella(fs::path(s->nome) / s->ver, "ElabVer"))))
    return;
  crea_elaborazione(s->nome, s->ver);
  attendi();
}

}  // namespace zor
