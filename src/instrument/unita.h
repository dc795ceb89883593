// Units of a download and the reading of its fields: angles to gon,
// lengths to metres, number fields, faces, and the summary's units.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/numeri.h"

namespace zor {

/// "Not given" for every number of an observation.
inline constexpr double NESSUNO = std::numeric_limits<double>::quiet_NaN();

enum class UnitaAngolo { GON, DMS, GRADI, MIL };
enum class UnitaDistanza { METRI, PIEDI, PIEDI_US };

/// "gon", "gradi DDD.MMSS", "gradi decimali", "mil".
std::string_view testo_unita(UnitaAngolo u);
/// "metri", "piedi", "piedi US".
std::string_view testo_unita(UnitaDistanza u);
/// The summary's words for one unit of each kind: "angoli in gon,
/// distanze in metri".
std::string testo_unita(UnitaAngolo a, UnitaDistanza d);

/// Degrees, minutes and seconds to gon; NESSUNO when the minutes or the
/// seconds pass 60.  Instruments round 59.96" to 60.0" and 59'59.6" to
/// 60'00" without carrying into the next unit: 60 is read as the next
/// minute or degree (10 deg 59'60" is 11 deg), and so is a sum of digits a
/// hair above 60 (59.99...9" as a double).  61 is no angle.  Every
/// sexagesimal angle of every format comes through here.
double dms_a_gon(double gradi, double primi, double secondi);

/// Degrees, minutes and seconds written DDD.MMSS[s...] to gon.  The text is
/// split, not the number: "88.5" is 88 degrees 50 minutes, "123.4550" is
/// 123 degrees 45'50" = 137.51543 gon.  A sign applies to the whole value.
/// NaN when the text is no such number or the minutes or seconds pass 60.
double dms_a_gon(std::string_view testo);

/// \a v in unit \a u (not DMS: its text is needed) to gon; mil are 6400 to
/// the circle.
double a_gon(double v, UnitaAngolo u);

/// Angle text in unit \a u to gon: DDD.MMSS text for DMS, a plain number
/// otherwise.  NESSUNO when the text is no such angle.
double testo_a_gon(std::string_view testo, UnitaAngolo u);

/// \a v in unit \a u to metres: the international foot is 0.3048 m, the US
/// survey foot 1200/3937 m.
double a_metri(double v, UnitaDistanza u);

/// \a a reduced into [0, 400) by the truncated remainder plus 400 when
/// negative.  NaN stays NaN.
double giro(double a);

/// True when zenith angle \a v reads face II: past 200 gon.  Downloads
/// that flag no face are told by this alone; NaN is face I.
bool faccia_due(double v);

// A number field of a text download, as its reader cut it from the line
// (blanks around it already dropped): an empty field is NESSUNO, "not
// given"; nullopt is a field that holds something other than the number.

/// A decimal number written with a point (see leggi_numero).  Inline:
/// every value of a download is read through it.
inline std::optional<double> campo_numero(std::string_view testo) {
  if (testo.empty())
    return NESSUNO;
  return leggi_numero(testo);
}
/// An angle in unit \a u, in gon (see testo_a_gon).
std::optional<double> campo_gon(std::string_view testo, UnitaAngolo u);
/// A length in unit \a u, in metres.
std::optional<double> campo_metri(std::string_view testo, UnitaDistanza u);

/// A fixed-width field of 1 to 18 decimal digits and nothing else, as the
/// binary-era formats write their values; nullopt otherwise.
std::optional<long long> cifre(std::string_view testo);

/// Every unit a download's values came in, each kind in first-seen order,
/// for the summary's format line.
class UnitaViste {
 public:
  void nota(UnitaAngolo u);
  void nota(UnitaDistanza u);
  /// \a formato followed by ", angoli in a/b" and ", distanze in c", each
  /// only when a value of its kind came.
  std::string testo(std::string formato) const;

 private:
  std::vector<std::string_view> angoli_, distanze_;
};

}  // namespace zor
