// The download formats ZOR reads and the choice among them by content.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/mappatura.h"

namespace zor {

/// The marks that end a download as the receive loop meets them.  The
/// bytes after a mark are kept in the raw file only.
struct SegniFine {
  bool dollaro = false;   // a line "$", not itself a received line
  bool eot = false;       // EOT, anywhere
  bool ctrl_z = false;    // Ctrl-Z with nothing but blanks before it on its line
  bool riga_end = false;  // a line "END", itself a received line
  /// A line holding ETX and its checksum, itself a received line; a framed
  /// block holds STX as well and ends nothing.
  bool riga_etx = false;
};

/// A download format.  Adding one is a file with its two functions and a
/// line in FORMATI.
struct Formato {
  std::string_view nome;
  /// True when one line (bit 7 cleared, trimmed, not empty) has the
  /// format's signature.
  bool (*riconosce)(std::string_view riga);
  /// Reads a whole download: the received lines' bytes, or the raw bytes
  /// when \a grezzi.  May change the bytes in place.  The units chosen
  /// apply where the download declares none: the label family's job files
  /// without a units word (the plain stream of labels 1 to 9 is gon and
  /// metres by definition), GTS-7 without UNITS, Nikon RAW without the
  /// units comments, RW5 without an MO line, live or commented.  The other
  /// formats carry a unit with every value, or (SDR) are told by the header
  /// that declares them.  Such a download read without a choice says so in
  /// Conversione::incerte.
  Conversione (*leggi)(std::span<char> byte, std::string_view nome,
                       const UnitaScelte& scelte);
  /// The reader wants the bytes as received (.RAW) rather than the lines:
  /// a serial line's 7-bit bytes, whose bit 7 the reader clears, or an
  /// imported file's text decoded into UTF-8 behind a byte-order mark
  /// (testo_grezzi).
  bool grezzi;
  /// Our own label family.  Its lines are echoed and listed as labels and
  /// converted as they come off the file; every other format is another
  /// maker's, echoed as it comes and read whole by its reader.
  bool nostro;
  /// How the instruments that write the format end a transmission.
  SegniFine fine;
  /// The same reader taking the received lines one by one (Righe), for a
  /// format that needs no more of its download: a stored download is read
  /// from its file a block at a time instead of whole.  \a byte is the
  /// download's size.  Not for a reader of raw bytes.
  Conversione (*leggi_righe)(const Righe& righe, std::size_t byte,
                             std::string_view nome,
                             const UnitaScelte& scelte) = nullptr;
};

/// In the order they are tried: the first whose signature one of the first
/// lines has is the download's format.
extern const std::span<const Formato> FORMATI;

/// The end marks of every format together: the receive loop ends at any of
/// them, since it meets them before it could tell the format.
SegniFine segni_fine();

/// Lines looked at to tell the format.
inline constexpr std::size_t RIGHE_RICONOSCIMENTO = 20;

/// The format of a download, from its first RIGHE_RICONOSCIMENTO non-empty
/// lines (a UTF-8 byte order mark, NULs and STX ignored); nullptr when none
/// has its signature there.  The file's name never counts.
const Formato* riconosci(std::string_view byte);

/// The raw bytes \a raw of a download as a reader of raw bytes takes them
/// when they are a file's text: decoded from their own encoding into UTF-8
/// as the import decoded its lines (TestoUtf8, blocks of BLOCCO_FILE),
/// behind a byte-order mark.  Only a file's text
/// puts a byte past 0x7F in the received lines \a ril (a serial line's
/// lines are 7-bit); nothing when \a ril has none, and the reader takes
/// the bytes as received, bit 7 cleared, as it always has.
std::optional<std::string> testo_grezzi(std::string_view ril,
                                        std::string_view raw);

/// Reads a download in format \a f: \a ril holds the bytes of its .RIL
/// file, \a raw those of its .RAW file when it has one; the .RAW bytes are
/// read instead when the format wants them and are there, as
/// testo_grezzi gives them.
Conversione leggi_scarico(const Formato& f, std::string_view nome,
                          std::vector<std::uint8_t> ril,
                          std::optional<std::vector<std::uint8_t>> raw,
                          const UnitaScelte& scelte = {});

/// The observations a reader found: the records that are no station; none
/// when it refused the download.
std::size_t osservazioni(const Conversione& c);

/// The points of a download, as its listing and the end of its reception
/// give them: for another maker's format, the observations its reader
/// stores (0 when it refuses the download); for our label family and a
/// download of no known format, its riga_punto lines.  \a ril is the
/// received lines' bytes (a .RIL file), \a raw the bytes as received when
/// the download keeps them; the format is told from the first lines as the
/// conversion tells it.
std::size_t punti_scarico(std::string ril, std::optional<std::string> raw);

/// True for a received line that is one point of our label family (and of
/// a download of no known format): a "5=" line.  A listing counts a large
/// download of ours with it a block of lines at a time.
bool riga_punto(std::string_view riga);

/// The first non-empty line of \a byte, trimmed, at most 60 characters, for
/// a message.
std::string prima_riga(std::string_view byte);

}  // namespace zor
