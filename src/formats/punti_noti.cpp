// Known points and recorded orientations as text files.
#include "formats/punti_noti.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "base/errore.h"
#include "base/numeri.h"
#include "base/tampone.h"
#include "base/testo.h"
#include "formats/codepage.h"

namespace zor {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Beyond a million kilometres a coordinate is a misplaced digit, not a
// point of a survey.
constexpr double COORDINATA_MAX = 1e9;

// The fields of one line, split at ";" and trimmed, into \a out.
void campi(std::string_view riga, std::vector<std::string_view>& out) {
  out.clear();
  for (;;) {
    const std::size_t p = riga.find(';');
    out.push_back(spazi_via(riga.substr(0, p)));
    if (p == std::string_view::npos)
      return;
    riga.remove_prefix(p + 1);
  }
}

// The lines of a file that hold data, with their numbers from 1: after the
// checks of size and encoding, without comments, empty lines and the
// header, which is the first line left when its first field is \a primo.
template <typename F>
void per_riga(std::string_view byte, std::string_view file,
              std::string_view primo, F&& usa) {
  if (byte.size() > PUNTI_NOTI_MAX_BYTE)
    throw Errore(fmt::format("{}: troppo grande ({} byte, al massimo {})",
                             file, byte.size(), PUNTI_NOTI_MAX_BYTE));
  if (byte.starts_with(BOM))
    byte.remove_prefix(BOM.size());
  if (!utf8_valido(byte))
    throw Errore(fmt::format(
        "{}: non è testo UTF-8 (salvarlo con codifica UTF-8)", file));
  std::size_t n = 0;
  bool intestazione = true;
  std::vector<std::string_view> c;  // the fields of each line in turn
  while (!byte.empty()) {
    const std::size_t a_capo = byte.find('\n');
    const std::string_view riga = spazi_via(byte.substr(0, a_capo));
    byte.remove_prefix(a_capo == std::string_view::npos ? byte.size()
                                                        : a_capo + 1);
    ++n;
    if (riga.empty() || riga.starts_with('#'))
      continue;
    campi(riga, c);
    if (std::exchange(intestazione, false) &&
        maiuscolo(c.front()) == maiuscolo(primo))
      continue;
    usa(n, c);
  }
}

[[noreturn]] void errata(std::string_view file, std::size_t n,
                         std::string_view motivo) {
  throw Errore(fmt::format("{}: riga {}: {}", file, n, motivo));
}

// A number written with a decimal point or a decimal comma.
std::optional<double> numero(std::string_view t) {
  std::string s(t);
  std::replace(s.begin(), s.end(), ',', '.');
  const std::optional<double> v = leggi_numero(s);
  if (!v || !std::isfinite(*v) || std::fabs(*v) > COORDINATA_MAX)
    return std::nullopt;
  return v;
}

double campo_numero(std::string_view file, std::size_t n,
                    std::string_view nome, std::string_view t) {
  const std::optional<double> v = numero(t);
  if (!v)
    errata(file, n, fmt::format("{} \"{}\" non è un numero", nome,
                                in_breve(t, 20)));
  return *v;
}

// A name as the survey gives it: not empty, at most five characters, no
// control character.
std::string campo_nome(std::string_view file, std::size_t n,
                       std::string_view t) {
  if (t.empty())
    errata(file, n, "nome mancante");
  // The file is UTF-8: a character is a byte that continues none.
  if (std::count_if(t.begin(), t.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }) > 5)
    errata(file, n, fmt::format("nome \"{}\" più lungo di 5 caratteri",
                                in_breve(t, 20)));
  if (std::any_of(t.begin(), t.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
      }))
    errata(file, n, "nome con un carattere di controllo");
  return std::string(t);
}

// A byte a text field cannot hold as it is: ";" would split it, a control
// character would break the line.
bool da_pulire(char c) {
  return c == ';' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool senza_da_pulire(std::string_view t) {
  return std::none_of(t.begin(), t.end(), da_pulire);
}

// A text field as written: each byte da_pulire a blank, trimmed.
std::string pulito(std::string_view t) {
  std::string s(t);
  std::replace_if(s.begin(), s.end(), da_pulire, ' ');
  return std::string(spazi_via(s));
}

std::string righe_commento(std::string_view commento) {
  std::string out;
  while (!commento.empty()) {
    const std::size_t p = commento.find('\n');
    out += "# " + pulito(commento.substr(0, p)) + '\n';
    commento.remove_prefix(p == std::string_view::npos ? commento.size()
                                                       : p + 1);
  }
  return out;
}

}  // namespace

