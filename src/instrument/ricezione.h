// Receiving a survey from the instrument: the receive loop and the echo of
// the lines it receives.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "instrument/formati.h"

namespace zor {

/// The labels of the instrument's stream and the texts the echo shows.
extern const std::array<std::pair<std::string_view, std::string_view>, 9>
    ETICHETTE;

/// The echo of a received line: two spaces, the label's text padded to 12
/// columns (never cut), one space, the value.  An unknown label shows as
/// "?" and the label; a line without "=" is all label.  A control character
/// (ESC, SO, SI, BEL, ...) shows as "?", so that no received byte can
/// drive the terminal.
std::string riga_eco(std::string_view riga);

/// The echo of one reception's lines: riga_eco while the first lines are
/// our own labels or of no known format; once they tell another maker's
/// format, each line as it came after two spaces (control characters as
/// "?"), since its words are no labels.  The format is told from the first
/// RIGHE_RICONOSCIMENTO lines, as the conversion tells it.
class Eco {
 public:
  std::string operator()(std::string_view riga);

 private:
  std::string inizio_;    // the first lines, each followed by LF
  std::size_t viste_ = 0;
  bool altro_formato_ = false;
};

/// How a reception ended.
enum class Esito {
  FINE,      // the "$" line, or another format's end mark, came
  ESCAPE,    // ESC or Ctrl+C
  SILENZIO,  // nothing came for longer than the silence limit
  GUASTO,    // the port failed (cable pulled, adapter gone)
  CHIUSURA,  // the system asked the program to end (window closed, shutdown)
};

/// What the receive loop takes from the world.
struct Canale {
  /// Reads what the port has (0 after a short wait with nothing).  Throws
  /// Errore when the port fails.
  std::function<std::size_t(std::span<std::uint8_t>)> leggi;
  /// True when the user asked to stop (ESC or Ctrl+C): asked before every
  /// read, so that the console layer decides what a stop is.
  std::function<bool()> stop;
  std::function<std::chrono::steady_clock::time_point()> adesso;
  /// Shows one received line as it completes.
  std::function<void(const std::string&)> eco;
};

struct Ricevuto {
  std::vector<std::uint8_t> grezzi;  // every byte read, unchanged
  std::vector<std::string> righe;    // received lines, "$" not included
  Esito esito = Esito::ESCAPE;
  std::string guasto;  // the port's failure, for Esito::GUASTO
};

/// The receive loop's cutting of bytes into lines, a read at a time.
class Taglio {
 public:
  /// The longest line a file's import keeps whole.
  static constexpr std::size_t RIGA_MASSIMA = 1 << 20;

  /// Ends at the end marks of \a segni.  A line longer than \a riga_massima
  /// is handed on in pieces of that length (reception keeps a line whole,
  /// however long: the port's bytes are in memory all the same).
  explicit Taglio(const SegniFine& segni,
                  std::size_t riga_massima = std::string::npos)
      : segni_(segni), riga_massima_(riga_massima) {}
  /// Takes the bytes of one read: bit 7 cleared, LF taken as CR, each
  /// finished line trimmed (rifila) and, when not empty, handed to \a riga
  /// ("$" excepted).  True when the read brought an end mark of the
  /// Taglio's: the "$" line, another format's end line (kept as a line:
  /// "END", or one of ETX without STX), EOT, or Ctrl-Z with nothing but
  /// blanks before it on its line.  After an end nothing more is to be
  /// given but lf().  Memory stays below the longest line and a read.
  bool prendi(std::span<const std::uint8_t> letti,
              const std::function<void(std::string_view)>& riga);
  /// After an end, true when one more byte is to be read for the LF behind
  /// the end line's CR: nothing stood after that CR in a read whose last
  /// byte, \a ultimo, was the CR.
  bool vuole_lf(std::uint8_t ultimo) const;
  /// The byte read after the end line's CR: an LF, or text after the end.
  void lf(std::uint8_t b);
  /// The unfinished last line, trimmed; after an end, what came behind the
  /// end in the same read.  Empty when there is none.
  std::string_view resto() const;

 private:
  SegniFine segni_;
  std::size_t riga_massima_;
  std::string testo_;  // characters not yet ended by a CR
};

/// The receive loop.  Runs until an end mark of any format (segni_fine:
/// the "$" line; EOT; Ctrl-Z at the start of a line; a line "END", or one
/// of ETX without STX, both kept as received lines), a stop, a port
/// failure, or (only once a byte has come) more than \a silenzio seconds
/// without bytes.
/// Whatever ends it, every byte read is in the result, and an unfinished
/// last line counts as received without being echoed.
Ricevuto ricevi(const Canale& canale, double silenzio);

}  // namespace zor
