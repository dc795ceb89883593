// Console operations shared by every screen.
#include "app/console.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include <fmt/format.h>

#include "app/errore.h"
#include "formats/codepage.h"
#include "formats/numeri.h"
#include "platform/terminale.h"

namespace zor {

namespace {

bool spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
         c == '\v';
}

}  // namespace

namespace {

// The stream buffer std::cin starts with; tests put their own in its place.
std::streambuf* const CIN_ORIGINALE = std::cin.rdbuf();

bool stdin_finito = false;

}  // namespace

bool leggi_riga(std::string& riga) {
  std::cout.flush();
  riga.clear();
  bool letta;
  if (std::cin.rdbuf() == CIN_ORIGINALE) {
    const auto esito = piattaforma::leggi_riga_stdin(riga);
    stdin_finito = esito == piattaforma::Lettura::FINE;
    letta = esito == piattaforma::Lettura::RIGA;
  } else {
    letta = static_cast<bool>(std::getline(std::cin, riga));
  }
  if (piattaforma::interruzione_richiesta())
    throw Interrotto{};
  if (!letta)
    return false;
  if (!riga.empty() && riga.back() == '\r')
    riga.pop_back();
  return true;
}

bool input_finito() {
  return std::cin.rdbuf() == CIN_ORIGINALE ? stdin_finito : std::cin.eof();
}

void pulisci() {
  if (!piattaforma::stdout_terminale())
    return;
  std::cout.flush();
  piattaforma::cancella_schermo();
}

void titolo(std::string_view testo) {
  pulisci();
  const std::string riga(78, '=');
  std::cout << riga << '\n'
            << fmt::format(" {:<40}{:>36}", testo, VERSIONE.substr(0, 36))
            << '\n'
            << riga << '\n';
}

void attendi(std::string_view messaggio) {
  std::cout << '\n' << messaggio;
  std::string riga;
  leggi_riga(riga);
}

std::string_view spazi_via(std::string_view s) {
  while (!s.empty() && spazio(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && spazio(s.back()))
    s.remove_suffix(1);
  return s;
}

std::string chiedi(std::string_view testo,
                   const std::optional<std::string>& def) {
  std::cout << testo;
  if (def && !def->empty())
    std::cout << " [" << *def << ']';
  std::cout << ": ";
  std::string riga;
  if (!leggi_riga(riga))
    riga.clear();
  const std::string_view risposta = spazi_via(riga);
  if (risposta.empty())
    return def.value_or(std::string());
  return std::string(risposta);
}

std::string chiedi(std::string_view testo, long long def) {
  return chiedi(testo, std::optional<std::string>(std::to_string(def)));
}

std::optional<double> leggi_numero(std::string_view t) {
  // Up to 15 digits and no exponent, nearly every number of a file: the
  // digits make an exact integer below 2^53 and 10^decimals is exact too,
  // so their quotient is the correctly rounded value, as from_chars gives.
  static constexpr double POTENZE[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const bool negativo = !t.empty() && t[0] == '-';
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    ++i;
  std::uint64_t m = 0;
  std::size_t cifre = 0;
  std::size_t decimali = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    m = m * 10 + static_cast<std::uint64_t>(t[i] - '0');
    ++i, ++cifre;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      m = m * 10 + static_cast<std::uint64_t>(t[i] - '0');
      ++i, ++cifre, ++decimali;
    }
  }
  if (cifre == 0)
    return std::nullopt;
  bool esponente = false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    esponente = true;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
      ++i;
    std::size_t esp = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
      ++i, ++esp;
    if (esp == 0)
      return std::nullopt;
  }
  if (i != t.size())
    return std::nullopt;
  if (!esponente && cifre <= 15) {
    const double v = static_cast<double>(m) / POTENZE[decimali];
    return negativo ? -v : v;
  }
  // from_chars reads what the checks above accepted, rounding as strtod
  // does, without a copy or the locale; it takes no "+".  Out of range it
  // leaves the value alone, so strtod gives the infinity or zero then.
  const std::size_t da = t[0] == '+' ? 1 : 0;
  double v = 0.0;
  const auto [fine, err] = std::from_chars(t.data() + da, t.data() + t.size(), v);
  if (err == std::errc() && fine == t.data() + t.size())
    return v;
  const std::string copia(t);
  return std::strtod(copia.c_str(), nullptr);
}

std::optional<long long> leggi_intero(std::string_view t) {
  std::size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    negativo = t[i++] == '-';
  if (i == t.size())
    return std::nullopt;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9')
      return std::nullopt;
    const int d = t[i] - '0';
    if (v > (9223372036854775807LL - d) / 10)
      return std::nullopt;  // beyond any whole number the program stores
    v = v * 10 + d;
  }
  return negativo ? -v : v;
}

double chiedi_num(std::string_view testo, double def) {
  for (;;) {
    std::string r = chiedi(testo, std::optional<std::string>(fmt_num(def)));
    for (char& c : r)
      if (c == ',')
        c = '.';
    if (const auto v = leggi_numero(r))
      return *v;
    std::cout << "  valore numerico non valido\n";
  }
}

long long chiedi_int(std::string_view testo, long long def) {
  for (;;) {
    if (const auto v = leggi_intero(chiedi(testo, def)))
      return *v;
    std::cout << "  numero intero non valido\n";
  }
}

bool si_no(std::string_view domanda, std::string_view def) {
  const std::string r =
      chiedi(fmt::format("{} (S/N)", domanda), std::string(def));
  return maiuscolo(r).starts_with('S');
}

std::string fmt_num(double v) {
  char buf[400];
  const std::string_view s(
      buf, static_cast<std::size_t>(scrivi_corto(buf, v, 4) - buf));
  return s == "-0" ? "0" : std::string(s);
}

}  // namespace zor
