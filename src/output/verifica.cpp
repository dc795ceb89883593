// The report of command 18.
#include "output/verifica.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "base/testo.h"
#include "formats/codepage.h"

namespace zor {

namespace {

/// Closures finer than this are shown as better than it.
constexpr double PRECISIONE_MASSIMA = 1e6;

// Names come from the survey file: a control character in one would reach
// the printer as a command.
std::vector<std::string> stampabili(std::vector<std::string> righe) {
  for (std::string& r : righe)
    rendi_stampabile(r);
  return righe;
}

// The lines of the known points' tables handed on as they are made, each
// made printable as stampabili does.
class Uscita {
 public:
  explicit Uscita(const UscitaRighe& uscita) : uscita_(uscita) {}
  void push_back(std::string r) {
    rendi_stampabile(r);
    uscita_(r);
  }
  void emplace_back(std::string_view r) { push_back(std::string(r)); }

 private:
  const UscitaRighe& uscita_;
};

// Every line of the report fits an 80-column screen and page.
constexpr std::size_t LARGHEZZA = 80;

// The characters of \a s; bytes that are no UTF-8 count one each.
std::u32string caratteri(std::string_view s) {
  if (std::optional<std::u32string> u = da_utf8(s))
    return std::move(*u);
  std::u32string out;
  for (const char c : s)
    out += static_cast<char32_t>(static_cast<unsigned char>(c));
  return out;
}

// \a riga and then \a coda: on the same line when the two fit in
// LARGHEZZA, otherwise \a coda on lines of its own, starting under column
// \a colonna when it fits there, from the margin otherwise, cut every
// LARGHEZZA characters.
void con_coda(Uscita& r, std::string riga, std::string_view coda,
              std::size_t colonna) {
  const std::u32string c = caratteri(coda);
  if (caratteri(riga).size() + 1 + c.size() <= LARGHEZZA) {
    r.push_back(std::move(riga) + " " + std::string(coda));
    return;
  }
  riga.erase(riga.find_last_not_of(' ') + 1);
  r.push_back(std::move(riga));
  if (colonna + c.size() <= LARGHEZZA) {
    r.push_back(std::string(colonna, ' ') + std::string(coda));
    return;
  }
  for (std::size_t i = 0; i < c.size(); i += LARGHEZZA)
    r.push_back(a_utf8(std::u32string_view(c).substr(i, LARGHEZZA)));
}

// The part of an origin before its line number ("Ver0001/LAV.RIL " of
// "Ver0001/LAV.RIL riga 8"), empty when it has none.
std::string_view prima_della_riga(std::string_view origine) {
  const std::size_t k = origine.rfind(" riga ");
  return k == std::string_view::npos ? std::string_view()
                                     : origine.substr(0, k + 1);
}

}  // namespace

std::string numero_verifica(double v, int decimali, int larghezza) {
  std::string t = fmt::format("{:.{}f}", v, decimali);
  if (t.front() == '-' && t.find_first_not_of("-0.") == std::string::npos)
    t.erase(0, 1);
  return fmt::format("{:>{}}", t, larghezza);
}

std::vector<std::string> righe_verifica(std::string_view titolo,
                                        const std::vector<Chiusura>& chiusure,
                                        const std::vector<Ripetuto>& ripetuti,
                                        double tolleranza) {
  std::vector<std::string> r;
  r.emplace_back("VERIFICA RILIEVO");
  r.emplace_back(titolo);
  r.emplace_back("");
  r.emplace_back("CHIUSURA DELLA POLIGONALE");
  if (chiusure.empty())
    r.emplace_back(
        "Poligonale aperta: nessuna battuta torna su una stazione già nota.");
  for (const Chiusura& c : chiusure) {
    r.emplace_back("");
    r.push_back(
        fmt::format("Stazione {:<5} battuta di chiusura su {:<5} ({} lati)",
                    c.stazione, c.nota, c.lati));
    r.push_back("  Errore angolare        : " +
                numero_verifica(c.angolare, 4, 10) + " gon");
    r.push_back("  Errore in Est          : " + numero_verifica(c.e, 3, 10) +
                " m");
    r.push_back("  Errore in Nord         : " + numero_verifica(c.n, 3, 10) +
                " m");
    r.push_back("  Errore in quota        : " + numero_verifica(c.q, 3, 10) +
                " m");
    r.push_back("  Errore lineare         : " +
                numero_verifica(c.lineare(), 3, 10) + " m");
    r.push_back("  Lunghezza poligonale   : " +
                numero_verifica(c.lunghezza, 3, 10) + " m");
    const double p = c.precisione();
    r.push_back("  Precisione relativa    : " +
                (p > PRECISIONE_MASSIMA
                     ? fmt::format("migliore di 1 : {:.0f}", PRECISIONE_MASSIMA)
                     : fmt::format("1 : {:.0f}", p)));
  }

  r.emplace_back("");
  r.emplace_back("PUNTI RIPETUTI");
  const auto fuori =
      std::count_if(ripetuti.begin(), ripetuti.end(),
                    [&](const Ripetuto& x) { return x.oltre(tolleranza); });
  r.push_back(fmt::format("Tolleranza : {} m   Oltre la tolleranza : {} su {}",
                          numero_verifica(tolleranza, 3, 0), fuori,
                          ripetuti.size()));
  if (ripetuti.empty()) {
    r.emplace_back("Nessun punto osservato più di una volta.");
    return stampabili(std::move(r));
  }
  r.emplace_back("");
  r.emplace_back(
      "Punto    Diff.E    Diff.N    Diff.Q Oss.  Esito  Stazioni");
  for (const Ripetuto& x : ripetuti) {
    std::string s = fmt::format("{:<5}", x.nome);
    s += numero_verifica(x.e, 3, 10);
    s += numero_verifica(x.n, 3, 10);
    s += numero_verifica(x.q, 3, 10);
    s += fmt::format(" {:>4}  {:<5} ", x.volte,
                     x.oltre(tolleranza) ? "OLTRE" : "ok");
    for (const std::string& st : x.stazioni)
      s += ' ' + st;
    r.push_back(std::move(s));
  }
  return stampabili(std::move(r));
}

void righe_verifica_noti(const std::vector<Confronto>& confronti,
                         const std::vector<Discordanza>& discordanze,
                         double tolleranza, const UscitaRighe& uscita) {
  Uscita r(uscita);
  if (confronti.empty() && discordanze.empty())
    return;
  const auto quota = [](double q) {
    return std::isnan(q) ? fmt::format("{:>10}", "-") : numero_verifica(q, 3, 10);
  };
  r.emplace_back("");
  r.emplace_back("CONFRONTO CON I PUNTI NOTI");
  const auto fuori =
      std::count_if(confronti.begin(), confronti.end(),
                    [&](const Confronto& x) { return x.oltre(tolleranza); });
  r.push_back(fmt::format("Tolleranza : {} m   Oltre la tolleranza : {} su {}",
                          numero_verifica(tolleranza, 3, 0), fuori,
                          confronti.size()));
  if (confronti.empty())
    r.emplace_back("Nessun punto noto osservato.");
  else {
    // The lines of one file, the download's, are most origins: the file is
    // named once, each row gives its line.
    std::string_view file;
    for (const Confronto& x : confronti)
      if (file = prima_della_riga(x.origine); !file.empty())
        break;
    if (!file.empty())
      con_coda(r, "Le righe tra parentesi sono di",
               file.substr(0, file.size() - 1), 0);
    r.emplace_back("");
    r.emplace_back(
        "Punto    Diff.E    Diff.N    Diff.Q Staz.  Esito  Confronto con");
    for (const Confronto& x : confronti) {
      std::string s = fmt::format("{:<5}", x.nome);
      s += numero_verifica(x.e, 3, 10);
      s += numero_verifica(x.n, 3, 10);
      s += quota(x.q);
      s += fmt::format(" {:<5}  {:<5}  {}{}", x.stazione,
                       x.oltre(tolleranza) ? "OLTRE" : "ok",
                       x.strumento ? "strumento" : "punto noto",
                       x.e_stazione ? ", stazione" : "");
      std::string_view origine = x.origine;
      if (!file.empty() && origine.starts_with(file))
        origine.remove_prefix(file.size());
      con_coda(r, std::move(s), fmt::format("({})", origine), 50);
    }
  }
  if (!discordanze.empty()) {
    r.emplace_back("");
    r.emplace_back("CAPISALDI DIVERSI DALLE COORDINATE DELLO SCARICO");
    r.emplace_back("Vale il caposaldo; differenze: scarico meno caposaldo.");
    r.emplace_back("");
    r.emplace_back("Punto    Diff.E    Diff.N    Diff.Q  Scarico");
    for (const Discordanza& d : discordanze) {
      std::string s = fmt::format("{:<5}", d.caposaldo.nome);
      s += numero_verifica(d.e, 3, 10);
      s += numero_verifica(d.n, 3, 10);
      s += quota(d.q);
      con_coda(r, std::move(s) + " ", d.scarico.origine, 37);
    }
  }
}

}  // namespace zor