std::vector<PuntoNoto> leggi_punti_noti(std::string_view byte,
                                        std::string_view file,
                                        NomiRipetuti ripetuti) {
  std::vector<PuntoNoto> punti;
  std::unordered_map<std::string_view, std::size_t> righe;
  per_riga(byte, file, "nome",
           [&](std::size_t n, const std::vector<std::string_view>& c) {
             if (c.size() < 3)
               errata(file, n, "servono almeno nome, est e nord");
             if (c.size() > 6)
               errata(file, n,
                      fmt::format("{} campi, al massimo 6 (nome;est;nord;"
                                  "quota;codice;origine)",
                                  c.size()));
             PuntoNoto p;
             p.nome = campo_nome(file, n, c[0]);
             p.e = campo_numero(file, n, "est", c[1]);
             p.n = campo_numero(file, n, "nord", c[2]);
             if (c.size() > 3 && !c[3].empty())
               p.q = campo_numero(file, n, "quota", c[3]);
             if (c.size() > 4)
               p.codice = pulito(c[4]);
             if (c.size() > 5)
               p.origine = pulito(c[5]);
             if (ripetuti == NomiRipetuti::AMMESSI) {
               punti.push_back(std::move(p));
               return;
             }
             const auto [it, nuovo] = righe.try_emplace(c[0], n);
             if (!nuovo)
               errata(file, n,
                      fmt::format("punto {} già dato alla riga {}", p.nome,
                                  it->second));
             punti.push_back(std::move(p));
           });
  return punti;
}

namespace {

// True when pulito(\a t) is \a t.
bool gia_pulito(std::string_view t) {
  return senza_da_pulire(t) && spazi_via(t).size() == t.size();
}

// pulito(\a t) appended to \a out; a field with nothing to clean, nearly
// every one, goes as it is.
template <class Uscita>
void aggiungi_pulito(Uscita& out, std::string_view t) {
  if (gia_pulito(t))
    out.append(t);
  else
    out.append(pulito(t));
}

// The line of a point, without its line end, appended to \a out;
// \a prima_dell_origine stands before the origin, as a part of it.
template <class Uscita>
void riga_punto(Uscita& out, const PuntoNoto& p,
                std::string_view prima_dell_origine = {}) {
  out.append(p.nome);
  // Three numbers in fixed notation, each within scrivi_fisso's 400 bytes.
  char numeri[3 * 401 + 3];
  char* f = numeri;
  *f++ = ';';
  f = scrivi_fisso(f, p.e, 4);
  *f++ = ';';
  f = scrivi_fisso(f, p.n, 4);
  *f++ = ';';
  if (!std::isnan(p.q))
    f = scrivi_fisso(f, p.q, 4);
  *f++ = ';';
  out.append(std::string_view(numeri, static_cast<std::size_t>(f - numeri)));
  aggiungi_pulito(out, p.codice);
  out.append(";");
  if (prima_dell_origine.empty()) {
    aggiungi_pulito(out, p.origine);
  } else if (!p.origine.empty() && prima_dell_origine.front() != ' ' &&
             p.origine.back() != ' ' && senza_da_pulire(prima_dell_origine) &&
             senza_da_pulire(p.origine)) {
    // Nothing to clean and no blank at either end: the two as they are.
    out.append(prima_dell_origine);
    out.append(p.origine);
  } else {
    std::string origine(prima_dell_origine);
    origine += p.origine;
    aggiungi_pulito(out, origine);
  }
}

// riga_punto and its line end made in place in \a out, for a line whose
// code and origin need no cleaning and whose origin joins
// \a prima_dell_origine as it is (riga_punto's first way); false, nothing
// written, for any other line.  \a prima_dell_origine is not empty and
// needs no cleaning: the caller looks at it once for every line.
bool riga_in_posto(Tampone& out, const PuntoNoto& p,
                   std::string_view prima_dell_origine) {
  if (p.origine.empty() || p.origine.back() == ' ' ||
      !senza_da_pulire(p.origine) || !gia_pulito(p.codice))
    return false;
  // Three numbers of scrivi_fisso's 400 bytes at most, five separators
  // and the line end.
  const std::size_t massimo = p.nome.size() + p.codice.size() +
                              prima_dell_origine.size() + p.origine.size() +
                              3 * 400 + 6;
  if (massimo > Tampone::CAPACITA)
    return false;
  InPosto w(out, massimo);
  w << std::string_view(p.nome) << ';';
  w.con([&](char* f) { return scrivi_fisso(f, p.e, 4); }) << ';';
  w.con([&](char* f) { return scrivi_fisso(f, p.n, 4); }) << ';';
  if (!std::isnan(p.q))
    w.con([&](char* f) { return scrivi_fisso(f, p.q, 4); });
  w << ';' << std::string_view(p.codice) << ';' << prima_dell_origine
    << std::string_view(p.origine) << '\n';
  return true;
}

}  // namespace

