// The PQR point file for the CAD program: writer and reader.
//
// A PQR file is a DOS text file.  Its first line is "** 71  Punti di base";
// then, station by station, one station line and one line per detail point:
//
//   name(5),±E ,±N ,±Q , 2, 0, 2,description(20)           station
//   name(5),±E ,±N ,±Q ,±GEO ,±QUA ,±SIM ,typology(20)own(20) point
//
// where every number is written by qb_str and followed by one blank.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tampone.h"
#include "formats/tipologie.h"
#include "survey/calcolo.h"

namespace zor {

/// The PQR number style: fixed notation with \a decimali decimals (rounded
/// as printf rounds), trailing zeros and a trailing point removed, no "0"
/// before the point, and a sign position in front: "-" or one blank.
/// A value that rounds to zero is " 0", whatever its sign.
/// Examples: 12.3456 -> " 12.346", -0.25 -> "-.25", 99.9996 -> " 100".
std::string qb_str(double v, int decimali = 3);

/// The lines of the PQR file, header first, without line ends: one station
/// line per computed station and one point line per computed observation of
/// type "." (others are passed over).
std::vector<std::string> righe_pqr(const std::vector<StazioneCalcolata>& stazioni,
                                   const Tipologie& tip);

/// The PQR file as command 8 writes it, into \a uscita: the lines of
/// righe_pqr in code page 437 with CR LF, then the end-of-file byte.
/// Returns the number of points (the lines after the header).
std::size_t scrivi_pqr(const std::vector<StazioneCalcolata>& stazioni,
                       const Tipologie& tip, Tampone& uscita);

/// A PQR file of points known without a survey (a download of coordinates
/// only): the header and a point line per point, typology 0, the code as
/// its own description, a missing height as 0.  Returns the points.
std::size_t scrivi_pqr_noti(const std::vector<PuntoNoto>& punti,
                            const Tipologie& tip, Tampone& uscita);

/// The PQR file as command 8 writes it, as one text.
struct FilePqr {
  std::string byte;   // testo_dos(righe_pqr(...)), made without the lines
  std::size_t punti;  // the lines after the header
};
FilePqr file_pqr(const std::vector<StazioneCalcolata>& stazioni,
                 const Tipologie& tip);

/// One point as the reader gives it.
struct PuntoPqr {
  std::string nome;
  double e = 0.0, n = 0.0, q = 0.0;
  bool stazione = false;  // field 5 is "2": a station, or a point of geometry 2
  std::string desc;       // field 8 trimmed, or "" when the line is shorter

  bool operator==(const PuntoPqr&) const = default;
};

/// Reads the bytes of a PQR file (code page 437).  Lines end only at CR LF;
/// 0x1A bytes are dropped wherever they stand.  Blank lines, lines starting
/// with "**", lines of fewer than 5 fields and lines whose east, north or
/// height is not a finite decimal number are skipped without a message.
std::vector<PuntoPqr> da_testo_pqr(std::string_view byte);

/// da_testo_pqr of bytes that come a block at a time (a file read in
/// pieces): the points of the blocks given to aggiungi(), in order, are
/// those da_testo_pqr gives for the whole text.
class LettorePqr {
 public:
  void aggiungi(std::string_view byte);
  /// The points, the last line's included; the reader is empty after.
  std::vector<PuntoPqr> fine();

 private:
  void aggiungi_senza_eof(std::string_view byte);
  void riga(std::string_view byte);

  std::string riga_;  // the bytes after the last line end
  std::vector<PuntoPqr> punti_;
};

/// What of each point is asked for: all of it, or only whether it is a
/// station and its description (what a drawing's layer table needs).
enum class Lettura { TUTTO, DESCRIZIONI };

/// The points reading back the file scrivi_pqr(stazioni, tip) writes would
/// give (da_testo_pqr of its bytes), in order, each to \a dai, without the
/// file: numbers rounded as written, names and descriptions trimmed.  The
/// point given is reused from one call to the next; with
/// Lettura::DESCRIZIONI its name and coordinates may be left unset.
/// Returns the points.
std::size_t per_punto_pqr(const std::vector<StazioneCalcolata>& stazioni,
                          const Tipologie& tip,
                          const std::function<void(const PuntoPqr&)>& dai,
                          Lettura cosa = Lettura::TUTTO);

/// da_testo_pqr of bytes the caller gives up, such as a file just made:
/// plain ASCII is read in place, without a copy.
std::vector<PuntoPqr> punti_pqr(std::string byte);

}  // namespace zor
