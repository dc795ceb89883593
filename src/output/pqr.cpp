// The PQR point file for the CAD program: writer and reader.
#include "output/pqr.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "base/formato.h"
#include "base/numeri.h"
#include "base/testo.h"
#include "formats/codepage.h"
#include "formats/testo_dos.h"

namespace zor {

namespace {

constexpr std::string_view INTESTAZIONE = "** 71  Punti di base";

// NaN for no number: a plain double comes back in a register.  "1e999"
// passes the syntax but is no coordinate.
double numero(std::string_view campo) {
  const auto v = leggi_numero(spazi_via(campo));
  return v && std::isfinite(*v) ? *v
                                : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

namespace {

// qb_str written at \a out, which holds at least 401 bytes; returns the end
// of what was written.
char* scrivi_qb(char* out, double v, int decimali) {
  // The number is written after the sign's place; a minus sign or a
  // leading zero it does not keep is then covered by the digits after it.
  char* const numero = out + 1;
  char* const fine = scrivi_corto(numero, v, decimali);
  char* inizio = numero;
  bool negativo = *inizio == '-';
  if (negativo)
    ++inizio;
  if (fine - inizio == 1 && *inizio == '0')
    negativo = false;  // "-0" is "0"
  else if (fine - inizio > 1 && inizio[0] == '0' && inizio[1] == '.')
    ++inizio;
  *out = negativo ? '-' : ' ';
  if (inizio == numero)
    return fine;
  return std::copy(inizio, fine, numero);  // toward the front, as copy may
}

}  // namespace

std::string qb_str(double v, int decimali) {
  char buf[401];
  return std::string(buf, scrivi_qb(buf, v, decimali));
}

namespace {

// The first 20 characters of a text of one byte a character, as a field
// of 20 holds it.
std::string_view venti(std::string_view t) { return t.substr(0, 20); }

// A coordinate written in place (InPosto::con), in the 401 bytes
// scrivi_qb may take.
auto qb(double v) {
  return [=](char* p) { return scrivi_qb(p, v, 3); };
}

}  // namespace

namespace {

// A number of the file for a "{}" field of a line: qb_str(v, decimali).
struct Qb {
  constexpr explicit Qb(double v, int decimali = 3)
      : v(v), decimali(decimali) {}
  double v;
  int decimali;
};

constexpr std::size_t misura(Qb) { return 401; }

}  // namespace

}  // namespace zor

template <>
struct fmt::formatter<zor::Qb> {
  constexpr auto parse(format_parse_context& ctx) {
    if (ctx.begin() != ctx.end() && *ctx.begin() != '}')
      throw format_error("un numero del file PQR si scrive {}");
    return ctx.begin();
  }
  template <typename Contesto>
  auto format(zor::Qb q, Contesto& ctx) const {
    char buf[401];
    return std::copy(buf, zor::scrivi_qb(buf, q.v, q.decimali), ctx.out());
  }
};

namespace zor {

namespace {

// A station's line.
void riga_stazione(std::string& r, const StazioneCalcolata& s) {
  r.clear();
  accoda(r, FMT_COMPILE("{:<5},{} ,{} ,{} , 2, 0, 2,{:<20.20}"),
         s.stazione->nome, Qb(s.e), Qb(s.n), Qb(s.q), s.stazione->desc);
}

// A point's line; \a attributi are its typology's three numbers, each with
// its blank and comma.
void riga_punto(std::string& r, const Calcolato& c,
                std::string_view attributi, const std::string& descr) {
  r.clear();
  accoda(r, FMT_COMPILE("{:<5},{} ,{} ,{} ,{}{:<20.20}{:<20.20}"),
         c.rec->nome, Qb(c.e), Qb(c.n), Qb(c.q), attributi, descr,
         c.rec->desc);
}

// A typology as its points' lines hold it, made once for a run of its
// points: its description's 20 columns in code page 437 (none for a
// description that is no valid UTF-8), and its three attributes, each with
// its blank and comma, made when first asked for.
class ColonneTipologia {
 public:
  const std::string* descr = nullptr;
  bool stazione = false;  // geometry 2: the reader takes it for a station

