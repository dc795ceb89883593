// Receiving a survey from the instrument: the receive loop and the echo of
// the lines it receives.
#include "instrument/ricezione.h"

#include <optional>

#include <fmt/format.h>

#include "base/errore.h"
#include "instrument/conversione.h"
#include "instrument/formati.h"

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

// Takes the finished lines out of \a testo, echoing each.  True at an end
// line of \a segni, which leaves what follows it in \a testo.
bool prendi_righe(std::string& testo, std::vector<std::string>& righe,
                  const std::function<void(const std::string&)>& eco,
                  const SegniFine& segni) {
  std::size_t inizio = 0;
  bool fine = false;
  for (std::size_t cr; (cr = testo.find('\r', inizio)) != std::string::npos;) {
    const std::string_view riga =
        rifila(std::string_view(testo).substr(inizio, cr - inizio));
    inizio = cr + 1;
    if (riga.empty())
      continue;
    if (segni.dollaro && riga == "$") {
      fine = true;
      break;
    }
    righe.emplace_back(riga);
    eco(righe.back());
    // Other makers' end lines are data too.
    if ((segni.riga_end && riga == "END") ||
        (segni.riga_etx && riga.find('\x03') != std::string_view::npos &&
         riga.find('\x02') == std::string_view::npos)) {
      fine = true;
      break;
    }
  }
  testo.erase(0, inizio);
  return fine;
}

// The "$" line's CR ended a read whose LF is still on its way (at 1200 baud
// a byte takes 8 ms): one more read of one byte takes it, so that the .RAW
// ends as the instrument sent it.  A byte other than LF counts as text
// after the end line.  A port that fails now changes nothing: the end line
// has come and everything before it is kept.
void prendi_lf_finale(const Canale& canale, std::vector<std::uint8_t>& grezzi,
                      std::string& testo, std::uint8_t bit) {
  if (!testo.empty() || grezzi.empty() || (grezzi.back() & bit) != '\r')
    return;
  std::array<std::uint8_t, 1> b{};
  try {
    if (canale.leggi(b) != 1)
      return;
  } catch (const Errore&) {
    return;
  }
  grezzi.push_back(b[0]);
  if ((b[0] & bit) != '\n')
    testo += static_cast<char>(b[0] & bit);
}

// Where an end-of-transmission mark of \a segni stands in \a testo from
// \a da on: EOT anywhere, Ctrl-Z with nothing but blanks before it on its
// line (inside a line it is kept, as it always was).  npos when there is
// none.
std::size_t segno_fine(const std::string& testo, std::size_t da,
                       const SegniFine& segni) {
  std::string_view segno;
  if (segni.eot && segni.ctrl_z)
    segno = "\x04\x1a";
  else if (segni.eot)
    segno = "\x04";
  else if (segni.ctrl_z)
    segno = "\x1a";
  else
    return std::string::npos;
  for (std::size_t i = testo.find_first_of(segno, da); i != std::string::npos;
       i = testo.find_first_of(segno, i + 1)) {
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

namespace {

// Line noise at a wrong speed brings any byte: ESC, SO or SI would switch
// the terminal (to line-drawing characters, for one) and BEL would ring.
// On screen a control character is a "?"; the files keep the bytes.
std::string senza_controlli(std::string eco) {
  for (char& c : eco)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      c = '?';
  return eco;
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
  return senza_controlli(fmt::format("  {:<12} {}", testo, valore));
}

std::string Eco::operator()(std::string_view riga) {
  if (viste_ < RIGHE_RICONOSCIMENTO) {
    inizio_.append(riga).push_back('\n');
    ++viste_;
    const Formato* f = riconosci(inizio_);
    altro_formato_ = f && !f->nostro;
  }
  if (!altro_formato_)
    return riga_eco(riga);
  return senza_controlli("  " + std::string(riga));
}

Ricevuto ricevi(const Canale& canale, double silenzio, bool testo_file) {
  static const SegniFine segni = segni_fine();
  // The bits of a byte that count: a serial line's 7 data bits, or all 8
  // of a file's text (a UTF-8 letter's bytes, bit 7 cleared, would turn
  // into CR, EOT or Ctrl-Z).
  const std::uint8_t bit = testo_file ? 0xff : 0x7f;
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
        const char c = static_cast<char>(buf[i] & bit);
        testo += c == '\n' ? '\r' : c;
      }
      // Bytes after an end mark are kept in the raw file only.
      const std::size_t segno = segno_fine(testo, nuovi, segni);
      if (segno != std::string::npos)
        testo.resize(segno);
      if ((testo.find('\r', nuovi) != std::string::npos &&
           prendi_righe(testo, r.righe, canale.eco, segni)) ||
          segno != std::string::npos) {
        r.esito = Esito::FINE;
        prendi_lf_finale(canale, r.grezzi, testo, bit);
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

}  // namespace zor
