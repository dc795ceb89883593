// Received lines into a survey: command 3 and the conversion that follows
// every reception.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/config.h"
#include "formats/rilievo.h"

namespace zor {

/// Removes at both ends the characters that received text treats as
/// blanks: 09-0D, 1C-1F and the space.
std::string_view rifila(std::string_view s);

/// The received lines in the bytes of a .RIL file: bit 7 cleared, every
/// 0x1A removed, LF taken as CR, split at each CR, each piece trimmed with
/// rifila, empty pieces dropped.
std::vector<std::string> righe_ril(std::string_view byte);

/// Calls \a riga with each line righe_ril gives, in order, until it returns
/// false.  Works in place: \a byte is left changed.
void per_riga_ril(std::span<char> byte,
                  const std::function<bool(std::string_view)>& riga);

/// A job and one of its downloads ("VerNNNN").
struct Scarico {
  std::string nome;
  std::string ver;
};

/// Calls \a riga with each received line of JOB/ver/JOB.RIL, the lines
/// leggi_ril gives, until it returns false.  The file is read a block at a
/// time: memory stays in proportion to the longest line, not to the file.
/// Throws Errore when the file cannot be read.
void per_riga_file_ril(std::string_view nome, std::string_view ver,
                       const std::function<bool(std::string_view)>& riga);

/// Asks for a job and gives its latest download; prints "LAVORO
/// INESISTENTE" and waits when the job has none or the answer is empty.
std::optional<Scarico> chiedi_scarico();

/// The trimmed, non-empty lines of JOB/ver/JOB.RIL.  Throws Errore when the
/// file cannot be read.
std::vector<std::string> leggi_ril(std::string_view nome, std::string_view ver);

struct Conversione {
  Rilievo ril;  // no download or elaboration set
  int letti;
  int scartati;
};

/// Converts received lines into a survey, one line at a time.  A "$" line
/// ends the lines looked at.  A line that cannot become part of the survey
/// (no "=", an unknown label, a value that is not a number or that the
/// survey file cannot hold) is counted as discarded, and so is a point
/// without all of Hz, V and slope distance.  Sights to other stations
/// become ">" or "<".
class Convertitore {
 public:
  /// \a righe, when known, is the number of lines to come.
  explicit Convertitore(std::string_view nome, std::size_t righe = 0);
  /// Takes one trimmed, non-empty line; false once a "$" line has come.
  bool riga(std::string_view riga);
  /// The survey of the lines taken.
  Conversione fine() &&;

 private:
  void chiudi_punto();

  Conversione c_;
  double h_strumento_ = 0.0;
  double h_prisma_ = 0.0;
  int cod_ = 0;
  // The point being read: it joins the survey only once Hz, V and the
  // slope distance have all come.
  std::optional<Record> punto_;
  bool visto_az_ = false, visto_zen_ = false, visto_dist_ = false;
  bool finito_ = false;
};

/// Converts received lines into a survey (see Convertitore).
Conversione converti(const std::vector<std::string>& righe,
                     std::string_view nome);

/// Converts the download into a new elaboration folder and prints the
/// summary; nothing, after "CONVERSIONE NON EFFETTUATA - DATI ERRATI!",
/// when the data are refused.  The sidecar files .ZOR and .LIN of the
/// job's latest elaboration are copied forward.
std::optional<Rilievo> crea_elaborazione(std::string_view nome,
                                         std::string_view ver);

/// Command 3.
void conversione(Cfg& cfg);

}  // namespace zor