  void di(const Tipologie& tip, int cod) {
    tip_ = &tip;
    cod_ = cod;
    attributi_fatti_ = false;
    stazione = std::get<0>(tip.attributi(cod)) == 2;
    descr = &tip.descr(cod);
    // The strings keep their room from one typology to the next.
    colonna_fatta_ = true;
    if (ascii(*descr)) {
      colonna_ = venti(*descr);
      colonna_.append(20 - colonna_.size(), ' ');
    } else if (utf8_valido(*descr)) {
      colonna_ = a_cp437(fmt::format("{:<20.20}", *descr));
    } else {
      colonna_fatta_ = false;
    }
  }

  /// The description's columns; none when it is no valid UTF-8.
  const std::string* colonna() const {
    return colonna_fatta_ ? &colonna_ : nullptr;
  }

  const std::string& attributi() {
    if (!attributi_fatti_) {
      const auto [geo, qua, sim] = tip_->attributi(cod_);
      attributi_.clear();
      accoda(attributi_, FMT_COMPILE("{} ,{} ,{} ,"), Qb(geo, 0), Qb(qua, 0),
             Qb(sim, 0));
      attributi_fatti_ = true;
    }
    return attributi_;
  }

 private:
  const Tipologie* tip_ = nullptr;
  int cod_ = 0;
  std::string colonna_;
  bool colonna_fatta_ = false;
  std::string attributi_;
  bool attributi_fatti_ = false;
};

// Goes through the stations and their points of type "." in the file's
// order: stazione(s) for each station, then punto(c, cod) for each of its
// points, with the code of the typology run it belongs to whenever a new
// run begins: points come in runs of one typology, whose entry is looked
// up once.
template <typename S, typename P>
void per_riga(const std::vector<StazioneCalcolata>& stazioni, S&& stazione,
              P&& punto) {
  int cod = 0;
  for (const StazioneCalcolata& s : stazioni) {
    stazione(s);
    for (const Calcolato& c : s.calcolati) {
      if (c.rec->tipo != '.')
        continue;
      const bool nuovo = c.rec->cod != cod;
      cod = c.rec->cod;
      punto(c, nuovo);
    }
  }
}

// Makes the lines of the PQR file one at a time, handing each to \a dai,
// but for a point that \a in_posto writes itself: given the point and its
// typology, it returns whether it did.
template <typename F, typename G>
void costruisci_pqr(const std::vector<StazioneCalcolata>& stazioni,
                    const Tipologie& tip, F&& dai, G&& in_posto) {
  dai(INTESTAZIONE);
  std::string r;
  ColonneTipologia t;
  t.di(tip, 0);
  per_riga(
      stazioni,
      [&](const StazioneCalcolata& s) {
        riga_stazione(r, s);
        dai(r);
      },
      [&](const Calcolato& c, bool nuovo) {
        if (nuovo)
          t.di(tip, c.rec->cod);
        if (in_posto(c, t))
          return;
        riga_punto(r, c, t.attributi(), *t.descr);
        dai(r);
      });
}

}  // namespace

std::vector<std::string> righe_pqr(const std::vector<StazioneCalcolata>& stazioni,
                                   const Tipologie& tip) {
  std::vector<std::string> righe;
  costruisci_pqr(
      stazioni, tip, [&](std::string_view r) { righe.emplace_back(r); },
      [](const Calcolato&, ColonneTipologia&) { return false; });
  return righe;
}

std::size_t scrivi_pqr(const std::vector<StazioneCalcolata>& stazioni,
                       const Tipologie& tip, Tampone& uscita) {
  std::size_t righe = 0;
  costruisci_pqr(
      stazioni, tip,
      [&](std::string_view r) {
        aggiungi_riga_dos(uscita, r);
        ++righe;
      },
      [&](const Calcolato& c, ColonneTipologia& t) {
        // A point of plain ASCII texts, nearly every one, is written in
        // place: its texts are the same bytes in code page 437, padded and
        // cut a byte a character.  One of a typology whose description is
        // no valid UTF-8 goes the long way, as every station does.
        const Record& rec = *c.rec;
        const std::string* colonna = t.colonna();
        if (!colonna || rec.nome.size() > 64 || !ascii(rec.nome) ||
            !ascii(rec.desc))
          return false;
        const std::string_view desc = venti(rec.desc);
        InPosto w(uscita, rec.nome.size() + 5 + 1 + 3 * (401 + 2) +
                              t.attributi().size() + colonna->size() + 20 + 2);
        w << rec.nome;
        if (rec.nome.size() < 5)
          w.spazi(5 - rec.nome.size());
        w << ',';
        w.con(qb(c.e)) << " ,";
        w.con(qb(c.n)) << " ,";
        w.con(qb(c.q)) << " ,";
        w << t.attributi() << *colonna << desc;
        w.spazi(20 - desc.size()) << "\r\n";
        ++righe;
        return true;
      });
  uscita += EOF_DOS;
  return righe - 1;  // the header is no point
}

std::size_t scrivi_pqr_noti(const std::vector<PuntoNoto>& punti,
                            const Tipologie& tip, Tampone& uscita) {
  aggiungi_riga_dos(uscita, INTESTAZIONE);
  const auto [geo, qua, sim] = tip.attributi(0);
  std::string r;
  for (const PuntoNoto& p : punti) {
    r.clear();
    accoda(r,
           FMT_COMPILE("{:<5},{} ,{} ,{} ,{} ,{} ,{} ,{:<20.20}{:<20.20}"),
           p.nome, Qb(p.e), Qb(p.n), Qb(std::isnan(p.q) ? 0.0 : p.q),
           Qb(geo, 0), Qb(qua, 0), Qb(sim, 0), tip.descr(0), p.codice);
    aggiungi_riga_dos(uscita, r);
  }
  uscita += EOF_DOS;
  return punti.size();
}

FilePqr file_pqr(const std::vector<StazioneCalcolata>& stazioni,
                 const Tipologie& tip) {
  FilePqr f{{}, 0};
  Tampone t([&](std::string_view b) { f.byte += b; });
  f.punti = scrivi_pqr(stazioni, tip, t);
  t.svuota();
  return f;
}

namespace {

// One line of the file, out of code page 437, added to \a punti when it
// holds a point.
void leggi_riga(std::string_view riga, std::vector<PuntoPqr>& punti) {
  // A blank line is told from its first bytes, with no look at its end.
  if (std::all_of(riga.begin(), riga.end(), spazio_bianco) ||
      riga.starts_with("**"))
    return;
  // The first eight fields, in one pass over the line; a longer line has
  // more, unread, and its eighth field ends at the next comma.
  constexpr std::size_t CAMPI = 8;
  std::size_t fine[CAMPI];  // where each field ends; only n are set
  std::size_t n = 0;
  std::size_t k = primo_di<','>(riga, 0);
  for (; n + 1 < CAMPI && k < riga.size(); k = primo_di<','>(riga, k + 1))
    fine[n++] = k;
  fine[n++] = k;  // the next comma, or the line's end
  const auto campo = [&](std::size_t i) {
    const std::size_t da = i == 0 ? 0 : fine[i - 1] + 1;
    return riga.substr(da, fine[i] - da);
  };
  if (n < 5)
    return;
  const double e = numero(campo(1));
  const double nord = numero(campo(2));
  const double q = numero(campo(3));
  if (!std::isnan(e) && !std::isnan(nord) && !std::isnan(q))
    punti.push_back(
        PuntoPqr{.nome = std::string(spazi_via(campo(0))),
                 .e = e,
                 .n = nord,
                 .q = q,
                 .stazione = spazi_via(campo(4)) == "2",
                 .desc = n >= 8 ? std::string(spazi_via(campo(7))) : ""});
}

/// da_testo_pqr of a text already out of code page 437.
std::vector<PuntoPqr> punti_da_testo(std::string testo) {
  // The end-of-file byte normally stands only at the end.
  if (!testo.empty() && testo.back() == EOF_DOS)
    testo.pop_back();
  if (testo.find(EOF_DOS) != std::string::npos)
    std::erase(testo, EOF_DOS);
  std::vector<PuntoPqr> punti;
  // No copies, no double memory while growing.
  punti.reserve(static_cast<std::size_t>(
      std::count(testo.begin(), testo.end(), '\n') + 1));
  std::string_view resto = testo;
  for (;;) {
    const std::size_t a_capo = resto.find("\r\n");
    leggi_riga(resto.substr(0, a_capo), punti);
    if (a_capo == std::string_view::npos)
      break;
    resto.remove_prefix(a_capo + 2);
  }
  return punti;
}

}  // namespace

void LettorePqr::aggiungi(std::string_view byte) {
  // The end-of-file byte is dropped before the lines are cut, wherever it
  // stands, as da_testo_pqr drops it; it normally comes only in the last
  // block, which alone is then copied.
  if (byte.find(EOF_DOS) != std::string_view::npos) {
    std::string senza;
    senza.reserve(byte.size());
    for (const char c : byte)
      if (c != EOF_DOS)
        senza += c;
    aggiungi_senza_eof(senza);
  } else {
    aggiungi_senza_eof(byte);
  }
}

void LettorePqr::aggiungi_senza_eof(std::string_view byte) {
  // Whole lines are read where they stand in the block; only a line cut
  // by the block's end waits in riga_ for the next one.
  std::size_t inizio = 0;
  if (!riga_.empty()) {
    // A CR that ended the last block may begin a line end with this one.
    if (riga_.back() == '\r' && byte.starts_with('\n')) {
      riga_.pop_back();
      inizio = 1;
    } else {
      const std::size_t a_capo = byte.find("\r\n");
      if (a_capo == std::string_view::npos) {
        riga_ += byte;
        return;
      }
      riga_ += byte.substr(0, a_capo);
      inizio = a_capo + 2;
    }
    riga(riga_);
    riga_.clear();
  }
  for (std::size_t a_capo = byte.find("\r\n", inizio);
       a_capo != std::string_view::npos; a_capo = byte.find("\r\n", inizio)) {
    riga(byte.substr(inizio, a_capo - inizio));
    inizio = a_capo + 2;
  }
  riga_ = byte.substr(inizio);
}

std::vector<PuntoPqr> LettorePqr::fine() {
  riga(riga_);
  riga_.clear();
  return std::move(punti_);
}

void LettorePqr::riga(std::string_view byte) {
  // Code page 437 is one character a byte: a line reads the same alone as
  // in the whole text.
  if (ascii(byte))
    leggi_riga(byte, punti_);
  else
    leggi_riga(da_cp437(byte), punti_);
}

std::vector<PuntoPqr> da_testo_pqr(std::string_view byte) {
  return punti_da_testo(da_cp437(byte));
}

std::vector<PuntoPqr> punti_pqr(std::string byte) {
  return punti_da_testo(ascii(byte) ? std::move(byte)
                                    : da_cp437(std::exchange(byte, {})));
}

namespace {

// A text the reader finds in its field as it was written: printable ASCII
// with no comma, the fields' separator, so that only blanks are trimmed.
bool semplice(std::string_view t) {
  return std::all_of(t.begin(), t.end(),
                     [](char c) { return c >= ' ' && c <= '~' && c != ','; });
}

// A number of the file as the reader gives it back: rounded to the
// millimetre, and a value that rounds to zero is written " 0".
double riletto(double v) {
  const double r = riletto_fisso(v, 3);
  return r == 0.0 ? 0.0 : r;
}

}  // namespace

std::size_t per_punto_pqr(const std::vector<StazioneCalcolata>& stazioni,
                          const Tipologie& tip,
                          const std::function<void(const PuntoPqr&)>& dai,
                          Lettura cosa) {
  const bool tutto = cosa == Lettura::TUTTO;
  std::size_t dati = 0;
  PuntoPqr p;
  // The reader leaves out a point whose coordinate is no number: one that
  // is not finite, written "inf" or "nan".
  const auto dai_se_numeri = [&](double e, double n, double q) {
    if (!std::isfinite(e) || !std::isfinite(n) || !std::isfinite(q))
      return;
    if (tutto) {
      p.e = riletto(e);
      p.n = riletto(n);
      p.q = riletto(q);
    }
    dai(p);
    ++dati;
  };
  // A line whose texts are not simple (a comma, a character beyond ASCII, a
  // line end, a name starting "**") is written and read back through the
  // reader, which alone says what comes of it.
  std::string r;
  std::string dos;
  const auto rileggi = [&] {
    dos.clear();
    aggiungi_riga_dos(dos, r);
    LettorePqr lettore;
    lettore.aggiungi(dos);
    for (const PuntoPqr& letto : lettore.fine()) {
      dai(letto);
      ++dati;
    }
  };
  const auto nome_semplice = [](const std::string& nome) {
    return semplice(nome) && !nome.starts_with("**");
  };

  // A typology's description is the first 20 columns of its points' last
  // field: those columns as the reader gets them back, out of code page
  // 437, are made once for its run of points, and its points without a
  // description of their own share the description the reader makes of
  // them.
  ColonneTipologia t;
  std::string colonne;  // t's columns read back; "" when it has none
  bool tipologia_semplice = true;
  bool desc_di_tipologia = false;  // p.desc is that shared description
  const auto tipologia = [&](int cod) {
    t.di(tip, cod);
    const std::string* colonna = t.colonna();
    if (!colonna)
      colonne.clear();
    else if (ascii(*colonna))
      colonne = *colonna;
    else
      colonne = da_cp437(*colonna);
    tipologia_semplice =
        !colonne.empty() &&
        std::none_of(colonne.begin(), colonne.end(), [](char c) {
          return c == ',' || (c >= 0 && c < ' ') || c == '\x7F';
        });
    desc_di_tipologia = false;
  };
  tipologia(0);
  std::string desc;
  per_riga(
      stazioni,
      [&](const StazioneCalcolata& s) {
        const Record& rec = *s.stazione;
        if (!nome_semplice(rec.nome) || !semplice(rec.desc)) {
          riga_stazione(r, s);
          return rileggi();
        }
        if (tutto)
          p.nome = spazi_via(rec.nome);
        p.stazione = true;
        p.desc = spazi_via(venti(rec.desc));
        desc_di_tipologia = false;
        dai_se_numeri(s.e, s.n, s.q);
      },
      [&](const Calcolato& c, bool nuovo) {
        if (nuovo)
          tipologia(c.rec->cod);
        const Record& rec = *c.rec;
        if (!nome_semplice(rec.nome) || !tipologia_semplice ||
            !semplice(rec.desc)) {
          riga_punto(r, c, t.attributi(), *t.descr);
          return rileggi();
        }
        if (tutto)
          p.nome = spazi_via(rec.nome);
        p.stazione = t.stazione;
        if (!rec.desc.empty()) {
          desc.assign(colonne);
          desc += venti(rec.desc);
          p.desc = spazi_via(desc);
          desc_di_tipologia = false;
        } else if (!desc_di_tipologia) {
          p.desc = spazi_via(colonne);
          desc_di_tipologia = true;
        }
        dai_se_numeri(c.e, c.n, c.q);
      });
  return dati;
}

}  // namespace zor
