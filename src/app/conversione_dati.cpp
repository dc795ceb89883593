// Command 3, and the conversion's summary that follows every reception.
#include "app/conversione_dati.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/console.h"
#include "app/dialoghi.h"
#include "app/lettura_scarichi.h"
#include "app/esportazioni.h"
#include "archive/archivio.h"
#include "archive/noti.h"
#include "archive/tipologie.h"
#include "base/percorso.h"
#include "formats/tipologie.h"
#include "output/pqr.h"
#include "platform/file.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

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
  Elaborazione e = elabora_scarico(nome, ver, data_odierna());
  switch (e.rifiuto) {
    case Elaborazione::Rifiuto::FORMATO:
      std::cout << "CONVERSIONE NON EFFETTUATA - DATI ERRATI!\n";
      if (!e.prima_riga.empty())
        std::cout << "FORMATO NON RICONOSCIUTO - prima riga: " << e.prima_riga
                  << '\n';
      return std::nullopt;
    case Elaborazione::Rifiuto::NESSUNA_BATTUTA:
    case Elaborazione::Rifiuto::NON_LEGGIBILE:
      std::cout
          << (e.rifiuto == Elaborazione::Rifiuto::NON_LEGGIBILE
                  ? "CONVERSIONE NON EFFETTUATA - FORMATO NON ANCORA "
                    "LEGGIBILE\n"
                  : "CONVERSIONE NON EFFETTUATA - NESSUNA BATTUTA DA "
                    "CONVERTIRE\n")
          << fmt::format("{:<26}: {}\n", "- FORMATO", e.conversione->formato)
          << "  " << e.conversione->rifiuto << '\n';
      for (const std::string& n : e.conversione->note)
        std::cout << n << '\n';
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
  std::cout << "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
            << file_rilievo(ril).string() << '\n'
            << titolo_rilievo(ril) << "\n\n"
            << fmt::format("{:<26}: {:>5}\n", "- DATI LETTI", c.letti)
            << fmt::format("{:<26}: {:>5}\n", "- DATI SCARTATI", c.scartati)
            << fmt::format("{:<26}: {:>5}   ({} stazioni, {} punti)\n",
                           "- RECORD CONVERTITI", ril.rec.size(), stazioni,
                           punti);
  if (!c.formato.empty())
    std::cout << fmt::format("{:<26}: {}\n", "- FORMATO", c.formato);
  for (const Record& r : ril.rec) {
    if (r.tipo != '<' && r.tipo != '>')
      continue;
    std::string_view testo;
    for (const auto& [t, s] : TIPI)
      if (t == r.tipo)
        testo = s;
    std::cout << fmt::format("  {} punto {} = {}\n", r.tipo, r.nome, testo);
  }
  for (const std::string& n : c.note)
    std::cout << n << '\n';
  for (const std::string& v : e.vuoti)
    std::cout << fmt::format("ATTENZIONE: {} è vuoto, non copiato\n", v);
  for (const auto& [mancante, da] : e.ripresi)
    std::cout << fmt::format("ATTENZIONE: {} mancava, copiato da {}\n",
                             mancante, da);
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
