// Received lines into a survey: command 3 and the conversion that follows
// every reception.
#include "instrument/conversione.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <system_error>

#include <fmt/format.h>

#include "app/console.h"
#include "app/errore.h"
#include "archive/archivio.h"
#include "formats/mbf8.h"
#include "platform/file.h"

namespace zor {

namespace {

bool bianco(char c) {
  return (c >= '\x09' && c <= '\x0d') || (c >= '\x1c' && c <= '\x1f') ||
         c == ' ';
}

// A number as the survey file can hold it: decimal text (sign, fraction and
// exponent optional) with blanks around it allowed.  Text that would read
// as infinity, and values outside the 8-byte format's range, are refused
// here so that saving the survey cannot fail on them later.
std::optional<double> numero(std::string_view testo) {
  const auto v = leggi_numero(rifila(testo));
  if (!v)
    return std::nullopt;
  try {
    float_a_mbf8(*v);
  } catch (const Errore&) {
    return std::nullopt;
  }
  return v;
}

// A code: the number truncated toward zero, within the file's 16 bits.
std::optional<int> codice(std::string_view testo) {
  const auto v = leggi_numero(rifila(testo));
  if (!v || !std::isfinite(*v))
    return std::nullopt;
  const double t = std::trunc(*v);
  if (t < -32768.0 || t > 32767.0)
    return std::nullopt;
  return static_cast<int>(t);
}

// The first 5 characters of the trimmed value (received text is 7-bit, so
// characters are bytes), trimmed again: "AB   X" is "AB", as the survey
// file gives it back, so that sights find their station by that name.
std::string nome_punto(std::string_view valore) {
  return std::string(rifila(rifila(valore).substr(0, 5)));
}

// Sights to a station set up elsewhere in the survey: ">" when that
// station's first set-up comes later, "<" when it came earlier.
void classifica(std::vector<Record>& rec) {
  std::map<std::string, std::size_t, std::less<>> prima;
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
    const auto it = prima.find(r.nome);
    if (it == prima.end() || (corrente && *corrente == r.nome))
      continue;
    r.tipo = it->second > i ? '>' : '<';
  }
}

}  // namespace

std::string_view rifila(std::string_view s) {
  while (!s.empty() && bianco(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && bianco(s.back()))
    s.remove_suffix(1);
  return s;
}

std::vector<std::string> righe_ril(std::string_view byte) {
  // Bit 7 cleared first (a byte 8D is a CR) and every CR made an LF, in one
  // pass; then the 1A bytes dropped and the text cut at each LF.
  std::string testo(byte);
  for (char& c : testo) {
    c = static_cast<char>(c & 0x7f);
    c = c == '\r' ? '\n' : c;
  }
  if (testo.find('\x1a') != std::string::npos)
    std::erase(testo, '\x1a');
  std::vector<std::string> righe;
  // Instruments end lines with CR LF or LF: one line per LF received.
  righe.reserve(
      static_cast<std::size_t>(std::count(byte.begin(), byte.end(), '\n')) + 1);
  const std::string_view t = testo;
  for (std::size_t i = 0; i <= t.size();) {
    std::size_t j = t.find('\n', i);
    if (j == std::string_view::npos)
      j = t.size();
    const std::string_view r = rifila(t.substr(i, j - i));
    if (!r.empty())
      righe.emplace_back(r);
    i = j + 1;
  }
  return righe;
}

std::vector<std::string> leggi_ril(std::string_view nome,
                                   std::string_view ver) {
  const auto dati = piattaforma::leggi_file(file_scarico(nome, ver, ".RIL"));
  return righe_ril(std::string_view(reinterpret_cast<const char*>(dati.data()),
                                    dati.size()));
}

Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome) {
  Conversione c{Rilievo(std::string(nome)), 0, 0};
  double h_strumento = 0.0;
  double h_prisma = 0.0;
  int cod = 0;
  // The point being read: it joins the survey only once Hz, V and the
  // slope distance have all come.
  std::optional<Record> punto;
  bool visto_az = false, visto_zen = false, visto_dist = false;
  const auto chiudi_punto = [&] {
    if (!punto)
      return;
    if (visto_az && visto_zen && visto_dist)
      c.ril.rec.push_back(std::move(*punto));
    else
      ++c.scartati;
    punto.reset();
  };

  for (const std::string& riga : righe) {
    if (riga == "$")
      break;
    ++c.letti;
    const std::size_t uguale = riga.find('=');
    if (uguale == std::string::npos) {
      ++c.scartati;
      continue;
    }
    const std::string_view etichetta = std::string_view(riga).substr(0, uguale);
    const std::string_view valore = std::string_view(riga).substr(uguale + 1);

    if (etichetta == "1")
      continue;
    if (etichetta == "2") {
      chiudi_punto();
      c.ril.rec.emplace_back('S', nome_punto(valore), 0.0, 0.0, 0.0,
                             h_strumento);
      continue;
    }
    if (etichetta == "5") {
      chiudi_punto();
      punto.emplace('.', nome_punto(valore), 0.0, 0.0, 0.0, h_prisma, cod);
      visto_az = visto_zen = visto_dist = false;
      continue;
    }
    if (etichetta == "4") {
      if (const auto v = codice(valore))
        cod = *v;
      else
        ++c.scartati;
      continue;
    }
    const bool misura = etichetta == "7" || etichetta == "8" ||
                        etichetta == "9";
    if (etichetta != "3" && etichetta != "6" && !misura) {
      ++c.scartati;  // a label the survey has no place for
      continue;
    }
    if (misura && !punto) {
      ++c.scartati;  // a measurement with no point to belong to
      continue;
    }
    const auto v = numero(valore);
    if (!v) {
      ++c.scartati;
      continue;
    }
    if (etichetta == "3") {
      // The station may already be in the survey while its first point is
      // still pending: the height still reaches it.
      h_strumento = *v;
      if (!c.ril.rec.empty() && c.ril.rec.back().stazione())
        c.ril.rec.back().h = *v;
    } else if (etichetta == "6") {
      h_prisma = *v;
      if (punto)
        punto->h = *v;
    } else if (etichetta == "7") {
      punto->az = *v;
      visto_az = true;
    } else if (etichetta == "8") {
      punto->zen = *v;
      visto_zen = true;
    } else {
      punto->dist = *v;
      visto_dist = true;
    }
  }
  chiudi_punto();
  classifica(c.ril.rec);
  return c;
}

