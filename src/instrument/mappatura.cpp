// The one road from any download format to survey records: face pairing,
// names, codes, the pending backsight, the station a download may lack, and
// the summary.
#include "instrument/mappatura.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/errore.h"
#include "base/numeri.h"
#include "formats/codepage.h"
#include "formats/mbf8.h"
#include "instrument/conversione.h"

namespace zor {

namespace {

// Faces are averaged only when they agree within 6' (0.1 degree) and
// 0.1 m; otherwise they are two targets of one name, both kept.
constexpr double TOLLERANZA_GON = 0.1 * 10.0 / 9.0;
constexpr double TOLLERANZA_M = 0.1;

// Discarded lines and values, and names of sights kept apart, named one by
// one in the summary; the rest are counted.
constexpr std::size_t SCARTI_ELENCATI = 20;

bool dato(double v) { return !std::isnan(v); }

// Names and codes are UTF-8 text: an accented letter of a file read in is
// one character of the survey file's code page, however many bytes it
// takes here.  Lengths and cuts count characters.
std::size_t lunghezza(std::string_view t) {
  return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The last \a n characters of \a t; all of it when shorter.
std::string_view ultimi(std::string_view t, std::size_t n) {
  const std::size_t l = lunghezza(t);
  return l <= n ? t : t.substr(primi(t, l - n).size());
}

// A text as a field of \a n characters keeps it: cut, and without the
// blanks the file would drop when it is read back.
std::string campo(std::string_view t, std::size_t n) {
  return std::string(rifila(primi(rifila(t), n)));
}

// Into (-200, 200].
double mezzo_giro(double a) {
  a = giro(a);
  return a > 200.0 ? a - 400.0 : a;
}

}  // namespace

// A height the survey may store: none given (NaN), or one of the file's
// numbers, below the limit of misread values when there is one.
bool Mappatura::altezza_registrabile(double h) const {
  return std::isnan(h) ||
         (in_mbf8(h) && (!limite_altezze_ || std::fabs(h) < 1000.0));
}

std::string nome_in_nota(std::string_view nome) {
  return nome.empty() ? std::string("(senza nome)") : std::string(nome);
}

std::string senza_zeri(std::string_view nome) {
  nome = rifila(nome);
  std::size_t i = 0;
  while (i + 1 < nome.size() && nome[i] == '0')
    ++i;
  return std::string(rifila(nome.substr(i)));
}

std::vector<std::string> nomi_corti(const std::vector<std::string>& nomi) {
  // Short names are the download's own and come first: a long name never
  // takes one of them, wherever it stands in the file.
  std::unordered_set<std::string> presi;
  std::unordered_map<std::string, std::string> dato_a;
  for (const auto& n : nomi)
    if (lunghezza(n) <= 5) {
      presi.insert(n);
      dato_a.emplace(n, n);
    }
  // A cut may leave blanks at its ends, which the survey file does not
  // keep: they are trimmed before a name is taken.
  const auto libero = [&](std::string_view testa, std::string_view coda,
                          std::string& corto) {
    corto = std::string(rifila(std::string(testa) + std::string(coda)));
    return !corto.empty() && !presi.count(corto);
  };
  std::vector<std::string> out;
  out.reserve(nomi.size());
  for (const auto& n : nomi) {
    const auto it = dato_a.find(n);
    if (it != dato_a.end()) {
      out.push_back(it->second);
      continue;
    }
    const std::string_view v(n);
    std::string corto;
    bool trovato = libero("", ultimi(v, 5), corto);
    for (char a = 'A'; !trovato && a <= 'Z'; ++a)
      trovato = libero(std::string(1, a), ultimi(v, 4), corto);
    for (char a = 'A'; !trovato && a <= 'Z'; ++a)
      for (char b = 'A'; !trovato && b <= 'Z'; ++b)
        trovato = libero(std::string{a, b}, ultimi(v, 3), corto);
    // Beyond the 702 names with letters: a plain number, the first free.
    for (int k = 1; !trovato; ++k)
      trovato = libero(fmt::format("{}", k), "", corto);
    presi.insert(corto);
    dato_a.emplace(n, corto);
    out.push_back(std::move(corto));
  }
  return out;
}

Mappatura::Mappatura(std::string_view nome_lavoro)
    : c_{Rilievo(std::string(nome_lavoro)), 0, 0, {}, {}, {}} {}

void Mappatura::riserva(std::size_t record) {
  // One beyond the file's most, for the station fine() may put first.
  record = std::min(record, MAX_RECORD + 2);
  c_.ril.rec.reserve(record);
  origini_.reserve(record);
}

void Mappatura::scarta(std::size_t riga, std::string_view motivo) {
  if (riga == 0 || riga != scartata_)
    ++c_.scartati;
  scartata_ = riga;
  if (scarti_.size() <= SCARTI_ELENCATI)
    scarti_.push_back(riga ? fmt::format("riga {}: {}", riga, motivo)
                           : std::string(motivo));
}

void Mappatura::valore_scartato(std::size_t riga, std::string_view motivo) {
  ++valori_;
  if (valori_scartati_.size() < SCARTI_ELENCATI)
    valori_scartati_.push_back(fmt::format("riga {}: {}", riga, motivo));
}

void Mappatura::ripetuto(const std::string& nome) {
  if (ripetuti_visti_.insert(nome).second)
    ripetuti_.push_back(nome);
}

void Mappatura::stazione(std::string nome, double ih, std::size_t riga) {
  // The survey file keeps no blanks at a name's ends: a name is trimmed as
  // it comes, or it would load back as another.
  nome = std::string(rifila(nome));
  if (!altezza_registrabile(ih)) {
    scarta(riga, fmt::format("stazione {}: altezza strumentale {} fuori "
                             "scala, posta a 0",
                             nome_in_nota(nome), ih));
    ih = NESSUNO;
  }
  spazio(riga);
  blocco_ = c_.ril.rec.size();
  stazione_ = true;
  ++volte_[nome];
  c_.ril.rec.emplace_back('S', std::move(nome), 0.0, 0.0, 0.0,
                          dato(ih) ? ih : 0.0);
  origini_.push_back({riga, false, false, true});
}

void Mappatura::spazio(std::size_t riga) const {
  // One record beyond the file's most, for the station fine() may put
  // first; past that a download of any size is refused in the memory of
  // one survey.
  if (c_.ril.rec.size() > MAX_RECORD)
    throw Errore(fmt::format("troppi record nel rilievo: più di {} alla riga "
                             "{}, conversione interrotta",
                             MAX_RECORD, riga));
}

void Mappatura::punto_noto(std::string nome, double e, double n, double q,
                           std::string codice, std::size_t riga) {
  nome = std::string(rifila(nome));
  if (nome.empty() || !dato(e) || !dato(n) || !std::isfinite(e) ||
      !std::isfinite(n))
    return;
  if (!noti_visti_.try_emplace(nome, c_.noti.punti.size()).second)
    return;
  c_.noti.punti.push_back({std::move(nome), e, n, std::isfinite(q) ? q : NESSUNO,
                     std::move(codice), fmt::format("riga {}", riga)});
}

void Mappatura::coordinate_strumento(std::string nome, double e, double n,
                                     double q, std::size_t riga) {
  // Nearly every name comes trimmed already: it is kept as it is.
  if (const std::string_view r = rifila(nome); r.size() != nome.size())
    nome = std::string(r);
  if (nome.empty() || !std::isfinite(e) || !std::isfinite(n))
    return;
  // Some downloads give them beside nearly every sight: room for one per
  // record the survey has room for, made once.
  std::vector<PuntoNoto>& v = c_.noti.strumento;
  if (v.empty())
    v.reserve(c_.ril.rec.capacity());
  // Its code is the station that observed it.
  char origine[32] = "riga ";
  char* fine = scrivi_naturale(origine + 5, riga);
  PuntoNoto& p = v.emplace_back();
  p.nome = std::move(nome);
  p.e = e;
  p.n = n;
  p.q = std::isfinite(q) ? q : NESSUNO;
  if (stazione_)
    p.codice = c_.ril.rec[blocco_].nome;
  p.origine.assign(origine, static_cast<std::size_t>(fine - origine));
}

bool Mappatura::osservato_qui(std::string_view nome) const {
  if (!stazione_)
    return false;
  nome = rifila(nome);
  for (std::size_t i = c_.ril.rec.size(); i-- > blocco_;)
    if (!c_.ril.rec[i].stazione() && c_.ril.rec[i].nome == nome)
      return true;
  return false;
}

void Mappatura::coordinate_lette(std::string nome, double e, double n,
                                 double q, std::string codice,
                                 std::size_t riga) {
  if (osservato_qui(nome))
    coordinate_strumento(std::move(nome), e, n, q, riga);
  else
    punto_noto(std::move(nome), e, n, q, std::move(codice), riga);
}

void Mappatura::orientamento(double correzione, std::size_t riga) {
  if (!stazione_ || !std::isfinite(correzione))
    return;
  const std::string& st = c_.ril.rec[blocco_].nome;
  const int volta = volte_[st];
  if (!c_.noti.orientamenti.empty() && c_.noti.orientamenti.back().stazione == st &&
      c_.noti.orientamenti.back().volta == volta)
    c_.noti.orientamenti.pop_back();
  c_.noti.orientamenti.push_back(
      {st, volta, giro(correzione), fmt::format("riga {}", riga)});
}

void Mappatura::sospesa_via() {
  if (sospesa_)
    osservazione(*std::exchange(sospesa_, std::nullopt));
}

void Mappatura::aggiungi(Record r, std::size_t riga) {
  if (!in_mbf8(r.az) || !in_mbf8(r.zen) || !in_mbf8(r.dist) ||
      !altezza_registrabile(r.h)) {
    scarta(riga,
           fmt::format("punto {}: valore fuori scala", nome_in_nota(r.nome)));
    return;
  }
  spazio(riga);
  origini_.push_back({riga, false, false, false});
  c_.ril.rec.push_back(std::move(r));
}

bool Mappatura::altezza_strumento(double ih, std::size_t riga) {
  if (!altezza_registrabile(ih)) {
    scarta(riga, fmt::format("altezza strumentale {} fuori scala", ih));
    return false;
  }
  if (!dato(ih))
    return true;
  if (!c_.ril.rec.empty() && c_.ril.rec.back().stazione())
    c_.ril.rec.back().h = ih;
  else if (std::isnan(ih_) && !stazione_)
    ih_ = ih;
  return true;
}

bool Mappatura::altezza_prisma(double th, std::size_t riga) {
  if (!altezza_registrabile(th)) {
    scarta(riga, fmt::format("altezza del prisma {} fuori scala", th));
    return false;
  }
  if (dato(th))
    th_ = th;
  return true;
}

namespace {

struct Media {
  double hz, v, sd;
  bool concordi;
};

// Face I and face II of one point: Hz_I plus half the collimation
// difference, V from both zenith readings, the mean distance.
Media media_facce(double hz1, double v1, double sd1, double hz2, double v2,
                  double sd2) {
  Media m{hz1, v1, sd1, true};
  if (dato(hz1) && dato(hz2)) {
    const double delta = mezzo_giro((hz2 - 200.0) - hz1);
    if (std::fabs(delta) <= TOLLERANZA_GON)
      m.hz = giro(hz1 + delta / 2.0);
    else
      m.concordi = false;
  } else if (dato(hz2)) {
    m.hz = giro(hz2 - 200.0);
  }
  if (dato(v1) && dato(v2)) {
    if (std::fabs(v1 + v2 - 400.0) <= 2.0 * TOLLERANZA_GON)
      m.v = (v1 + 400.0 - v2) / 2.0;
    else
      m.concordi = false;
  } else if (dato(v2)) {
    m.v = 400.0 - v2;
  }
  if (dato(sd1) && sd1 > 0.0 && dato(sd2) && sd2 > 0.0) {
    if (std::fabs(sd1 - sd2) <= TOLLERANZA_M)
      m.sd = (sd1 + sd2) / 2.0;
    else
      m.concordi = false;
  } else if (!(dato(sd1) && sd1 > 0.0)) {
    m.sd = sd2;
  }
  return m;
}

}  // namespace

void Mappatura::osservazione(Osservazione o) {
  // Nearly every name comes trimmed already: it is kept as it is.
  if (const std::string_view r = rifila(o.nome); r.size() != o.nome.size())
    o.nome = std::string(r);
  if (o.faccia2 && !dato(o.hz2) && !dato(o.v2)) {
    o.hz2 = o.hz;
    o.v2 = o.v;
    o.hz = o.v = NESSUNO;
    // The latest reading of the same name in this station block, a face I
    // reading not yet paired, takes the face II reading into its mean when
    // the two agree.  Surveyors restart their numbering within a set-up:
    // two readings that disagree are two targets, and this one is stored
    // on its own, reduced, below.
    for (std::size_t i = c_.ril.rec.size(); i-- > blocco_;) {
      Record& r = c_.ril.rec[i];
      Origine& g = origini_[i];
      if (r.stazione() || r.nome != o.nome || g.indietro != o.indietro)
        continue;
      if (g.accoppiato)
        break;
      const Media m = media_facce(r.az, r.zen, g.solo_angoli ? NESSUNO : r.dist,
                                  o.hz2, o.v2, o.sd);
      if (!m.concordi) {
        ripetuto(o.nome);
        break;
      }
      r.az = m.hz;
      r.zen = m.v;
      if (dato(m.sd) && m.sd > 0.0) {
        r.dist = m.sd;
        g.solo_angoli = false;
      }
      g.accoppiato = true;
      ++facce_;
      return;
    }
  }
  if (dato(o.hz2) || dato(o.v2)) {
    const Media m = media_facce(o.hz, o.v, o.sd, o.hz2, o.v2, NESSUNO);
    if (dato(o.hz) && dato(o.hz2)) {
      if (!m.concordi) {
        separa_facce(std::move(o));
        return;
      }
      ++facce_;
    }
    if (m.concordi || !dato(o.hz)) {
      o.hz = m.hz;
      o.v = m.v;
    } else if (!dato(o.v)) {
      o.v = dato(o.v2) ? 400.0 - o.v2 : NESSUNO;
    }
  }
  if (!dato(o.hz)) {
    scarta(o.riga, fmt::format("punto {} senza direzione Hz",
                               nome_in_nota(o.nome)));
    return;
  }
  double zen = o.v;
  double dist = 0.0;
  bool solo_angoli = false;
  if (dato(o.sd) && o.sd > 0.0) {
    if (!dato(zen)) {
      scarta(o.riga, fmt::format("punto {} senza angolo zenitale",
                                 nome_in_nota(o.nome)));
      return;
    }
    dist = o.sd;
  } else if (dato(o.hd) && o.hd > 0.0) {
    // A horizontal distance is never stored as a slope distance beside a
    // measured zenith angle: it would be reduced twice.
    if (dato(zen)) {
      const double s = std::sin(zen * GON);
      if (std::fabs(s) < 1e-9) {
        scarta(o.riga, fmt::format("punto {} con zenitale 0",
                                   nome_in_nota(o.nome)));
        return;
      }
      dist = o.hd / std::fabs(s);
    } else {
      zen = 100.0;
      dist = o.hd;
    }
  } else {
    solo_angoli = true;
    if (!dato(zen))
      zen = 100.0;
  }
  if (!altezza_registrabile(o.th)) {
    scarta(o.riga, fmt::format("punto {}: altezza del prisma {} fuori scala",
                               nome_in_nota(o.nome), o.th));
    return;
  }
  int cod = o.cod;
  std::string desc;
  const std::string codice =
      o.codice.empty() ? std::string() : senza_zeri(o.codice);
  if (!codice.empty()) {
    const auto n = leggi_intero(codice);
    if (n && *n >= -32768 && *n <= 32767)
      cod = static_cast<int>(*n);
    else
      desc = campo(o.codice, 20);
  }
  if (!in_mbf8(o.hz) || !in_mbf8(zen) || !in_mbf8(dist)) {
    scarta(o.riga, fmt::format("punto {}: valore fuori scala",
                               nome_in_nota(o.nome)));
    return;
  }
  spazio(o.riga);
  if (dato(o.th))
    th_ = o.th;
  c_.ril.rec.emplace_back(o.indietro ? '<' : '.', std::move(o.nome), o.hz,
                          zen, dist, th_, cod, std::move(desc));
  // A lone face II reading, already reduced, pairs with nothing more.
  origini_.push_back({o.riga, solo_angoli, o.indietro, o.faccia2});
}

// One record's face I and face II readings that disagree: two targets of
// one name, each stored as an observation of its own, face II reduced.
void Mappatura::separa_facce(Osservazione o) {
  ripetuto(o.nome);
  Osservazione due = o;
  due.hz = due.v = NESSUNO;
  due.faccia2 = true;
  o.hz2 = o.v2 = NESSUNO;
  o.faccia2 = false;
  osservazione(std::move(o));
  osservazione(std::move(due));
}

namespace {

// Sights to a station set up elsewhere in the survey: ">" when that
// station's first set-up comes later, "<" when it came earlier.  A record
// that came as a backsight keeps its "<".
void classifica(std::vector<Record>& rec) {
  std::unordered_map<std::string, std::size_t> prima;
  for (std::size_t i = 0; i < rec.size(); ++i)
    if (rec[i].stazione())
      prima.try_emplace(rec[i].nome, i);
  const std::string* corrente = nullptr;
  for (std::size_t i = 0; i < rec.size(); ++i) {
    Record& r = rec[i];
    if (r.stazione()) {
      corrente = &r.nome;
      continue;
    }
    if (r.tipo != '.')
      continue;
    const auto it = prima.find(r.nome);
    if (it == prima.end() || (corrente && *corrente == r.nome))
      continue;
    r.tipo = it->second > i ? '>' : '<';
  }
}

// A line of the summary for each character of the names and descriptions
// that code page 437 lacks (a file read in may hold any): the survey file
// stores "?" in its place.  The first record holding it is named.
std::vector<std::string> senza_cp437(const std::vector<Record>& rec) {
  std::vector<std::string> note;
  std::u32string visti;
  for (const Record& r : rec)
    for (const std::string* t : {&r.nome, &r.desc}) {
      if (ascii(*t))
        continue;
      for (const char32_t c : da_utf8(*t).value_or(std::u32string())) {
        const std::string u = a_utf8(std::u32string(1, c));
        if (visti.find(c) != std::u32string::npos || a_cp437_esatto(u))
          continue;
        visti += c;
        note.push_back(fmt::format("{:<26}: {} (U+{:04X}) diventa ? in {}",
                                   "- CARATTERE SENZA CP437", u,
                                   static_cast<std::uint32_t>(c), r.nome));
      }
    }
  return note;
}

// The first five characters of the trimmed name, trimmed again: "AB   X"
// is "AB", as the survey file gives it back.
std::string primi_cinque(std::string_view nome) {
  return std::string(rifila(primi(rifila(nome), 5)));
}

}  // namespace

Conversione Mappatura::fine(bool semplice) && {
  sospesa_via();
  std::vector<Record>& rec = c_.ril.rec;
  if (semplice) {
    for (Record& r : rec)
      if (r.nome.size() > 5 && lunghezza(r.nome) > 5)
        r.nome = primi_cinque(r.nome);
    classifica(rec);
    c_.note = senza_cp437(rec);
    return std::move(c_);
  }

  // Names: one survey name for each download name.  Names of up to five
  // characters, nearly every download's, stay as they are.
  // The names of known points and orientations are mapped with the
  // records', after them, so that each means the same point in both.
  const auto lungo = [](const auto& v, auto nome) {
    return std::any_of(v.begin(), v.end(),
                       [&](const auto& x) {
                         return nome(x).size() > 5 && lunghezza(nome(x)) > 5;
                       });
  };
  const auto di_punto = [](const PuntoNoto& p) -> const std::string& {
    return p.nome;
  };
  const auto di_stazione = [](const OrientamentoNoto& o)
      -> const std::string& { return o.stazione; };
  const bool lunghi =
      lungo(rec, [](const Record& r) -> const std::string& { return r.nome; }) ||
      lungo(c_.noti.punti, di_punto) || lungo(c_.noti.strumento, di_punto) ||
      lungo(c_.noti.orientamenti, di_stazione);
  std::vector<std::string> distinti;
  if (lunghi) {
    std::unordered_set<std::string_view> visti;
    const auto vedi = [&](const std::string& n) {
      if (visti.insert(n).second)
        distinti.push_back(n);
    };
    for (const Record& r : rec)
      vedi(r.nome);
    for (const PuntoNoto& p : c_.noti.punti)
      vedi(p.nome);
    for (const PuntoNoto& p : c_.noti.strumento)
      vedi(p.nome);
    for (const OrientamentoNoto& o : c_.noti.orientamenti)
      vedi(o.stazione);
  }
  const std::vector<std::string> corti = nomi_corti(distinti);
  std::unordered_map<std::string, std::string> nome_di;
  std::vector<std::string> accorciati;
  for (std::size_t i = 0; i < distinti.size(); ++i) {
    nome_di.emplace(distinti[i], corti[i]);
    if (corti[i] != distinti[i])
      accorciati.push_back(fmt::format("    {:<5} <- {}", corti[i],
                                       distinti[i]));
  }
  for (std::size_t i = 0; lunghi && i < rec.size(); ++i) {
    std::string intero = std::exchange(rec[i].nome, nome_di.at(rec[i].nome));
    // The whole name is kept where nothing else stands.
    if (rec[i].nome != intero && rec[i].desc.empty())
      rec[i].desc = campo(intero, 20);
  }
  if (lunghi) {
    for (PuntoNoto& p : c_.noti.punti)
      p.nome = nome_di.at(p.nome);
    for (PuntoNoto& p : c_.noti.strumento) {
      p.nome = nome_di.at(p.nome);
      if (const auto st = nome_di.find(p.codice); st != nome_di.end())
        p.codice = st->second;
    }
    for (OrientamentoNoto& o : c_.noti.orientamenti)
      o.stazione = nome_di.at(o.stazione);
  }

  // Observations before the first station get one of their own.
  std::string inserita;
  std::size_t riga_inserita = 0;
  if (!rec.empty() && !rec.front().stazione()) {
    inserita = "STAZ";
    const auto preso = [&](const std::string& n) {
      return std::any_of(rec.begin(), rec.end(),
                         [&](const Record& r) { return r.nome == n; });
    };
    for (int n = 1; preso(inserita); ++n)
      inserita = fmt::format("STAZ{}", n);
    riga_inserita = origini_.front().riga;
    rec.insert(rec.begin(),
               Record('S', inserita, 0.0, 0.0, 0.0, dato(ih_) ? ih_ : 0.0));
    origini_.insert(origini_.begin(), {0, false, false, true});
  }

  classifica(rec);

  // An angle-only sight orients its station when it is a backsight; any
  // other would put its point on the station itself.
  std::size_t k = 0;
  for (std::size_t i = 0; i < rec.size(); ++i) {
    if (origini_[i].solo_angoli && rec[i].tipo != '<') {
      scarta(origini_[i].riga, fmt::format("battuta a {} senza distanza",
                                           nome_in_nota(rec[i].nome)));
      continue;
    }
    if (k != i)
      rec[k] = std::move(rec[i]);
    ++k;
  }
  rec.erase(rec.begin() + static_cast<std::ptrdiff_t>(k), rec.end());

  const auto [stazioni, punti] = c_.ril.conta();
  if (punti == 0 && !c_.noti.punti.empty()) {
    c_.solo_coordinate = true;
  } else if (punti == 0) {
    c_.rifiuto = fmt::format(
        "il file contiene {} stazioni, {} punti con sole coordinate e {} "
        "righe scartate su {}: nessuna battuta da convertire",
        stazioni - (inserita.empty() ? 0 : 1), coordinate_, c_.scartati,
        c_.letti);
  }

  const auto voce = [](std::string_view t, auto v) {
    return fmt::format("{:<26}: {}", t, v);
  };
  if (!inserita.empty())
    c_.note.push_back(voce(
        "- STAZIONE AGGIUNTA",
        fmt::format("{} prima della riga {} (battute senza stazione)",
                    inserita, riga_inserita)));
  if (facce_ > 0)
    c_.note.push_back(voce("- FACCE I E II MEDIATE", facce_));
  if (!ripetuti_.empty()) {
    std::string nomi = fmt::format(
        "{}", fmt::join(ripetuti_.begin(),
                        ripetuti_.begin() +
                            static_cast<std::ptrdiff_t>(std::min(
                                ripetuti_.size(), SCARTI_ELENCATI)),
                        ", "));
    if (ripetuti_.size() > SCARTI_ELENCATI)
      nomi += fmt::format(" e altri {}", ripetuti_.size() - SCARTI_ELENCATI);
    c_.note.push_back(voce("- NOMI RIPETUTI",
                           nomi + " (letture discordi tenute come punti "
                                  "distinti)"));
  }
  if (coordinate_ > 0)
    c_.note.push_back(voce("- SOLE COORDINATE", coordinate_));
  for (auto& n : senza_cp437(rec))
    c_.note.push_back(std::move(n));
  if (!c_.noti.punti.empty())
    c_.note.push_back(voce("- PUNTI NOTI", c_.noti.punti.size()));
  if (!c_.noti.orientamenti.empty())
    c_.note.push_back(voce("- ORIENTAMENTI REGISTRATI", c_.noti.orientamenti.size()));
  if (!c_.noti.strumento.empty())
    c_.note.push_back(voce("- COORDINATE STRUMENTO", c_.noti.strumento.size()));
  if (!accorciati.empty()) {
    c_.note.push_back(voce("- NOMI ACCORCIATI", accorciati.size()));
    for (auto& a : accorciati)
      c_.note.push_back(std::move(a));
  }
  if (!scarti_.empty()) {
    c_.note.push_back(voce("- RIGHE SCARTATE", c_.scartati));
    for (std::size_t i = 0; i < scarti_.size() && i < SCARTI_ELENCATI; ++i)
      c_.note.push_back("    " + scarti_[i]);
    if (static_cast<std::size_t>(c_.scartati) > SCARTI_ELENCATI)
      c_.note.push_back(fmt::format("    ... e altre {}",
                                    static_cast<std::size_t>(c_.scartati) -
                                        SCARTI_ELENCATI));
  }
  if (valori_ > 0) {
    c_.note.push_back(voce("- VALORI SCARTATI", valori_));
    for (const std::string& v : valori_scartati_)
      c_.note.push_back("    " + v);
    if (static_cast<std::size_t>(valori_) > SCARTI_ELENCATI)
      c_.note.push_back(fmt::format(
          "    ... e altri {}",
          static_cast<std::size_t>(valori_) - SCARTI_ELENCATI));
  }
  return std::move(c_);
}

}  // namespace zor
