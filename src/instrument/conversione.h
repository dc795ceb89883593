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
  double nord = NESSUNO, est = NESSUNO, quota = NESSUNO;  // 37, 38, 39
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
/// backsight; 37/38/39 are north, east and height: after a station its
/// known point, after a reference object the backsight's, in a point with
/// no angles a known point (counted as a coordinate-only point), beside
/// angles the coordinates the instrument computed.  A line that
/// cannot become part of the survey is counted as discarded, and so is a
/// point that lacks what it needs.  Sights to other stations become ">" or
/// "<".
///
/// The card's job and area files are told from the plain stream by their
/// first lines: a label of the wider vocabulary above, or 0 (the text some
/// of them write before each point), among the first RIGHE_SCHEDA lines.
/// In those files
/// the instrument writes the point's name, then its code, then the
/// measurement: a code (4) inside a point's record is that point's own and
/// does not pass to the next.  In the plain stream the code comes first
/// and holds for every point after it, as it always has.
class Convertitore {
 public:
  /// \a righe, when known, is the number of lines to come.  \a scelte are
  /// the units of a job file without a units word (gon and metres when
  /// none are chosen).  They are asked only where such a file says so
  /// (Conversione::incerte), never for the plain stream of labels 1 to 9,
  /// which is gon and metres by definition.
  explicit Convertitore(std::string_view nome, std::size_t righe = 0,
                        const UnitaScelte& scelte = {});
  /// Takes one trimmed, non-empty line; false once a "$" line has come, or
  /// once the survey has more records than its file can hold (fine() then
  /// refuses it: the rest of the download is not read).
  bool riga(std::string_view riga) {
    // Inline for nearly every line: the kind of file known, no end yet.
    if (deciso_ && !finito_ && riga != "$" && prime_.empty() &&
        m_.record().size() <= MAX_RECORD) {
      leggi(riga);
      return true;
    }
    return altra_riga(riga);
  }
  /// The survey of the lines taken.
  Conversione fine() &&;

  /// Lines looked at to tell a job or area file from the plain stream.
  static constexpr std::size_t RIGHE_SCHEDA = 20;

 private:
  /// riga() of the first lines, the end line and any line after the end.
  bool altra_riga(std::string_view riga);
  /// Reads one line once the kind of file is known.
  void leggi(std::string_view riga);
  /// Decides the kind of file from the lines held, then reads them.
  void decidi();
  void chiudi_punto();
  /// Hands the current station's coordinates, if any, to the mapping.
  void chiudi_stazione();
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
  UnitaScelte scelte_;
  IndiziUnita indizi_;  // the angles read before any units word
  bool esteso_ = false;  // a label beyond 1 to 9 came
  std::optional<PuntoEtichette> punto_;
  // The current station's name and the coordinates written after it.
  PuntoEtichette stazione_;
  bool finito_ = false;
  // The first lines, held until the kind of file is known.
  std::vector<std::string> prime_;
  bool deciso_ = false;
  bool scheda_ = false;  // a job or area file of the card
  bool troppi_ = false;  // the records went beyond MAX_RECORD
};

/// Converts received lines into a survey (see Convertitore).
Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome);

}  // namespace zor
