// Known points and recorded orientations as text files a surveyor can read
// and write by hand: the job's control points, and what a download knows.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/tampone.h"

namespace zor {

/// A point whose coordinates are known before the computation: a control
/// point of the job, or coordinates a download holds.  Metres.
struct PuntoNoto {
  std::string nome;  // a survey name: at most 5 characters
  double e = 0.0, n = 0.0;
  /// NaN when the height is not known.
  double q = std::numeric_limits<double>::quiet_NaN();
  std::string codice;
  /// Where the coordinates came from: "LAV.RIL riga 12", "utente", ...
  std::string origine;
};

/// An orientation a download recorded for one set-up of a station: the
/// correction to add to its circle readings (gon) to give azimuths.  A
/// station set up more than once has one per set-up, told by \a volta.
struct OrientamentoNoto {
  std::string stazione;
  int volta = 1;  // the set-up of that name it belongs to, from 1
  double correzione = 0.0;
  std::string origine;
};

/// What a download knows besides its observations: the coordinates it
/// states, the orientations it recorded, and the coordinates the
/// instrument computed for its observations (a check, never fixed).
struct NotiScarico {
  std::vector<PuntoNoto> punti;
  std::vector<OrientamentoNoto> orientamenti;
  std::vector<PuntoNoto> strumento;  // codice: the observing station
  bool vuoto() const {
    return punti.empty() && orientamenti.empty() && strumento.empty();
  }
};

/// The largest known points or orientations file read: far beyond the
/// points of any survey, short of what fills memory.
inline constexpr std::size_t PUNTI_NOTI_MAX_BYTE = 32u << 20;

// A known points file is UTF-8 text, one point a line, fields separated by
// ";" with their blanks trimmed:
//
//   # a comment, on a line of its own
//   nome;est;nord;quota;codice;origine
//   K1;1000.000;2000.000;100.000;CAPOSALDO;utente
//   K2;1050,25;2010,5
//
// The header line is optional and, when present, is the first line that is
// not a comment.  Name, east and north are required, the rest may be empty
// or missing.  Numbers take a decimal point or a decimal comma.  A byte
// order mark before the first line is skipped; empty lines and lines
// starting with "#" are skipped.
//
// An orientations file is the same but for its fields:
//   stazione;volta;correzione;origine

/// Whether a file may give one name on several lines.  Known points give
/// each point once; the coordinates an instrument computed give a point
/// once for every sight of it, from every station that measured it (the
/// station is the code).
enum class NomiRipetuti { RIFIUTATI, AMMESSI };

/// Reads a known points file.  Throws Errore "{file}: riga N: ..." for a
/// line it cannot read (too few or too many fields, an empty name or one
/// longer than 5 characters, a value that is no number), for a name given
/// twice unless \a ripetuti admits it, and "{file}: ..." when the bytes are
/// not UTF-8 or exceed PUNTI_NOTI_MAX_BYTE.  Nothing is returned in part.
std::vector<PuntoNoto> leggi_punti_noti(
    std::string_view byte, std::string_view file,
    NomiRipetuti ripetuti = NomiRipetuti::RIFIUTATI);

/// The text of a known points file: \a commento as "#" lines (may be ""),
/// the header, a line per point with four decimals.  A ";" or a control
/// character in a code or an origin becomes a blank.
std::string testo_punti_noti(const std::vector<PuntoNoto>& punti,
                             std::string_view commento);
/// The same text into \a out, a line at a time; \a prima_dell_origine,
/// when given, stands before every point's origin ("Ver0001/LAV.RIL "
/// before "riga 12").
void scrivi_punti_noti(Tampone& out, const std::vector<PuntoNoto>& punti,
                       std::string_view commento,
                       std::string_view prima_dell_origine = {});

/// \a testo, a known points file as the surveyor keeps it, with \a punti
/// put in: a point whose name the file already gives replaces that line in
/// its place, the others are added at the end in their order.  Every other
/// line (comments, empty lines, the header, the other points) stays byte
/// for byte; added lines take the file's own line end.  \a sostituiti gets
/// the number of lines replaced.  Throws as leggi_punti_noti when \a testo
/// cannot be read, before anything is done.
std::string testo_punti_aggiunti(std::string_view testo, std::string_view file,
                                 const std::vector<PuntoNoto>& punti,
                                 std::size_t& sostituiti);

/// Reads an orientations file, with the same rules and errors.
std::vector<OrientamentoNoto> leggi_orientamenti(std::string_view byte,
                                                 std::string_view file);

/// The text of an orientations file.
std::string testo_orientamenti(const std::vector<OrientamentoNoto>& o,
                               std::string_view commento);

/// The order of east and north in a plain coordinates list.
enum class OrdineColonne { EST_NORD, NORD_EST };

/// True when \a byte looks like a plain coordinates list: its first line
/// that is no header splits into 3 to 5 fields, the second and third of
/// them numbers.
bool elenco_coordinate(std::string_view byte);

/// Reads a plain coordinates list, as a spreadsheet or another program
/// writes one: a point a line, name, east, north (or north, east), height
/// and code, the last two optional; fields separated by ";", a tab, ","
/// or blanks; numbers with a decimal point or, unless "," separates the
/// fields, a decimal comma; a first line with names of columns allowed.
/// Bytes that are not UTF-8 are taken as Windows-1252.  The header tells
/// the order when it names east and north ("E"/"Est"/"X", "N"/"Nord"/"Y");
/// otherwise \a chiedi_ordine is called, once, after every line has been
/// read (a bad line names the columns "campo 2" and "campo 3").  Every
/// point gets
/// \a origine.  Throws Errore "{file}: riga N: ..." as leggi_punti_noti,
/// and for a file with no point.
std::vector<PuntoNoto> leggi_elenco_coordinate(
    std::string_view byte, std::string_view file, std::string_view origine,
    const std::function<OrdineColonne()>& chiedi_ordine);

}  // namespace zor
