// Fuzz target: reading a PQR point file, as another program may have
// written it, and drawing the DXF of what was read.  Every point read is
// drawn, and every coordinate read is a finite number.
#include <cmath>
#include <string>

#include "base/errore.h"
#include "output/dxf.h"
#include "output/pqr.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  const auto punti = zor::da_testo_pqr(zor::fuzz::testo(d, n));
  for (const auto& p : punti)
    verifica(std::isfinite(p.e) && std::isfinite(p.n) && std::isfinite(p.q),
             "a point read with a coordinate that is not a number");
  const std::string dxf = zor::testo_dxf(punti, 0.5);
  // The drawing is pairs of lines, a group code and its value.
  std::size_t entita = 0;
  bool codice = true, punto = false;
  std::size_t i = 0;
  for (std::size_t fine; (fine = dxf.find("\r\n", i)) != std::string::npos;
       i = fine + 2) {
    const std::string_view riga(dxf.data() + i, fine - i);
    verifica(riga.find_first_of("\r\n") == std::string_view::npos,
             "a line end inside a drawing's line");
    if (codice) {
      verifica(!riga.empty() && riga.find_first_not_of(" -0123456789") ==
                                    std::string_view::npos,
               "a group code that is not a number");
      punto = riga == "0";
    } else if (punto && riga == "POINT") {
      ++entita;
    }
    codice = !codice;
  }
  verifica(i == dxf.size() && codice, "a drawing cut in the middle of a pair");
  verifica(entita == punti.size(), "a point read is not drawn");
  verifica(dxf.ends_with("0\r\nEOF\r\n"), "a drawing without its end");
  return 0;
}