void scrivi_punti_noti(Tampone& out, const std::vector<PuntoNoto>& punti,
                       std::string_view commento,
                       std::string_view prima_dell_origine) {
  out += righe_commento(commento);
  out += "nome;est;nord;quota;codice;origine\n";
  // The instrument's coordinates are tens of thousands of lines with the
  // same prefix to their origins: a plain line is made in place.
  const bool in_posto = !prima_dell_origine.empty() &&
                        prima_dell_origine.front() != ' ' &&
                        senza_da_pulire(prima_dell_origine);
  for (const PuntoNoto& p : punti) {
    if (in_posto && riga_in_posto(out, p, prima_dell_origine))
      continue;
    riga_punto(out, p, prima_dell_origine);
    out += '\n';
  }
}

std::string testo_punti_noti(const std::vector<PuntoNoto>& punti,
                             std::string_view commento) {
  std::string testo;
  Tampone out([&](std::string_view blocco) { testo += blocco; });
  scrivi_punti_noti(out, punti, commento);
  out.svuota();
  return testo;
}

std::string testo_punti_aggiunti(std::string_view testo, std::string_view file,
                                 const std::vector<PuntoNoto>& punti,
                                 std::size_t& sostituiti) {
  // Read first: a file with a bad line is left as it is.
  leggi_punti_noti(testo, file);
  std::unordered_map<std::string_view, const PuntoNoto*> da_mettere;
  for (const PuntoNoto& p : punti)
    da_mettere.emplace(p.nome, &p);
  sostituiti = 0;
  std::string out;
  out.reserve(testo.size() + punti.size() * 64);
  std::string_view resto = testo;
  bool intestazione = true;
  while (!resto.empty()) {
    const std::size_t a_capo = resto.find('\n');
    const std::size_t fine =
        a_capo == std::string_view::npos ? resto.size() : a_capo + 1;
    std::string_view riga = resto.substr(0, fine);
    resto.remove_prefix(fine);
    std::string_view dati = riga;
    if (riga.data() == testo.data() && dati.starts_with(BOM))
      dati.remove_prefix(BOM.size());
    dati = spazi_via(dati);
    if (dati.empty() || dati.starts_with('#')) {
      out += riga;
      continue;
    }
    const std::string_view nome = spazi_via(dati.substr(0, dati.find(';')));
    if (std::exchange(intestazione, false) && maiuscolo(nome) == "NOME") {
      out += riga;
      continue;
    }
    const auto it = da_mettere.find(nome);
    if (it == da_mettere.end()) {
      out += riga;
      continue;
    }
    // The line's own end, CR LF or LF, or none on a last line; the byte
    // order mark of a first line stays.
    const std::size_t corpo = riga.find_last_not_of("\r\n") + 1;
    if (riga.data() == testo.data() && riga.starts_with(BOM))
      out += BOM;
    riga_punto(out, *it->second);
    out += riga.substr(corpo);
    da_mettere.erase(it);
    ++sostituiti;
  }
  const std::string_view a_capo =
      testo.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  for (const PuntoNoto& p : punti)
    if (da_mettere.count(p.nome)) {
      if (!out.empty() && out.back() != '\n')
        out += a_capo;
      riga_punto(out, p);
      out += a_capo;
    }
  return out;
}

