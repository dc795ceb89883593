// Receiving a survey from the instrument: the receive loop and the echo of
// the lines it receives.
#include "instrument/ricezione.h"

#include <cstring>
#include <optional>

#include <fmt/format.h>

#include "base/errore.h"
#include "base/testo.h"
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

// Takes the finished lines out of \a testo, handing each to \a riga_presa.
// True at an end line of \a segni, which leaves what follows it in
// \a testo.
bool prendi_righe(std::string& testo,
                  const std::function<void(std::string_view)>& riga_presa,
                  const SegniFine& segni) {
  const char* const t = testo.data();
  const std::size_t n = testo.size();
  // An ETX is rare: lines are looked at for one only when the text has it.
  const bool etx = segni.riga_etx && std::memchr(t, '\x03', n) != nullptr;
  std::size_t inizio = 0;
  bool fine = false;
  for (;;) {
    // Every LF became a CR as the bytes came: a line ends at its CR.
    const std::size_t cr = primo_di<'\r'>(testo, inizio);
    if (cr == n)
      break;
    const std::string_view riga =
        rifila(std::string_view(t + inizio, cr - inizio));
    inizio = cr + 1;
    if (riga.empty())
      continue;
    if (segni.dollaro && riga == "$") {
      fine = true;
      break;
    }
    riga_presa(riga);
    // Other makers' end lines are data too.
    if ((segni.riga_end && riga == "END") ||
        (etx && riga.find('\x03') != std::string_view::npos &&
         riga.find('\x02') == std::string_view::npos)) {
      fine = true;
      break;
    }
  }
  testo.erase(0, inizio);
  return fine;
}

// Where an end-of-transmission mark of \a segni stands in \a testo from
// \a da on: EOT anywhere, Ctrl-Z with nothing but blanks before it on its
// line (inside a line it is kept, as it always was).  npos when there is
// none.
std::size_t segno_fine(const std::string& testo, std::size_t da,
                       const SegniFine& segni) {
  // The first EOT ends it; a Ctrl-Z before that one ends it where it
  // stands alone on its line.  Each mark is looked for with one scan of
  // its own: a scan for either of two bytes goes a byte at a time.
  const std::size_t eot =
      segni.eot ? testo.find('\x04', da) : std::string::npos;
  if (!segni.ctrl_z)
    return eot;
  for (std::size_t i = testo.find('\x1a', da); i < eot;
       i = testo.find('\x1a', i + 1)) {
    const std::size_t cr = testo.rfind('\r', i);
    const std::size_t inizio = cr == std::string::npos ? 0 : cr + 1;
    if (rifila(std::string_view(testo).substr(inizio, i - inizio)).empty())
      return i;
  }
  return eot;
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

Ricevuto ricevi(const Canale& canale, double silenzio) {
  static const SegniFine segni = segni_fine();
  Ricevuto r;
  Taglio taglio(segni);
  const std::function<void(std::string_view)> riga =
      [&](std::string_view presa) {
        r.righe.emplace_back(presa);
        canale.eco(r.righe.back());
      };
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
      const std::span<const std::uint8_t> letti(buf.data(), n);
      r.grezzi.insert(r.grezzi.end(), letti.begin(), letti.end());
      ultimo = canale.adesso();
      if (taglio.prendi(letti, riga)) {
        r.esito = Esito::FINE;
        // The "$" line's CR ended a read whose LF is still on its way (at
        // 1200 baud a byte takes 8 ms): one more read of one byte takes
        // it, so that the .RAW ends as the instrument sent it.  A port
        // that fails now changes nothing: the end line has come and
        // everything before it is kept.
        if (taglio.vuole_lf(letti.back())) {
          std::array<std::uint8_t, 1> b{};
          try {
            if (canale.leggi(b) == 1) {
              r.grezzi.push_back(b[0]);
              taglio.lf(b[0]);
            }
          } catch (const Errore&) {
          }
        }
        break;
      }
    } else if (ultimo && canale.adesso() - *ultimo > limite) {
      r.esito = Esito::SILENZIO;
      break;
    }
  }
  // An unfinished last line still counts as received, but it is not echoed.
  if (const std::string_view resto = taglio.resto(); !resto.empty())
    r.righe.emplace_back(resto);
  return r;
}

bool Taglio::prendi(std::span<const std::uint8_t> letti,
                    const std::function<void(std::string_view)>& riga) {
  const std::size_t nuovi = testo_.size();
  testo_.resize(nuovi + letti.size());
  // Through plain pointers and a local mask, so that the loop goes many
  // bytes a step.
  const std::uint8_t* da = letti.data();
  char* a = testo_.data() + nuovi;
  const std::uint8_t bit = bit_;
  for (std::size_t i = 0, n = letti.size(); i < n; ++i) {
    const auto c = static_cast<std::uint8_t>(da[i] & bit);
    a[i] = static_cast<char>(c == '\n' ? '\r' : c);
  }
  // Bytes after an end mark are kept in the raw file only.
  const std::size_t segno = segno_fine(testo_, nuovi, segni_);
  if (segno != std::string::npos)
    testo_.resize(segno);
  const bool fine = (testo_.find('\r', nuovi) != std::string::npos &&
                     prendi_righe(testo_, riga, segni_)) ||
                    segno != std::string::npos;
  // A line that never ends (a file of no lines) is handed on in pieces: the
  // raw file keeps its bytes as they came, and memory stays bounded.
  if (!fine && testo_.size() >= riga_massima_) {
    if (const std::string_view pezzo = rifila(testo_); !pezzo.empty())
      riga(pezzo);
    testo_.clear();
  }
  return fine;
}

bool Taglio::vuole_lf(std::uint8_t ultimo) const {
  return testo_.empty() && (ultimo & bit_) == '\r';
}

void Taglio::lf(std::uint8_t b) {
  // A byte other than LF counts as text after the end line.
  if ((b & bit_) != '\n')
    testo_ += static_cast<char>(b & bit_);
}

std::string_view Taglio::resto() const {
  // After the "$" line this is what came behind it in the same read.
  const std::string_view resto = rifila(testo_);
  return resto == "$" ? std::string_view() : resto;
}

}  // namespace zor
