// Received lines into a survey: command 3 and the conversion that follows
// every reception.
#include "instrument/conversione.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <system_error>
#include <unordered_map>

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
// here (NaN) so that saving the survey cannot fail on them later.
double numero(std::string_view testo) {
  // NaN stands for "no number": a plain double, unlike an optional one,
  // comes back in a register.  No number read is NaN.
  constexpr double NESSUNO = std::numeric_limits<double>::quiet_NaN();
  const auto v = leggi_numero(rifila(testo));
  if (!v)
    return NESSUNO;
  try {
    float_a_mbf8(*v);
  } catch (const Errore&) {
    return NESSUNO;
  }
  return *v;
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

void per_riga_ril(std::span<char> byte,
                  const std::function<bool(std::string_view)>& riga) {
  // Bit 7 cleared (a byte 8D is a CR) and every CR made an LF in one pass,
  // the 1A bytes dropped, then the text cut at each LF.
  for (char& b : byte) {
    const char c = static_cast<char>(b & 0x7f);
    b = c == '\r' ? '\n' : c;
  }
  std::size_t n = byte.size();
  if (std::find(byte.begin(), byte.end(), '\x1a') != byte.end())
    n = static_cast<std::size_t>(
        std::remove(byte.begin(), byte.end(), '\x1a') - byte.begin());
  const std::string_view t(byte.data(), n);
  for (std::size_t i = 0; i <= t.size();) {
    std::size_t j = t.find('\n', i);
    if (j == std::string_view::npos)
      j = t.size();
    const std::string_view r = rifila(t.substr(i, j - i));
    if (!r.empty() && !riga(r))
      return;
    i = j + 1;
  }
}

std::vector<std::string> righe_ril(std::string_view byte) {
  std::string testo(byte);
  std::vector<std::string> righe;
  // Instruments end lines with CR LF or LF: one line per LF received.
  righe.reserve(
      static_cast<std::size_t>(std::count(byte.begin(), byte.end(), '\n')) + 1);
  per_riga_ril(testo, [&](std::string_view r) {
    righe.emplace_back(r);
    return true;
  });
  return righe;
}

void per_riga_file_ril(std::string_view nome, std::string_view ver,
                       const std::function<bool(std::string_view)>& riga) {
  // The lines of each block up to its last line end; the rest waits for the
  // next block.  Cutting at a line end changes nothing: every rule of
  // per_riga_ril works within one line.
  constexpr std::size_t BLOCCO = 1 << 20;
  std::string resto;
  bool avanti = true;
  const auto fine_riga = [](char c) {
    const char b = static_cast<char>(c & 0x7f);
    return b == '\r' || b == '\n';
  };
  piattaforma::leggi_a_blocchi(
      file_scarico(nome, ver, ".RIL"), BLOCCO, [&](std::span<char> blocco) {
        if (!avanti)
          return;
        resto.append(blocco.data(), blocco.size());
        std::size_t k = resto.size();
        while (k > 0 && !fine_riga(resto[k - 1]))
          --k;
        if (k == 0)
          return;
        per_riga_ril(std::span(resto.data(), k), [&](std::string_view r) {
          avanti = riga(r);
          return avanti;
        });
        resto.erase(0, k);
      });
  if (avanti && !resto.empty())
    per_riga_ril(resto, riga);
}

std::vector<std::string> leggi_ril(std::string_view nome,
                                   std::string_view ver) {
  const auto dati = piattaforma::leggi_file(file_scarico(nome, ver, ".RIL"));
  return righe_ril(std::string_view(reinterpret_cast<const char*>(dati.data()),
                                    dati.size()));
}

Convertitore::Convertitore(std::string_view nome, std::size_t righe)
    : c_{Rilievo(std::string(nome)), 0, 0} {
  // A point takes at least four lines, a station one or two; a survey file
  // holds at most 32767 records.
  c_.ril.rec.reserve(std::min<std::size_t>(righe / 4 + 1, 32768));
}

void Convertitore::chiudi_punto() {
  if (!punto_)
    return;
  if (visto_az_ && visto_zen_ && visto_dist_)
    c_.ril.rec.push_back(std::move(*punto_));
  else
    ++c_.scartati;
  punto_.reset();
}

bool Convertitore::riga(std::string_view riga) {
  if (finito_ || riga == "$") {
    finito_ = true;
    return false;
  }
  ++c_.letti;
  // Nearly every label is one digit: its "=" is looked at first.
  const std::size_t uguale =
      riga.size() > 1 && riga[1] == '=' ? 1 : riga.find('=');
  if (uguale == std::string_view::npos) {
    ++c_.scartati;
    return true;
  }
  // Every label is one digit; any other is unknown.
  const char etichetta = uguale == 1 ? riga[0] : '\0';
  const std::string_view valore = riga.substr(uguale + 1);
  switch (etichetta) {
    case '1':
      return true;
    case '2':
      chiudi_punto();
      c_.ril.rec.emplace_back('S', nome_punto(valore), 0.0, 0.0, 0.0,
                              h_strumento_);
      return true;
    case '5':
      chiudi_punto();
      punto_.emplace('.', nome_punto(valore), 0.0, 0.0, 0.0, h_prisma_, cod_);
      visto_az_ = visto_zen_ = visto_dist_ = false;
      return true;
    case '4':
      if (const auto v = codice(valore))
        cod_ = *v;
      else
        ++c_.scartati;
      return true;
    case '3':
    case '6':
      break;
    case '7':
    case '8':
    case '9':
      if (!punto_) {
        ++c_.scartati;  // a measurement with no point to belong to
        return true;
      }
      break;
    default:
      ++c_.scartati;  // a label the survey has no place for
      return true;
  }
  const double v = numero(valore);
  if (std::isnan(v)) {
    ++c_.scartati;
    return true;
  }
  switch (etichetta) {
    case '3':
      // The station may already be in the survey while its first point is
      // still pending: the height still reaches it.
      h_strumento_ = v;
      if (!c_.ril.rec.empty() && c_.ril.rec.back().stazione())
        c_.ril.rec.back().h = v;
      break;
    case '6':
      h_prisma_ = v;
      if (punto_)
        punto_->h = v;
      break;
    case '7':
      punto_->az = v;
      visto_az_ = true;
      break;
    case '8':
      punto_->zen = v;
      visto_zen_ = true;
      break;
    default:
      punto_->dist = v;
      visto_dist_ = true;
  }
  return true;
}

Conversione Convertitore::fine() && {
  chiudi_punto();
  classifica(c_.ril.rec);
  return std::move(c_);
}

Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome) {
  Convertitore conv(nome, righe.size());
  for (const std::string& r : righe)
    if (!conv.riga(r))
      break;
  return std::move(conv).fine();
}