std::optional<Rilievo> crea_elaborazione(std::string_view nome,
                                         std::string_view ver) {
  Conversione c = converti(leggi_ril(nome, ver), nome);
  Rilievo& ril = c.ril;
  if (ril.rec.empty() || !ril.rec.front().stazione()) {
    std::cout << "CONVERSIONE NON EFFETTUATA - DATI ERRATI!\n";
    return std::nullopt;
  }
  // Encoding fails here, before any folder exists, for a survey the file
  // cannot hold (too many records, for one).
  const std::vector<std::uint8_t> immagine = ril.a_byte();
  const auto [ver_prec, elab_prec] = ultima_elaborazione(nome);
  ril.scarico = std::string(ver);
  ril.elab = nuova_cartella(fs::path(std::string(nome)) / ril.scarico,
                            "ElabVer");
  ril.salva(immagine);
  if (ver_prec && elab_prec) {
    for (const std::string_view est : {".ZOR", ".LIN"}) {
      const fs::path da = file_elab(nome, *ver_prec, *elab_prec, est);
      std::error_code ec;
      if (!fs::is_regular_file(da, ec))
        continue;
      fs::path a = ril.base();
      a += std::string(est);
      piattaforma::copia_con_data(da, a);
    }
  }

  const auto [stazioni, punti] = ril.conta();
  std::cout << "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
            << ril.file().string() << '\n'
            << ril.titolo() << "\n\n"
            << fmt::format("{:<26}: {:>5}\n", "- DATI LETTI", c.letti)
            << fmt::format("{:<26}: {:>5}\n", "- DATI SCARTATI", c.scartati)
            << fmt::format("{:<26}: {:>5}   ({} stazioni, {} punti)\n",
                           "- RECORD CONVERTITI", ril.rec.size(), stazioni,
                           punti);
  for (const Record& r : ril.rec) {
    if (r.tipo != '<' && r.tipo != '>')
      continue;
    std::string_view testo;
    for (const auto& [t, s] : TIPI)
      if (t == r.tipo)
        testo = s;
    std::cout << fmt::format("  {} punto {} = {}\n", r.tipo, r.nome, testo);
  }
  std::cout.flush();
  return std::move(ril);
}

void conversione(Cfg&) {
  titolo("CONVERSIONE DATI");
  const std::string nome = nome_lavoro();
  const std::optional<std::string> ver =
      nome.empty() ? std::nullopt : ultimo_scarico(nome);
  if (!ver) {
    std::cout << "LAVORO INESISTENTE\n";
    attendi();
    return;
  }
  if (!elaborazioni(nome, *ver).empty() &&
      !si_no(fmt::format(
          "{}.RIC > Esiste!!  CREO LA NUOVA ELABORAZIONE {}?", nome,
          prossima_cartella(fs::path(nome) / *ver, "ElabVer"))))
    return;
  crea_elaborazione(nome, *ver);
  attendi();
}

}  // namespace zor
