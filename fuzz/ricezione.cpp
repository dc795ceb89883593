// Fuzz target: the receive loop, fed from the fuzzer in place of a port.
// The input is a script: a control byte, then the bytes it delivers.  A
// control byte below 0x80 delivers that many bytes plus one in one read; one
// from 0x80 up is a read that finds nothing while the clock moves on by its
// low seven bits in seconds.  When the script ends the port either goes
// silent or fails, as the first byte says; a port silent from the start is
// left with ESC.  Nothing read may be lost, the
// lines must be the trimmed pieces of the stream, and they must come back
// unchanged from the .RIL file written for them.
#include <algorithm>
#include <string>
#include <vector>

#include "base/errore.h"
#include "formats/ril.h"
#include "instrument/conversione.h"
#include "instrument/ricezione.h"
#include "fuzz.h"

namespace {

using Orologio = std::chrono::steady_clock;

// What a .RIL file gives back for a received line: its pieces between line
// ends, without 0x1A (which ends a DOS text), trimmed, the empty ones
// dropped.
void riletta(const std::string& riga, std::vector<std::string>& out) {
  std::string pezzo;
  for (const char c : riga + '\r') {
    if (c == '\r' || c == '\n') {
      if (const auto t = zor::rifila(pezzo); !t.empty())
        out.emplace_back(t);
      pezzo.clear();
    } else if (c != '\x1a') {
      pezzo += c;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  if (n == 0)
    return 0;
  const bool guasto_alla_fine = (d[0] & 1) != 0;
  std::size_t pos = 1;
  Orologio::time_point ora{};
  std::vector<std::uint8_t> consegnati;
  std::size_t echi = 0;
  int letture_vuote = 0;

  const zor::Canale canale{
      [&](std::span<std::uint8_t> buf) -> std::size_t {
        if (pos >= n) {
          if (guasto_alla_fine)
            throw zor::Errore("porta scollegata");
          ora += std::chrono::seconds(1);
          ++letture_vuote;
          // Once a byte has come, 15 s of silence end the reception.
          verifica(consegnati.empty() || letture_vuote <= 16,
                   "silence does not end the reception");
          return 0;
        }
        const std::uint8_t c = d[pos++];
        if (c & 0x80) {
          ora += std::chrono::seconds(c & 0x7F);
          return 0;
        }
        const std::size_t k =
            std::min({std::size_t{c} + 1, n - pos, buf.size()});
        std::copy_n(d + pos, k, buf.begin());
        consegnati.insert(consegnati.end(), d + pos, d + pos + k);
        pos += k;
        return k;
      },
      // Before the first byte only the user ends the wait, with ESC.
      [&] { return consegnati.empty() && letture_vuote > 3; },
      [&] { return ora; },
      [&](const std::string&) { ++echi; },
  };
  const zor::Ricevuto r = zor::ricevi(canale, 15.0);

  verifica(r.grezzi == consegnati, "bytes read are not all kept");
  verifica(echi == r.righe.size() || echi + 1 == r.righe.size(),
           "a finished line was not echoed");
  std::vector<std::string> attese;
  for (std::size_t i = 0; i < r.righe.size(); ++i) {
    const std::string& riga = r.righe[i];
    verifica(!riga.empty() && riga != "$", "an empty or end line was kept");
    // Only what came behind the "$" line, in the same read, is kept whole.
    verifica(riga.find_first_of("\r\n") == std::string::npos ||
                 (r.esito == zor::Esito::FINE && i + 1 == r.righe.size()),
             "a line end inside a line");
    verifica(zor::rifila(riga) == riga, "a line not trimmed");
    for (const char c : riga)
      verifica((static_cast<unsigned char>(c) & 0x80) == 0,
               "bit 7 not cleared");
    riletta(riga, attese);
  }
  verifica(zor::righe_ril(zor::testo_ril(r.righe)) == attese,
           "lines changed by the .RIL file");
  return 0;
}