std::optional<Rilievo> crea_elaborazione(std::string_view nome,
                                         std::string_view ver) {
  Conversione c = [&] {
    // The lines are converted as they are cut from the file, a block at a
    // time.  A received line takes at least four bytes with its CR LF.
    std::error_code ec;
    const std::uintmax_t dimensione =
        fs::file_size(file_scarico(nome, ver, ".RIL"), ec);
    Convertitore conv(nome, ec ? 0 : static_cast<std::size_t>(dimensione / 4));
    per_riga_file_ril(nome, ver,
                      [&](std::string_view r) { return conv.riga(r); });
    return std::move(conv).fine();
  }();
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
  std::vector<std::string> vuoti;  // companions left behind, for the screen
  if (ver_prec && elab_prec) {
    for (const std::string_view est : {".ZOR", ".LIN"}) {
      const fs::path da = file_elab(nome, *ver_prec, *elab_prec, est);
      std::error_code ec;
      if (!fs::is_regular_file(da, ec))
        continue;
      // An empty companion is what an interrupted copy of an earlier
      // version left: carrying it forward would pass the damage on.
      if (fs::file_size(da, ec) == 0 && !ec) {
        vuoti.push_back(da.string());
        continue;
      }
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
  for (const std::string& v : vuoti)
    std::cout << fmt::format("ATTENZIONE: {} è vuoto, non copiato\n", v);
  std::cout.flush();
  return std::move(ril);
}

std::optional<Scarico> chiedi_scarico() {
  std::string nome = nome_lavoro();
  std::optional<std::string> ver =
      nome.empty() ? std::nullopt : ultimo_scarico(nome);
  if (!ver) {
    std::cout << "LAVORO INESISTENTE\n";
    attendi();
    return std::nullopt;
  }
  return Scarico{std::move(nome), std::move(*ver)};
}

void conversione(Cfg&) {
  titolo("CONVERSIONE DATI");
  const std::optional<Scarico> s = chiedi_scarico();
  if (!s)
    return;
  if (!elaborazioni(s->nome, s->ver).empty() &&
      !si_no(fmt::format(
          "{}.RIC > Esiste!!  CREO LA NUOVA ELABORAZIONE {}?", s->nome,
          prossima_cartella(fs::path(s->nome) / s->ver, "ElabVer"))))
    return;
  crea_elaborazione(s->nome, s->ver);
  attendi();
}

}  // namespace zor
