// The download formats ZOR reads and the choice among them by content.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/mappatura.h"

namespace zor {

/// A download format.  Adding one is a file with its two functions and a
/// line in FORMATI.  A format told apart but not read has a reader that
/// refuses every download with the reason (non_leggibile).
struct Formato {
  std::string_view nome;
  /// True when one line (bit 7 cleared, trimmed, not empty) has the
  /// format's signature.
  bool (*riconosce)(std::string_view riga);
  /// Reads a whole download: the received lines' bytes, or the raw bytes
  /// when \a grezzi.  May change the bytes in place.
  Conversione (*leggi)(std::span<char> byte, std::string_view nome);
  /// The reader wants the bytes as received (.RAW) rather than the lines.
  bool grezzi;
};

/// In the order they are tried: the first whose signature one of the first
/// lines has is the download's format.
extern const std::array<Formato, 11> FORMATI;

/// Lines looked at to tell the format.
inline constexpr std::size_t RIGHE_RICONOSCIMENTO = 20;

/// The format of a download, from its first RIGHE_RICONOSCIMENTO non-empty
/// lines (a UTF-8 byte order mark, NULs and STX ignored); nullptr when none
/// has its signature there.  The file's name never counts.
const Formato* riconosci(std::string_view byte);

/// Reads a download in format \a f: \a ril holds the bytes of its .RIL
/// file, \a raw those of its .RAW file when it has one; the .RAW bytes are
/// read instead when the format wants them and are there.
Conversione leggi_scarico(const Formato& f, std::string_view nome,
                          std::vector<std::uint8_t> ril,
                          std::optional<std::vector<std::uint8_t>> raw);

/// The observations a reader found: the records that are no station; none
/// when it refused the download.
std::size_t osservazioni(const Conversione& c);

/// The observations a download in another maker's format holds, as its
/// reader finds them (none when it refuses the download); nullopt for our
/// own label family and a download of no known format, whose points are
/// their "5=" lines.  \a ril is the received lines' bytes, \a raw the bytes
/// as received (empty when there are none).
std::optional<std::size_t> osservazioni_altro_formato(std::string ril,
                                                      std::string raw);

/// The refusal of a download in \a formato, recognised but not read: its
/// lines are counted, the summary names the format and says that the
/// download stays as received.
Conversione non_leggibile(std::span<char> byte, std::string_view nome,
                          std::string_view formato);

/// The first non-empty line of \a byte, trimmed, at most 60 characters, for
/// a message.
std::string prima_riga(std::string_view byte);

}  // namespace zor
