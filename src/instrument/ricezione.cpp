// Command 1: receiving a survey from the instrument over the serial line.
#include "instrument/ricezione.h"

#include <iostream>
#include <optional>

#include <fmt/format.h>

#include "app/console.h"
#include "app/errore.h"
#include "archive/archivio.h"
#include "formats/codepage.h"
#include "instrument/conversione.h"
#include "instrument/tastiera.h"
#include "platform/file.h"
#include "platform/seriale.h"
#include "platform/terminale.h"

namespace zor {

const std::array<std::pair<std::string_view, std::string_view>, 9> ETICHETTE =
    {{
        {"1", "Info"},
        {"2", "Stazione"},
        {"3", "H strumento"},
        {"4", "Codice"},
        {"5", "Punto"},
        {"6", "H prisma"},
        {"7", "Hz (gon)"},
        {"8", "V (gon)"},
        {"9", "Dist. incl."},
    }};

namespace {

using Orologio = std::chrono::steady_clock;

std::string impostazione(const Cfg& cfg, std::string_view chiave) {
  const auto it = cfg.find(chiave);
  return it == cfg.end() ? std::string(cfg_default(chiave)) : it->second;
}

// Opens the port as the settings describe it.  Throws Errore with the
// reason, a speed that is not a whole number included.
piattaforma::PortaSeriale apri_porta(const Cfg& cfg) {
  const std::string baud = impostazione(cfg, "baud");
  const auto v = leggi_intero(spazi_via(baud));
  if (!v || *v <= 0)
    throw Errore(fmt::format("velocità non valida: {}", baud));
  const bool otto = maiuscolo(spazi_via(impostazione(cfg, "modo"))) == "8N1";
  const bool rtscts =
      maiuscolo(spazi_via(impostazione(cfg, "rtscts"))) == "S";
  return piattaforma::PortaSeriale::apri(
      impostazione(cfg, "porta"), *v,
      otto ? piattaforma::Modo::M8N1 : piattaforma::Modo::M7E1, rtscts);
}

// Takes the finished lines out of \a testo, echoing each.  True at the "$"
// line, which leaves what follows it in \a testo.
bool prendi_righe(std::string& testo, std::vector<std::string>& righe,
                  const std::function<void(const std::string&)>& eco) {
  std::size_t inizio = 0;
  bool fine = false;
  for (std::size_t cr; (cr = testo.find('\r', inizio)) != std::string::npos;) {
    const std::string_view riga =
        rifila(std::string_view(testo).substr(inizio, cr - inizio));
    inizio = cr + 1;
    if (riga.empty())
      continue;
    if (riga == "$") {
      fine = true;
      break;
    }
    righe.emplace_back(riga);
    eco(righe.back());
    // Other makers' end lines are data too: a line "END", and the line of
    // ETX and its checksum that closes a stream (a framed block holds STX
    // as well, and is no end).
    if (riga == "END" || (riga.find('\x03') != std::string_view::npos &&
                          riga.find('\x02') == std::string_view::npos)) {
      fine = true;
      break;
    }
  }
  testo.erase(0, inizio);
  return fine;
}

// Where an end-of-transmission mark stands in \a testo from \a da on: EOT
// anywhere, Ctrl-Z with nothing but blanks before it on its line (inside a
// line it is kept, as it always was).  npos when there is none.
std::size_t segno_fine(const std::string& testo, std::size_t da) {
  for (std::size_t i = testo.find_first_of("\x04\x1a", da);
       i != std::string::npos; i = testo.find_first_of("\x04\x1a", i + 1)) {
    if (testo[i] == '\x04')
      return i;
    const std::size_t cr = testo.rfind('\r', i);
    const std::size_t inizio = cr == std::string::npos ? 0 : cr + 1;
    if (rifila(std::string_view(testo).substr(inizio, i - inizio)).empty())
      return i;
  }
  return std::string::npos;
}

}  // namespace

std::string riga_eco(std::string_view riga) {
  const std::size_t uguale = riga.find('=');
  const std::string_view etichetta = riga.substr(0, uguale);
  const std::string_view valore =
      uguale == std::string_view::npos ? std::string_view() : riga.substr(uguale + 1);
  std::string testo = "?" + std::string(etichetta);
  for (const auto& [e, t] : ETICHETTE)
    if (e == etichetta)
      testo = t;
  return fmt::format("  {:<12} {}", testo, valore);
}

Ricevuto ricevi(const Canale& canale, double silenzio) {
  Ricevuto r;
  std::string testo;  // characters not yet ended by a CR
  std::optional<Orologio::time_point> ultimo;  // time of the last byte
  const std::chrono::duration<double> limite(silenzio);
  std::array<std::uint8_t, 256> buf{};
  for (;;) {
    if (canale.stop()) {
      r.esito = Esito::ESCAPE;
      break;
    }
    std::size_t n = 0;
    try {
      n = canale.leggi(buf);
    } catch (const Errore& e) {
      // What came before the failure is kept and stored as after a stop.
      r.esito = Esito::GUASTO;
      r.guasto = e.what();
      break;
    }
    if (n > 0) {
      r.grezzi.insert(r.grezzi.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
      ultimo = canale.adesso();
      const std::size_t nuovi = testo.size();
      for (std::size_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(buf[i] & 0x7f);
        testo += c == '\n' ? '\r' : c;
      }
      // Bytes after an end mark are kept in the raw file only.
      const std::size_t segno = segno_fine(testo, nuovi);
      if (segno != std::string::npos)
        testo.resize(segno);
      if ((testo.find('\r', nuovi) != std::string::npos &&
           prendi_righe(testo, r.righe, canale.eco)) ||
          segno != std::string::npos) {
        r.esito = Esito::FINE;
        break;
      }
    } else if (ultimo && canale.adesso() - *ultimo > limite) {
      r.esito = Esito::SILENZIO;
      break;
    }
  }
  // An unfinished last line still counts as received, but it is not echoed.
  // After the "$" line this is what came behind it in the same read.
  const std::string_view resto = rifila(testo);
  if (!resto.empty() && resto != "$")
    r.righe.emplace_back(resto);
  return r;
}

std::string testo_ril(const std::vector<std::string>& righe) {
  std::string out;
  for (const auto& r : righe) {
    out += r;
    out += "\r\n";
  }
  out += '\x1a';
  return out;
}

std::string salva_scarico(std::string_view nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe) {
  const std::string ver = nuova_cartella(fs::path(std::string(nome)), "Ver");
  if (!grezzi.empty())
    piattaforma::scrivi_atomico(file_scarico(nome, ver, ".RAW"), grezzi);
  piattaforma::scrivi_atomico(file_scarico(nome, ver, ".RIL"),
                              testo_ril(righe));
  return ver;
}

void ricezione(Cfg& cfg) {
  titolo("RICEZIONE DATI");
  const std::string nome = nome_lavoro();
  if (nome.empty())
    return;
  if (!scarichi(nome).empty() &&
      !si_no(fmt::format("{}.RIL > Esiste!!  CREO IL NUOVO SCARICO {}?", nome,
                         prossima_cartella(fs::path(nome), "Ver"))))
    return;

  const std::string porta_nome = impostazione(cfg, "porta");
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
                           impostazione(cfg, "baud"),
                           impostazione(cfg, "modo"));
  attendi("BATTI INVIO PER INIZIARE LA RICEZIONE");

  const std::string silenzio_testo = impostazione(cfg, "silenzio");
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
    const Canale canale{
        [&](std::span<std::uint8_t> buf) {
          return porta->leggi(buf, std::chrono::milliseconds(200),
                              tastiera.attiva());
        },
        [&] { return piattaforma::interruzione_richiesta() || tastiera.esc(); },
        [] { return Orologio::now(); },
        [](const std::string& riga) {
          std::cout << riga_eco(riga) << '\n' << std::flush;
        },
    };
    r = ricevi(canale, *silenzio);
    porta.reset();
  }

  std::string ver;
  if (!r.righe.empty()) {
    ver = salva_scarico(nome, r.grezzi, r.righe);
  } else if (!r.grezzi.empty()) {
    fs::create_directories(fs::path(nome));
    piattaforma::scrivi_atomico(fs::path(nome) / (nome + "_ILLEGGIBILE.RAW"),
                                r.grezzi);
  }

  std::size_t punti = 0;
  for (const auto& riga : r.righe)
    if (riga.starts_with("5="))
      ++punti;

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
  }
  if (!r.righe.empty()) {
    std::cout << fmt::format("{} righe, {} punti -> {}\n\n", r.righe.size(),
                             punti, file_scarico(nome, ver, ".RIL").string());
    crea_elaborazione(nome, ver);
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

}  // namespace zor
