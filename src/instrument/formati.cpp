// The download formats ZOR reads and the choice among them by content.
#include "instrument/formati.h"

#include <algorithm>

#include <fmt/format.h>

#include "formats/codepage.h"
#include "instrument/conversione.h"
#include "instrument/gsi.h"
#include "instrument/gts7.h"
#include "instrument/importa.h"
#include "instrument/m5.h"
#include "instrument/nikon.h"
#include "instrument/rw5.h"
#include "instrument/sdr.h"
#include "instrument/topcon_gts.h"

namespace zor {

namespace {

// Lines of the label family begin with a label of one to three digits and
// "=".
bool riconosce_etichette(std::string_view riga) {
  std::size_t i = 0;
  while (i < riga.size() && i < 3 && riga[i] >= '0' && riga[i] <= '9')
    ++i;
  return i > 0 && i < riga.size() && riga[i] == '=';
}

Conversione leggi_etichette(std::span<char> byte, std::string_view nome,
                            const UnitaScelte& scelte) {
  Convertitore conv(nome,
                    static_cast<std::size_t>(
                        std::count(byte.begin(), byte.end(), '\n')),
                    scelte);
  per_riga_ril(byte, [&](std::string_view r) { return conv.riga(r); });
  return std::move(conv).fine();
}

// Calls \a riga with each of the first non-empty lines, bit 7 cleared and
// trimmed, until it returns true or RIGHE_RICONOSCIMENTO lines have been
// seen.
template <typename F>
void prime_righe(std::string_view byte, F&& riga) {
  if (byte.starts_with("\xef\xbb\xbf"))
    byte.remove_prefix(3);
  std::string r;
  std::size_t viste = 0;
  const auto chiudi = [&] {
    const std::string_view t = rifila(r);
    bool fatto = false;
    if (!t.empty()) {
      ++viste;
      fatto = riga(t);
    }
    r.clear();
    return fatto || viste >= RIGHE_RICONOSCIMENTO;
  };
  for (const char b : byte) {
    const char c = static_cast<char>(b & 0x7f);
    if (c == '\r' || c == '\n') {
      if (chiudi())
        return;
    } else if (c != '\0' && c != '\x02' && c != '\x1a') {
      r += c;
    }
  }
  chiudi();
}

Conversione leggi_r5(std::span<char> byte, std::string_view nome,
                     const UnitaScelte&) {
  return leggi_zeiss_coordinate(byte, nome, "Zeiss R5");
}

Conversione leggi_r4(std::span<char> byte, std::string_view nome,
                     const UnitaScelte&) {
  return leggi_zeiss_coordinate(byte, nome, "Zeiss R4");
}

Conversione leggi_rec500(std::span<char> byte, std::string_view nome,
                         const UnitaScelte&) {
  return leggi_zeiss_coordinate(byte, nome, "Zeiss REC 500");
}

// The end marks the instruments send.
constexpr SegniFine NESSUN_SEGNO{};
constexpr SegniFine DOLLARO{.dollaro = true};
constexpr SegniFine SDR{.ctrl_z = true, .riga_etx = true};
constexpr SegniFine END{.riga_end = true};
constexpr SegniFine EOT{.eot = true, .ctrl_z = true};

// REC 500 comes last: its signature, four digits and a blank once the line
// is trimmed, is the loosest, and any other format's line found in the
// same download wins over it.
constexpr Formato TABELLA[] = {
    {"Sokkia SDR", riconosce_sdr, leggi_sdr, true, false, SDR},
    {"Zeiss M5", riconosce_m5, leggi_m5, false, false, END},
    {"Zeiss R5", riconosce_r5, leggi_r5, false, false, NESSUN_SEGNO},
    {"Zeiss R4", riconosce_r4, leggi_r4, false, false, NESSUN_SEGNO},
    {"Topcon GTS", riconosce_topcon, leggi_topcon, true, false, EOT},
    {"Leica GSI", riconosce_gsi, leggi_gsi, false, false, NESSUN_SEGNO,
     leggi_gsi_righe},
    {"etichette", riconosce_etichette, leggi_etichette, false, true, DOLLARO},
    {"Nikon RAW", riconosce_nikon, leggi_nikon, false, false, NESSUN_SEGNO},
    {"Carlson RW5", riconosce_rw5, leggi_rw5, false, false, NESSUN_SEGNO},
    {"Topcon GTS-7", riconosce_gts7, leggi_gts7, false, false, NESSUN_SEGNO},
    {"Zeiss REC 500", riconosce_rec500, leggi_rec500, false, false,
     NESSUN_SEGNO},
};

}  // namespace

const std::span<const Formato> FORMATI(TABELLA);

SegniFine segni_fine() {
  SegniFine s;
  for (const Formato& f : FORMATI) {
    s.dollaro |= f.fine.dollaro;
    s.eot |= f.fine.eot;
    s.ctrl_z |= f.fine.ctrl_z;
    s.riga_end |= f.fine.riga_end;
    s.riga_etx |= f.fine.riga_etx;
  }
  return s;
}

const Formato* riconosci(std::string_view byte) {
  for (const Formato& f : FORMATI) {
    bool trovato = false;
    prime_righe(byte, [&](std::string_view r) {
      trovato = f.riconosce(r);
      return trovato;
    });
    if (trovato)
      return &f;
  }
  return nullptr;
}

std::optional<std::string> testo_grezzi(std::string_view ril,
                                        std::string_view raw) {
  if (ascii(ril))
    return std::nullopt;
  // Decoded as the import decoded the lines: a block at a time, the
  // encoding told by the first block that needs it.
  TestoUtf8 utf8;
  std::string t(BOM_UTF8);
  for (std::size_t i = 0; i < raw.size(); i += BLOCCO_FILE)
    t += utf8.blocco(raw.substr(i, BLOCCO_FILE));
  t += utf8.fine();
  return t;
}

Conversione leggi_scarico(const Formato& f, std::string_view nome,
                          std::vector<std::uint8_t> ril,
                          std::optional<std::vector<std::uint8_t>> raw,
                          const UnitaScelte& scelte) {
  if (f.grezzi && raw) {
    const auto testo = testo_grezzi(
        std::string_view(reinterpret_cast<const char*>(ril.data()),
                         ril.size()),
        std::string_view(reinterpret_cast<const char*>(raw->data()),
                         raw->size()));
    if (testo)
      ril.assign(testo->begin(), testo->end());
    else
      ril = std::move(*raw);
  }
  return f.leggi(
      std::span<char>(reinterpret_cast<char*>(ril.data()), ril.size()), nome,
      scelte);
}

std::size_t osservazioni(const Conversione& c) {
  if (!c.rifiuto.empty())
    return 0;
  return static_cast<std::size_t>(
      std::count_if(c.ril.rec.begin(), c.ril.rec.end(),
                    [](const Record& r) { return !r.stazione(); }));
}

std::size_t punti_scarico(std::string ril, std::optional<std::string> raw) {
  // One pass over the lines as the conversion cuts them: the first ones
  // tell the format, every one may be a point of ours.  The reader of
  // another maker's format gets the bytes untouched.
  std::string righe(ril);
  std::string inizio;
  std::size_t viste = 0, punti = 0;
  per_riga_ril(righe, [&](std::string_view r) {
    if (viste++ < RIGHE_RICONOSCIMENTO)
      inizio.append(r).push_back('\n');
    punti += riga_punto(r) ? 1 : 0;
    return true;
  });
  const Formato* f = riconosci(inizio);
  if (f && !f->nostro) {
    if (f->grezzi && raw) {
      std::optional<std::string> testo = testo_grezzi(ril, *raw);
      return osservazioni(f->leggi(testo ? *testo : *raw, "", {}));
    }
    return osservazioni(f->leggi(ril, "", {}));
  }
  return punti;
}

bool riga_punto(std::string_view riga) { return riga.starts_with("5="); }

std::string prima_riga(std::string_view byte) {
  std::string out;
  prime_righe(byte, [&](std::string_view r) {
    out = std::string(r.substr(0, 60));
    return true;
  });
  return out;
}

}  // namespace zor
