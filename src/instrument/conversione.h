// Received lines of the label family into a survey.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ril.h"
#include "formats/rilievo.h"
#include "instrument/mappatura.h"

namespace zor {

/// The point (label 5) or reference object (62) the label converter is
/// reading.
struct PuntoEtichette {
  std::string nome;
  double az = NESSUNO, zen = NESSUNO, dist = NESSUNO;  // labels 7, 8, 9
  double hz1 = NESSUNO, v1 = NESSUNO;                  // 24, 25
  double hz2 = NESSUNO, v2 = NESSUNO;                  // 17, 18
  double hd = NESSUNO;                                 // 11
  double h = 0.0;
  int cod = 0;
  std::string codice;  // a text code
  bool indietro = false;
  bool esteso = false;     // read with more than labels 6 to 9
  bool coordinate = false;  // 37, 38 or 39 came
  std::size_t riga = 0;
};

/// Converts received lines of the label family into a survey, one line at
/// a time.  A "$" line ends the lines looked at.  A stream of labels 1 to 9
/// converts as it always has: angles in gon, points with Hz (7), V (8) and
/// slope distance (9), names cut to five characters.  The rest of the
/// family's vocabulary: 0 and 21 are read and ignored; 23 is the units
/// word (angles in gon, DDD.MMSS, degrees or mil, distances in metres or
/// feet), applied to every later value; 24/25 and 17/18 are the face I and
/// face II readings of Hz and V; 11 is the horizontal distance, used when
/// there is no slope distance; 62 is a reference object, stored as a
/// backsight; 37/38/39 are coordinates, counted and not stored.  A line that
/// cannot become part of the survey is counted as discarded, and so is a
/// point that lacks what it needs.  Sights to other stations become ">" or
/// "<".
class Convertitore {
 public:
  /// \a righe, when known, is the number of lines to come.
  explicit Convertitore(std::string_view nome, std::size_t righe = 0);
  /// Takes one trimmed, non-empty line; false once a "$" line has come, or
  /// once the survey has more records than its file can hold (fine() then
  /// refuses it: the rest of the download is not read).
  bool riga(std::string_view riga);
  /// The survey of the lines taken.
  Conversione fine() &&;

 private:
  void chiudi_punto();
  /// A label that carries no measurement; false for any other.
  bool voce(int etichetta, std::string_view valore);
  /// A measurement label, or one not used.
  void misura(int etichetta, std::string_view valore);
  /// Discards the current line, named in the summary.
  void scarta(std::string_view motivo);
  double angolo(std::string_view valore) const;
  double lunghezza(std::string_view valore) const;
  bool unita(std::string_view valore);

  Mappatura m_;
  std::size_t n_ = 0;  // lines read
  std::string_view riga_;  // the line being read
  double h_strumento_ = 0.0;
  double h_prisma_ = 0.0;
  int cod_ = 0;
  std::string codice_;  // the current text code
  UnitaAngolo angoli_ = UnitaAngolo::GON;
  UnitaDistanza distanze_ = UnitaDistanza::METRI;
  bool unita_ = false;   // a units word came
  bool esteso_ = false;  // a label beyond 1 to 9 came
  std::optional<PuntoEtichette> punto_;
  bool finito_ = false;
  bool troppi_ = false;  // the records went beyond MAX_RECORD
};

/// Converts received lines into a survey (see Convertitore).
Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome);

}  // namespace zor
