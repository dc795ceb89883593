// Checks of a computed survey: how the traverse closes on stations already
// known, and how far apart the points observed more than once fall.
#pragma once

#include <string>
#include <vector>

#include "survey/calcolo.h"

namespace zor {

/// A sight from a station back to a station whose coordinates were already
/// known, compared with those coordinates.  Lengths in the survey's unit,
/// angles in gon.
struct Chiusura {
  std::string stazione;  // the station that made the closing sight
  std::string nota;      // the station sighted, known before that station
  /// The closing sight's direction carried through the traverse less the
  /// direction of the same line from the coordinates, in (-200, 200].
  double angolare = 0.0;
  /// Computed less known coordinates of the station sighted.
  double e = 0.0, n = 0.0, q = 0.0;
  int lati = 0;            // traverse legs, the closing sight included
  double lunghezza = 0.0;  // their horizontal lengths added up

  /// The linear misclosure, hypot(e, n).
  double lineare() const;
  /// The N of the relative precision 1 : N, lunghezza / lineare(); infinity
  /// when the traverse closes exactly.
  double precisione() const;
};

/// The closures of a computation.  A closing sight is a forward sight or a
/// backsight from a station to a station name whose coordinates were fixed
/// before that station was computed, other than the station itself and the
/// backsight that oriented it, and that reaches it along at least two legs
/// of the traverse besides the closing sight (a station sighting back the
/// one that fixed it only repeats that leg).  The first such sight of each
/// station to each known station counts; the result is in survey order.
/// An open traverse gives none.
std::vector<Chiusura> chiusure(const std::vector<StazioneCalcolata>& stazioni);

/// A point name observed more than once, from one or several stations.
struct Ripetuto {
  std::string nome;
  int volte = 0;                      // observations of the name
  double e = 0.0, n = 0.0, q = 0.0;   // largest difference of each coordinate
  std::vector<std::string> stazioni;  // where it was observed, first seen first

  /// The largest of the three differences.
  double scarto() const;
  /// True when scarto() lies beyond \a tolleranza (metres).  Rounding noise
  /// on a spread equal to the tolerance leaves it within.
  bool oltre(double tolleranza) const;
};

/// The names observed more than once by detail points, forward sights and
/// backsights (excluded points take no part), worst first: by scarto()
/// descending, then by name.  A sight without a distance (an angle-only
/// backsight, an orientation sight) places no point and takes no part: it
/// would stand on its station.
std::vector<Ripetuto> ripetuti(const std::vector<StazioneCalcolata>& stazioni);

/// An observed point compared with coordinates known for it before the
/// computation: a known point, or what the instrument computed for it.
struct Confronto {
  std::string nome;
  std::string stazione;  // the station that observed it
  bool strumento = false;  // against the instrument's coordinates
  bool e_stazione = false;  // the point is a station of the survey
  std::string origine;   // where the known coordinates came from
  /// Computed less known; q is NaN when the known point has no height.
  double e = 0.0, n = 0.0, q = 0.0;

  /// The largest of the differences given.
  double scarto() const;
  /// True when scarto() lies beyond \a tolleranza (metres), as
  /// Ripetuto::oltre.
  bool oltre(double tolleranza) const;
};

/// Every observation with a distance of a name among \a noti, and every
/// one from the station whose instrument computed coordinates for that
/// name (\a strumento, whose codice names the observing station), compared
/// with them; in survey order.  Excluded points take no part.
std::vector<Confronto> confronti(const std::vector<StazioneCalcolata>& stazioni,
                                 const std::vector<PuntoNoto>& noti,
                                 const std::vector<PuntoNoto>& strumento);

/// A control point of the job and the download's coordinates of the same
/// name farther apart than the tolerance: the control point holds.
struct Discordanza {
  PuntoNoto caposaldo, scarico;
  double e = 0.0, n = 0.0, q = 0.0;  // download's less control point's
};

/// The names of \a capisaldi that \a scarico gives beyond \a tolleranza
/// (metres) in east, north or, where both have one, height; in the order
/// of \a capisaldi.
std::vector<Discordanza> discordanze(const std::vector<PuntoNoto>& capisaldi,
                                     const std::vector<PuntoNoto>& scarico,
                                     double tolleranza);

}  // namespace zor
