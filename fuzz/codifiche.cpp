// Fuzz target: the encodings of the binary files.  MBF8 numbers decode to
// values that encode back to themselves; code page 437 text decodes and
// encodes back to the same bytes; UTF-8 text encodes without failing; a
// file's text in any encoding decodes to UTF-8, whole or a block at a time.
#include <cmath>
#include <string>

#include "base/errore.h"
#include "formats/codepage.h"
#include "formats/mbf8.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  if (n >= 8) {
    const double v = zor::mbf8_a_float(std::span<const std::uint8_t, 8>(d, 8));
    verifica(std::isfinite(v), "an MBF8 field decoded to no number");
    try {
      const zor::Mbf8 b = zor::float_a_mbf8(v);
      verifica(zor::mbf8_a_float(b) == v, "an MBF8 number changed");
    } catch (const zor::Errore&) {
      verifica(false, "a decoded MBF8 number cannot be stored again");
    }
  }
  const std::string_view byte = zor::fuzz::testo(d, n);
  const std::string testo = zor::da_cp437(byte);
  verifica(zor::da_utf8(testo).has_value(), "code page 437 gave bad UTF-8");
  verifica(zor::a_cp437(testo) == byte, "code page 437 text changed");
  const auto esatto = zor::a_cp437_esatto(testo);
  verifica(esatto && *esatto == byte, "code page 437 text not exact");
  // The same bytes as UTF-8 input, as a user or another program may type.
  (void)zor::a_cp437(byte);
  (void)zor::a_cp1252(byte);
  (void)zor::maiuscolo(byte);
  if (const auto u = zor::da_utf8(byte))
    verifica(zor::a_utf8(*u) == byte, "UTF-8 text changed");
  // The same bytes as a file read in: whole, and a few bytes at a time.
  verifica(zor::da_utf8(zor::in_utf8(byte, zor::codifica_di(byte)))
               .has_value(),
           "a file's text decoded to bad UTF-8");
  zor::TestoUtf8 a_blocchi;
  std::string pezzi;
  for (std::size_t i = 0; i < byte.size(); i += 7)
    pezzi += a_blocchi.blocco(byte.substr(i, 7));
  pezzi += a_blocchi.fine();
  verifica(zor::da_utf8(pezzi).has_value(),
           "a file's text decoded a block at a time to bad UTF-8");
  return 0;
}
