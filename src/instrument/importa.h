// A download read from a file (the instrument's memory card or a USB
// stick) instead of the serial line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/ricezione.h"

namespace zor {

/// How many bytes of a file binario looks at before anything is stored.
inline constexpr std::size_t INIZIO_BINARIO = 64 * 1024;

/// The bytes leggi_come_ricezione asks of a file at a time: the block of
/// which TestoUtf8 tells the encoding.
inline constexpr std::size_t BLOCCO_FILE = 4096 * 256;

/// leggi_come_ricezione's work: each line goes to \a presa as long as
/// \a avanti, which \a presa clears to stop the reading, is true.
void leggi_come_ricezione_finche(
    const std::function<std::size_t(std::span<std::uint8_t>)>& leggi,
    const std::function<void(std::span<const std::uint8_t>)>& grezzi,
    const std::function<void(std::string_view)>& presa, const bool& avanti);

/// Reads a file through \a leggi, which fills the buffer it is given as far
/// as the file goes (0 at its end), and takes its bytes as reception takes
/// the bytes of the port: the same lines, the same end marks.  But a file
/// is text in its own encoding (TestoUtf8), not a serial line's 7-bit
/// bytes: its lines are that text as UTF-8, every bit kept.  Every byte
/// read goes to \a grezzi, those after an end mark too, to the end of the
/// file; each line goes to \a riga, which stops the reading by returning
/// false.  Memory: one block of the file and the longest line.  A
/// template, so that a file's hundreds of thousands of lines reach
/// \a riga through one call each, not two.
template <typename Riga>
void leggi_come_ricezione(
    const std::function<std::size_t(std::span<std::uint8_t>)>& leggi,
    const std::function<void(std::span<const std::uint8_t>)>& grezzi,
    Riga&& riga) {
  bool avanti = true;
  leggi_come_ricezione_finche(
      leggi, grezzi,
      [&](std::string_view r) {
        if (avanti)
          avanti = riga(r);
      },
      avanti);
}

/// The bytes of a file taken as reception takes the bytes of the port
/// (leggi_come_ricezione), kept whole.
Ricevuto ricevi_file(std::span<const std::uint8_t> byte);

/// True when \a byte look like no text at all: more than one byte in
/// twenty is a control character other than the blanks, line ends and the
/// framing characters instruments send.
bool binario(std::span<const std::uint8_t> byte);

}  // namespace zor
