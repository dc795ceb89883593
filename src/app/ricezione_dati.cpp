// Commands 1 and 17: a download received over the serial line or read from
// a file, stored in a new download folder of the job and converted.
#include "app/ricezione_dati.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/console.h"
#include "app/conversione_dati.h"
#include "app/dialoghi.h"
#include "app/tastiera.h"
#include "archive/archivio.h"
#include "archive/noti.h"
#include "archive/scarico.h"
#include "base/errore.h"
#include "base/numeri.h"
#include "base/testo.h"
#include "formats/codepage.h"
#include "formats/punti_noti.h"
#include "formats/ril.h"
#include "instrument/formati.h"
#include "instrument/importa.h"
#include "instrument/ricezione.h"
#include "platform/file.h"
#include "platform/seriale.h"
#include "platform/terminale.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// Opens the serial port as the settings describe it ("porta", "baud",
// "modo", "rtscts").  Throws Errore with the reason, a speed that is not a
// whole number included.
piattaforma::PortaSeriale apri_porta(const Cfg& cfg) {
  const std::string baud = valore_cfg(cfg, "baud");
  const auto v = leggi_intero(spazi_via(baud));
  if (!v || *v <= 0)
    throw Errore(fmt::format("velocità non valida: {}", baud));
  const bool otto = maiuscolo(spazi_via(valore_cfg(cfg, "modo"))) == "8N1";
  const bool rtscts =
      maiuscolo(spazi_via(valore_cfg(cfg, "rtscts"))) == "S";
  return piattaforma::PortaSeriale::apri(
      valore_cfg(cfg, "porta"), *v,
      otto ? piattaforma::Modo::M8N1 : piattaforma::Modo::M7E1, rtscts);
}

}  // namespace

Deposito conserva_scarico(std::string nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe,
                          std::optional<std::string> errore) {
  std::optional<fs::path> rifugio;  // the rescue folder, once written
  fs::path ril_rifugio;             // the lines' file in it
  // The data go to disk before the user is asked anything: a question
  // can be left unanswered for ever (a closed window, a shutdown).  Until
  // a place takes them they stay in memory, and each question is one more
  // try.
  const auto al_recupero = [&] {
    if (rifugio)
      return;
    try {
      rifugio = recupera_scarico(nome, grezzi, righe);
      if (!righe.empty())
        ril_rifugio = *rifugio / (nome + ".RIL");
      std::cout << fmt::format("DATI RICEVUTI SALVATI IN {}\n",
                               rifugio->string());
    } catch (const std::exception& e) {
      std::cout << fmt::format("DATI RICEVUTI NON SALVATI: {}\n", e.what());
    }
  };
  for (;;) {
    try {
      // A store the caller has tried fails here as it failed there.
      if (errore) {
        const std::string e = *errore;
        errore.reset();
        throw Errore(e);
      }
      const std::string ver = salva_scarico(nome, grezzi, righe);
      if (righe.empty())
        return {nome, "", {}};
      return {nome, ver, file_scarico(nome, ver, ".RIL")};
    } catch (const std::exception& e) {
      std::cout << fmt::format("ERRORE : {}\n", e.what());
    }
    // Another job, asked as command 1 asks: a name that can be no job is
    // said so, and a job with downloads asks before it gets one more.
    for (;;) {
      al_recupero();
      std::cout << (rifugio ? "Per metterli in un lavoro batti il suo nome "
                              "(INVIO = lasciali dove sono).\n"
                            : "Batti il nome di un altro lavoro per salvarli "
                              "(INVIO = rinuncia, i dati andranno persi).\n");
      bool confermato = false;
      try {
        const std::string risposta = chiedi("Nome Lavoro");
        if (risposta.empty())
          return {"", "", ril_rifugio};
        const std::string altro = nome_da_risposta(risposta);
        if (altro.empty()) {
          std::cout << "NOME DI LAVORO NON VALIDO\n";
          continue;
        }
        try {
          confermato = nuovo_scarico_confermato(altro);
        } catch (const Errore& e) {
          std::cout << fmt::format("ERRORE : {}\n", e.what());
        }
        if (confermato) {
          nome = altro;
          break;
        }
      } catch (const Interrotto&) {
        // Ctrl+C, a closed window or the system's shutdown: one last try.
        al_recupero();
        throw;
      }
    }
  }
}

