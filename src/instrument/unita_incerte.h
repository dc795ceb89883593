// Units a download does not declare: what its values suggest, and the
// units the surveyor chose instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "instrument/unita.h"

namespace zor {

/// The units a reader takes for what the download does not declare.  A kind
/// left empty keeps the reader's own rule: the units declared or, without
/// them, its guess from the values.  What the download declares always
/// wins over a choice.
struct UnitaScelte {
  std::optional<UnitaAngolo> angoli;
  std::optional<UnitaDistanza> distanze;
  /// The angles were settled by the values, not asked.
  bool dedotte = false;

  /// True when a kind was chosen.
  bool scelte() const { return angoli || distanze; }
  /// The summary's format line ends with this when a choice was applied:
  /// " (unità scelte dall'utente)", " (angoli scelti dall'utente)",
  /// " (distanze scelte dall'utente)", or " (angoli dedotti dai valori)".
  std::string nota() const;
};

/// A download that declares no units for its angles, its distances or
/// both, and what its values suggest.
struct UnitaIncerte {
  bool angoli = false;    // the angle unit is not declared
  bool distanze = false;  // the distance unit is not declared
  UnitaAngolo angoli_proposti = UnitaAngolo::GON;
  UnitaDistanza distanze_proposte = UnitaDistanza::METRI;
  /// The values leave one angle unit only (a value from 360 up rules out
  /// degrees) and the distances are declared: nothing to ask.
  bool risolte = false;
  /// One short line saying why the proposal is what it is.
  std::string motivo;
};

/// Collects the angle texts of a download whose angle unit is not declared,
/// as written (DDD.MMSS, gon or decimal degrees alike), and proposes a unit:
///  - a value from 360 up to 400 is no degrees: gon, and nothing to ask;
///  - else zenith angles between 30 and 170 lie, on the whole, nearer 100
///    (gon) or nearer 90 (degrees);
///  - degrees are DDD.MMSS unless a value is no such angle (its minutes
///    or seconds pass 60);
///  - with no zenith angle to go by, gon.
/// Distances are never told by their values: metres are proposed.
class IndiziUnita {
 public:
  /// A horizontal direction's text; an empty or non-numeric one is ignored.
  void hz(std::string_view testo);
  /// A zenith angle's text; the same.
  void v(std::string_view testo);
  /// What the values suggest for a download that declares neither unit
  /// (\a angoli and \a distanze true) or one of them.  \a gradi is how the
  /// format writes degrees: DMS for most, decimal for the SDR family.
  UnitaIncerte incerte(bool angoli, bool distanze,
                       UnitaAngolo gradi = UnitaAngolo::DMS) const;

 private:
  void valore(std::string_view testo);
  double scarto_gradi_ = 0.0, scarto_gon_ = 0.0;  // zenith angles from 90, 100
  std::string zenitale_;   // the first zenith angle that counted
  std::string oltre_360_;  // the first value from 360 up
  std::string non_dms_;    // the first value that is no DDD.MMSS
};

}  // namespace zor
