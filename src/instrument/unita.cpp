// Units of a download and the reading of its fields: angles to gon,
// lengths to metres, number fields, faces, and the summary's units.
#include "instrument/unita.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/numeri.h"
#include "base/testo.h"

namespace zor {

std::string_view testo_unita(UnitaAngolo u) {
  switch (u) {
    case UnitaAngolo::GON:
      return "gon";
    case UnitaAngolo::DMS:
      return "gradi DDD.MMSS";
    case UnitaAngolo::GRADI:
      return "gradi decimali";
    case UnitaAngolo::MIL:
      return "mil";
  }
  // Reached only by a value outside the listed enumerators, which then has no text.
  return "";
}

std::string_view testo_unita(UnitaDistanza u) {
  switch (u) {
    case UnitaDistanza::METRI:
      return "metri";
    case UnitaDistanza::PIEDI:
      return "piedi";
    case UnitaDistanza::PIEDI_US:
      return "piedi US";
  }
  return "";
}

std::string testo_unita(UnitaAngolo a, UnitaDistanza d) {
  return fmt::format("angoli in {}, distanze in {}", testo_unita(a),
                     testo_unita(d));
}

double dms_a_gon(double gradi, double primi, double secondi) {
  // The seconds' digits summed as doubles may land a rounding above 60.
  constexpr double SESSANTA = 60.0 + 1e-9;
  // Written as a negated comparison so that NaN minutes or seconds are refused as well as values
  // past 60; the degrees are not checked.
  if (!(primi <= SESSANTA) || !(secondi <= SESSANTA))
    return NESSUNO;
  // Degrees to gon by 10/9: 10, 59, 60 sums to 11 degrees, which is 12.22222 gon.
  return (gradi + primi / 60.0 + secondi / 3600.0) * 10.0 / 9.0;
}

double dms_a_gon(std::string_view t) {
  t = spazi_via(t);
  bool negativo = false;
  // Only one leading sign is taken, and the result is negated at the end, so the sign covers the
  // minutes and seconds too.
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negativo = t[0] == '-';
    t.remove_prefix(1);
  }
  const std::size_t punto = t.find('.');
  const std::string_view gradi = t.substr(0, punto);
  const std::string_view resto =
      punto == std::string_view::npos ? std::string_view() : t.substr(punto + 1);
  // Text such as "", "-" or "." has no digits at all; more than nine degree digits are refused.
  if ((gradi.empty() && resto.empty()) || gradi.size() > 9)
    return NESSUNO;
  double g = 0.0;
  for (const char c : gradi) {
    if (c < '0' || c > '9')
      return NESSUNO;
    g = g * 10.0 + (c - '0');
  }
  // "88.5" is 88 degrees 50 minutes: the fraction is padded with zeros.
  // Minutes are its first two digits, seconds the rest.
  int cifre[4] = {0, 0, 0, 0};
  double frazione = 0.0, peso = 1.0;
  for (std::size_t i = 0; i < resto.size(); ++i) {
    const char c = resto[i];
    if (c < '0' || c > '9')
      return NESSUNO;
    // The first four fraction digits are the minutes and whole seconds; each later one adds a
    // tenth, a hundredth and so on of a second, so "10.30155" gives 30' 15.5".
    if (i < 4)
      cifre[i] = c - '0';
    else
      frazione += (c - '0') * (peso /= 10.0);
  }
  const double gon = dms_a_gon(g, cifre[0] * 10.0 + cifre[1],
                               cifre[2] * 10.0 + cifre[3] + frazione);
  return negativo ? -gon : gon;
}

// DMS is returned as given, because testo_a_gon sends DMS text to dms_a_gon and never here. 90
// degrees gives 100 gon, and 1600 mil gives 100 gon.
double a_gon(double v, UnitaAngolo u) {
  switch (u) {
    case UnitaAngolo::GON:
    case UnitaAngolo::DMS:
      return v;
    case UnitaAngolo::GRADI:
      return v * 10.0 / 9.0;
    case UnitaAngolo::MIL:
      return v / 16.0;
  }
  return v;
}

double testo_a_gon(std::string_view testo, UnitaAngolo u) {
  if (u == UnitaAngolo::DMS)
    return dms_a_gon(testo);
  const auto v = leggi_numero(testo);
  return v ? a_gon(*v, u) : NESSUNO;
}

double a_metri(double v, UnitaDistanza u) {
  switch (u) {
    case UnitaDistanza::METRI:
      return v;
    case UnitaDistanza::PIEDI:
      return v * 0.3048;
    case UnitaDistanza::PIEDI_US:
      return v * 1200.0 / 3937.0;
  }
  return v;
}

// std::fmod keeps the sign of a: -50 stays -50 and then becomes 350, while 450 gives 50.
double giro(double a) {
  a = std::fmod(a, 400.0);
  return a < 0.0 ? a + 400.0 : a;
}

bool faccia_due(double v) { return !std::isnan(v) && v > 200.0; }

std::optional<double> campo_gon(std::string_view testo, UnitaAngolo u) {
  // An empty field is not given (NESSUNO), while text that converts to NaN is unreadable and
  // becomes nullopt.
  if (testo.empty())
    return NESSUNO;
  const double v = testo_a_gon(testo, u);
  if (std::isnan(v))
    return std::nullopt;
  return v;
}

std::optional<double> campo_metri(std::string_view testo, UnitaDistanza u) {
  const auto v = campo_numero(testo);
  // nullopt and NESSUNO pass through as they are, so "not given" stays distinct from "unreadable".
  if (!v || std::isnan(*v))
    return v;
  return a_metri(*v, u);
}

std::optional<long long> cifre(std::string_view d) {
  // At most eighteen digits stay below the long long limit of about 9.22e18, so the accumulation
  // cannot overflow.
  if (d.empty() || d.size() > 18)
    return std::nullopt;
  long long v = 0;
  for (const char c : d) {
    if (c < '0' || c > '9')
      return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

namespace {

void nota_in(std::vector<std::string_view>& v, std::string_view u) {
  // A linear search keeps each text once and keeps the first-seen order.
  if (std::find(v.begin(), v.end(), u) == v.end())
    v.push_back(u);
}

}  // namespace

void UnitaViste::nota(UnitaAngolo u) { nota_in(angoli_, testo_unita(u)); }

void UnitaViste::nota(UnitaDistanza u) { nota_in(distanze_, testo_unita(u)); }

// With gon and then DMS noted, the angle part reads ", angoli in gon/gradi DDD.MMSS".
std::string UnitaViste::testo(std::string f) const {
  if (!angoli_.empty())
    f += fmt::format(", angoli in {}", fmt::join(angoli_, "/"));
  if (!distanze_.empty())
    f += fmt::format(", distanze in {}", fmt::join(distanze_, "/"));
  return f;
}

}  // namespace zor