std::vector<OrientamentoNoto> leggi_orientamenti(std::string_view byte,
                                                 std::string_view file) {
  std::vector<OrientamentoNoto> out;
  std::unordered_map<std::string, std::size_t> righe;
  per_riga(byte, file, "stazione",
           [&](std::size_t n, const std::vector<std::string_view>& c) {
             if (c.size() < 3 || c.size() > 4)
               errata(file, n, "servono stazione;volta;correzione;origine");
             OrientamentoNoto o;
             o.stazione = campo_nome(file, n, c[0]);
             const std::optional<long long> v = leggi_intero(c[1]);
             if (!v || *v < 1 || *v > 1000000)
               errata(file, n, fmt::format("volta \"{}\" non è un numero da 1",
                                           in_breve(c[1], 20)));
             o.volta = static_cast<int>(*v);
             o.correzione = campo_numero(file, n, "correzione", c[2]);
             if (c.size() > 3)
               o.origine = pulito(c[3]);
             const auto [it, nuovo] = righe.try_emplace(
                 fmt::format("{};{}", o.stazione, o.volta), n);
             if (!nuovo)
               errata(file, n,
                      fmt::format("stazione {} volta {} già data alla riga {}",
                                  o.stazione, o.volta, it->second));
             out.push_back(std::move(o));
           });
  return out;
}

std::string testo_orientamenti(const std::vector<OrientamentoNoto>& o,
                               std::string_view commento) {
  std::string out = righe_commento(commento);
  out += "stazione;volta;correzione;origine\n";
  for (const OrientamentoNoto& r : o)
    out += fmt::format("{};{};{:.6f};{}\n", r.stazione, r.volta, r.correzione,
                       pulito(r.origine));
  return out;
}

namespace {

// The separator of a plain list, from its first line with data: ";" or a
// tab when there is one, "," when it splits the line into 3 to 5 fields
// and blanks do not, blanks otherwise (' ').
char separatore(std::string_view riga) {
  if (riga.find(';') != std::string_view::npos)
    return ';';
  if (riga.find('\t') != std::string_view::npos)
    return '\t';
  const auto quanti = [&](char c) {
    std::size_t n = 0;
    for (std::string_view r = riga; !r.empty();) {
      const std::size_t p = c == ' ' ? r.find_first_of(" ") : r.find(c);
      if (!spazi_via(r.substr(0, p)).empty())
        ++n;
      if (p == std::string_view::npos)
        break;
      r.remove_prefix(p + 1);
    }
    return n;
  };
  const std::size_t virgole = quanti(','), spazi = quanti(' ');
  return virgole >= 3 && virgole <= 5 && (spazi < 3 || spazi > 5) ? ',' : ' ';
}

std::vector<std::string_view> dividi(std::string_view riga, char sep) {
  std::vector<std::string_view> out;
  if (sep != ' ')
    for (;;) {
      const std::size_t p = riga.find(sep);
      out.push_back(spazi_via(riga.substr(0, p)));
      if (p == std::string_view::npos)
        return out;
      riga.remove_prefix(p + 1);
    }
  for (;;) {
    riga = spazi_via(riga);
    if (riga.empty())
      return out;
    const std::size_t p = riga.find_first_of(" \t");
    out.push_back(riga.substr(0, p));
    if (p == std::string_view::npos)
      return out;
    riga.remove_prefix(p);
  }
}

// A number of a plain list: a decimal comma only where "," does not
// separate the fields.
std::optional<double> numero_elenco(std::string_view t, char sep) {
  if (sep == ',' && t.find(',') != std::string_view::npos)
    return std::nullopt;
  return numero(t);
}

// The lines with data of a plain list, each with its number from 1.
std::vector<std::pair<std::size_t, std::string_view>> righe_dati(
    std::string_view byte) {
  std::vector<std::pair<std::size_t, std::string_view>> out;
  std::size_t n = 0;
  while (!byte.empty()) {
    const std::size_t a_capo = byte.find('\n');
    const std::string_view riga = spazi_via(byte.substr(0, a_capo));
    byte.remove_prefix(a_capo == std::string_view::npos ? byte.size()
                                                        : a_capo + 1);
    ++n;
    if (!riga.empty() && !riga.starts_with('#'))
      out.emplace_back(n, riga);
  }
  return out;
}

// True when the line is a header: its second and third fields are no
// numbers.
bool intestazione_elenco(std::string_view riga) {
  const char sep = separatore(riga);
  const auto c = dividi(riga, sep);
  return c.size() >= 3 && !numero_elenco(c[1], sep) && !numero_elenco(c[2], sep);
}

}  // namespace