void ricezione(Cfg& cfg) {
  titolo("RICEZIONE DATI");
  const std::string nome = nome_lavoro();
  if (nome.empty())
    return;
  if (!nuovo_scarico_confermato(nome))
    return;

  const std::string porta_nome = valore_cfg(cfg, "porta");
  std::optional<piattaforma::PortaSeriale> porta;
  try {
    porta = apri_porta(cfg);
  } catch (const Errore& e) {
    std::cout << fmt::format("Impossibile aprire la porta {}: {}\n",
                             porta_nome, e.what());
    attendi();
    return;
  }
  // A line the system refuses (a pseudo-terminal has none) is done without.
  if (porta->imposta_dtr())
    porta->imposta_rts();
  std::cout << fmt::format("Porta {} a {} baud, {}\n", porta_nome,
                           valore_cfg(cfg, "baud"),
                           valore_cfg(cfg, "modo"));
  attendi("BATTI INVIO PER INIZIARE LA RICEZIONE");

  const std::string silenzio_testo = valore_cfg(cfg, "silenzio");
  const auto silenzio = leggi_numero(spazi_via(silenzio_testo));
  if (!silenzio)
    throw Errore(fmt::format("silenzio non valido: {}", silenzio_testo));

  Ricevuto r;
  {
    // Character mode starts before the announcement, so that a key pressed
    // as soon as it shows is already seen as a key.
    Tastiera tastiera;
    std::cout << "BATTI <ESCAPE> (o CTRL+C) PER TERMINARE LA RICEZIONE\n"
              << "ATTESA : inizio trasferimento\n\n"
              << std::flush;
    // A key ends the port's wait at once, and the loop then asks whether
    // it was ESC.
    const Canale canale{
        [&](std::span<std::uint8_t> buf) {
          return porta->leggi(buf, std::chrono::milliseconds(200),
                              tastiera.risveglio());
        },
        [&] { return piattaforma::interruzione_richiesta() || tastiera.esc(); },
        [] { return std::chrono::steady_clock::now(); },
        [eco = Eco()](const std::string& riga) mutable {
          std::cout << eco(riga) << '\n' << std::flush;
        },
    };
    r = ricevi(canale, *silenzio);
    porta.reset();
  }
  // The loop sees the system's request to end as a stop; the screen says
  // which it was.
  if (r.esito == Esito::ESCAPE && piattaforma::chiusura_richiesta() != 0)
    r.esito = Esito::CHIUSURA;

  const std::size_t punti = punti_scarico(
      testo_ril(r.righe),
      r.grezzi.empty()
          ? std::nullopt
          : std::optional<std::string>(std::in_place, r.grezzi.begin(),
                                       r.grezzi.end()));

  std::cout << '\n';
  switch (r.esito) {
    case Esito::FINE:
      std::cout << "RICEZIONE TERMINATA CORRETTAMENTE\n";
      break;
    case Esito::ESCAPE:
      std::cout << "RICEZIONE TERMINATA CON <ESCAPE>\n";
      break;
    case Esito::SILENZIO:
      std::cout << "RICEZIONE TERMINATA PER INATTIVITA' (manca il '$' finale)\n";
      break;
    case Esito::GUASTO:
      std::cout << "RICEZIONE INTERROTTA - ERRORE DELLA PORTA: " << r.guasto
                << '\n';
      break;
    case Esito::CHIUSURA:
      std::cout << "RICEZIONE INTERROTTA - CHIUSURA DEL PROGRAMMA\n";
      break;
  }
  // Stored after the outcome is shown, so that a failure to store reads
  // below it, with where the data went instead.
  const Deposito scarico =
      conserva_scarico(nome, r.grezzi, r.righe);
  if (!r.righe.empty()) {
    if (!scarico.ril.empty())
      std::cout << fmt::format("{} righe, {} punti -> {}\n{}",
                               r.righe.size(), punti, scarico.ril.string(),
                               scarico.ver.empty() ? "" : "\n");
    if (!scarico.ver.empty())
      crea_elaborazione(scarico.nome, scarico.ver);
  } else {
    std::cout << fmt::format("Nessun dato ricevuto: {}.RIL non creato.\n",
                             nome);
    if (!r.grezzi.empty())
      std::cout << fmt::format(
          "Arrivati {} byte non interpretabili: prova modo 8N1 o altra "
          "velocità (menu 15).\n",
          r.grezzi.size());
  }
  attendi();
}

