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

/// The receive loop.  Runs until an end mark of any format (segni_fine:
/// the "$" line; EOT; Ctrl-Z at the start of a line; a line "END", or one
/// of ETX without STX, both kept as received lines), a stop, a port
/// failure, or (only once a byte has come) more than \a silenzio seconds
/// without bytes.
/// Whatever ends it, every byte read is in the result, and an unfinished
/// last line counts as received without being echoed.  A serial line's
/// byte counts by its low 7 bits (bit 7 is a parity bit or noise); with
/// \a testo the bytes are the UTF-8 text of a file and every bit counts.
Ricevuto ricevi(const Canale& canale, double silenzio, bool testo = false);

}  // namespace zor