bool elenco_coordinate(std::string_view byte) {
  if (byte.starts_with(BOM))
    byte.remove_prefix(BOM.size());
  const auto righe = righe_dati(byte.substr(0, 4096));
  for (std::size_t i = 0; i < righe.size() && i < 2; ++i) {
    const std::string_view r = righe[i].second;
    if (i == 0 && intestazione_elenco(r))
      continue;
    const char sep = separatore(r);
    const auto c = dividi(r, sep);
    return c.size() >= 3 && c.size() <= 5 && numero_elenco(c[1], sep) &&
           numero_elenco(c[2], sep);
  }
  return false;
}

std::vector<PuntoNoto> leggi_elenco_coordinate(
    std::string_view byte, std::string_view file, std::string_view origine,
    const std::function<OrdineColonne()>& chiedi_ordine) {
  if (byte.size() > PUNTI_NOTI_MAX_BYTE)
    throw Errore(fmt::format("{}: troppo grande ({} byte, al massimo {})",
                             file, byte.size(), PUNTI_NOTI_MAX_BYTE));
  if (byte.starts_with(BOM))
    byte.remove_prefix(BOM.size());
  const std::string testo = utf8_o_cp1252(byte);
  auto righe = righe_dati(testo);
  std::optional<OrdineColonne> ordine;
  if (!righe.empty() && intestazione_elenco(righe.front().second)) {
    const std::string_view r = righe.front().second;
    const auto c = dividi(r, separatore(r));
    const auto e = [](std::string_view t) {
      const std::string m = maiuscolo(t);
      return m == "E" || m == "EST" || m == "X";
    };
    const auto n = [](std::string_view t) {
      const std::string m = maiuscolo(t);
      return m == "N" || m == "NORD" || m == "Y";
    };
    if (e(c[1]) && n(c[2]))
      ordine = OrdineColonne::EST_NORD;
    else if (n(c[1]) && e(c[2]))
      ordine = OrdineColonne::NORD_EST;
    righe.erase(righe.begin());
  }
  if (righe.empty())
    throw Errore(fmt::format("{}: nessun punto", file));
  // Every line is read, as the second and third columns, before the order
  // is asked: a bad file stops before the question.
  const char sep = separatore(righe.front().second);
  std::vector<PuntoNoto> punti;
  punti.reserve(righe.size());
  std::unordered_map<std::string, std::size_t> viste;
  const auto nome_colonna = [&](int k) -> std::string {
    if (!ordine)
      return fmt::format("campo {}", k);
    return (k == 2) == (*ordine == OrdineColonne::EST_NORD) ? "est" : "nord";
  };
  for (const auto& [n, riga] : righe) {
    const auto c = dividi(riga, sep);
    if (c.size() < 3 || c.size() > 5)
      errata(file, n,
             fmt::format("{} campi: servono nome, est, nord, quota e codice, "
                         "gli ultimi due facoltativi",
                         c.size()));
    const auto num = [&, n = n](std::string_view nome, std::string_view t) {
      const std::optional<double> v = numero_elenco(t, sep);
      if (!v)
        errata(file, n, fmt::format("{} \"{}\" non è un numero", nome,
                                    in_breve(t, 20)));
      return *v;
    };
    PuntoNoto p;
    p.nome = campo_nome(file, n, c[0]);
    p.e = num(nome_colonna(2), c[1]);
    p.n = num(nome_colonna(3), c[2]);
    if (c.size() > 3 && !c[3].empty())
      p.q = num("quota", c[3]);
    if (c.size() > 4)
      p.codice = pulito(c[4]);
    p.origine = std::string(origine);
    const auto [it, nuovo] = viste.try_emplace(p.nome, n);
    if (!nuovo)
      errata(file, n, fmt::format("punto {} già dato alla riga {}", p.nome,
                                  it->second));
    punti.push_back(std::move(p));
  }
  if (!ordine)
    ordine = chiedi_ordine();
  if (*ordine == OrdineColonne::NORD_EST)
    for (PuntoNoto& p : punti)
      std::swap(p.e, p.n);
  return punti;
}

}  // namespace zor