namespace {

// What command 17 stored, and how much.
struct Importato {
  Deposito deposito;
  std::uintmax_t byte = 0;
  std::size_t righe = 0;
};

// Stores \a file as a download of job \a nome, read once a block at a time:
// JOB.RAW and JOB.RIL from the same bytes, whatever the file does while it
// is read.  When the download cannot go into the job, the file is read
// whole and conserva_scarico shows the failure and offers the rescue
// folder and another job.  No lines (the file lost them since it was
// looked at): nothing stored.
Importato conserva_file(const std::string& nome, const fs::path& file) {
  try {
    ScaricoInCorso scarico(nome);
    piattaforma::FileInLettura in(file);
    leggi_come_ricezione(
        [&](std::span<std::uint8_t> buf) { return in.leggi(buf); },
        [&](std::span<const std::uint8_t> g) { scarico.grezzi(g); },
        [&](std::string_view r) {
          scarico.riga(r);
          return true;
        });
    const std::string ver = scarico.chiudi();
    if (ver.empty())
      return {};
    return {{nome, ver, file_scarico(nome, ver, ".RIL")},
            scarico.byte(),
            scarico.righe()};
  } catch (const std::exception& e) {
    // The rescue needs the bytes and the lines: the file is read whole.
    const Ricevuto r = ricevi_file(piattaforma::leggi_file(file));
    if (r.righe.empty())
      return {};
    return {conserva_scarico(nome, r.grezzi, r.righe, e.what()),
            r.grezzi.size(), r.righe.size()};
  }
}

// A list of coordinates, no download: its points join the job's control
// points, with no download folder and no conversion.
void importa_capisaldi(const std::string& nome, const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t dimensione = fs::file_size(file, ec);
  if (!ec && dimensione > PUNTI_NOTI_MAX_BYTE)
    throw Errore(fmt::format("{}: troppo grande ({} byte, al massimo {})",
                             file.string(), dimensione, PUNTI_NOTI_MAX_BYTE));
  const std::vector<std::uint8_t> byte = piattaforma::leggi_file(file);
  const std::string_view testo(reinterpret_cast<const char*>(byte.data()),
                               byte.size());
  // Read whole before the job's file is touched: a bad line stops here.
  const std::vector<PuntoNoto> nuovi = leggi_elenco_coordinate(
      testo, file.string(), "importato da " + file.filename().string(), [] {
        std::cout << "Colonne dopo il nome:  1 = Est Nord   2 = Nord Est\n";
        return chiedi("Ordine delle colonne", "1") == "2"
                   ? OrdineColonne::NORD_EST
                   : OrdineColonne::EST_NORD;
      });
  const std::size_t sostituiti = aggiungi_capisaldi(nome, nuovi);
  std::cout << fmt::format(
      "PUNTI NOTI DEL LAVORO: {} importati ({} nuovi, {} sostituiti) -> {}\n",
      nuovi.size(), nuovi.size() - sostituiti, sostituiti,
      file_capisaldi(nome).string());
  attendi();
}

}  // namespace

void importa(Cfg&) {
  titolo("IMPORTA DA FILE");
  const std::string nome = nome_lavoro();
  if (nome.empty())
    return;
  const std::string risposta = chiedi("File da importare ");
  if (risposta.empty())
    return;
  // A relative path starts from the jobs folder, the working folder.
  const fs::path file(risposta);
  const auto rifiuta = [&](std::string_view perche) {
    std::cout << fmt::format("FILE NON IMPORTATO - {}: {}\n", perche,
                             risposta);
    attendi();
  };
  std::error_code ec;
  if (!fs::exists(file, ec))
    return rifiuta(ec == std::errc::too_many_symbolic_link_levels
                       ? piattaforma::CICLO_DI_COLLEGAMENTI
                       : "file inesistente");
  if (fs::is_directory(file, ec))
    return rifiuta("è una cartella");
  // Before the question: the first block tells a file that is no text, and
  // the reading goes on only as far as the first line.
  bool righe = false;
  bool elenco = false;  // a list of coordinates, told by its first lines
  try {
    piattaforma::FileInLettura in(file);
    std::vector<std::uint8_t> inizio(INIZIO_BINARIO);
    inizio.resize(in.leggi(inizio));
    if (inizio.empty())
      return rifiuta("file vuoto");
    if (binario(inizio))
      return rifiuta("non è un file di testo");
    const std::string_view testo(reinterpret_cast<const char*>(inizio.data()),
                                 inizio.size());
    elenco = !riconosci(testo) && elenco_coordinate(testo);
    bool dato_inizio = false;
    leggi_come_ricezione(
        [&](std::span<std::uint8_t> buf) -> std::size_t {
          if (dato_inizio)
            return in.leggi(buf);
          dato_inizio = true;
          std::copy(inizio.begin(), inizio.end(), buf.begin());
          return inizio.size();
        },
        [](std::span<const std::uint8_t>) {},
        [&](std::string_view) {
          righe = true;
          return false;
        });
  } catch (const Errore& e) {
    return rifiuta(fmt::format("file non leggibile ({})", e.what()));
  }
  if (elenco)
    return importa_capisaldi(nome, file);
  if (!righe)
    return rifiuta("nessuna riga di dati");

  if (!nuovo_scarico_confermato(nome))
    return;
  // Stored like a reception: what cannot go into the job goes into the
  // rescue folder, and the screen says where.
  const Importato importato = conserva_file(nome, file);
  if (importato.righe == 0)
    return rifiuta("nessuna riga di dati");
  const Deposito& scarico = importato.deposito;
  if (!scarico.ril.empty())
    std::cout << fmt::format("{} byte, {} righe -> {}\n{}", importato.byte,
                             importato.righe, scarico.ril.string(),
                             scarico.ver.empty() ? "" : "\n");
  if (!scarico.ver.empty())
    crea_elaborazione(scarico.nome, scarico.ver);
  attendi();
}

}  // namespace zor
