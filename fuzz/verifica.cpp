// Fuzz target: a survey file from outside, checked as command 18 checks it.
// The closures, the repeated points, the report and the drawing come out of
// any survey; every closure leg and every repeated spread is a number or an
// infinity, never a negative length; the drawing is one SVG document with
// no control character, whatever the names hold.
#include <cmath>
#include <string>
#include <vector>

#include "base/errore.h"
#include "archive/archivio.h"
#include "formats/rilievo.h"
#include "output/disegno_verifica.h"
#include "output/verifica.h"
#include "survey/calcolo.h"
#include "survey/verifica.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  const std::optional<zor::Rilievo> ril = zor::fuzz::rilievo(d, n);
  if (!ril)
    return 0;
  zor::fuzz::Invio invio;
  const zor::Calcolo calc(*ril, invio);
  const auto chiuse = zor::chiusure(calc.stazioni);
  const auto doppi = zor::ripetuti(calc.stazioni);
  for (const auto& c : chiuse) {
    verifica(c.lati >= 3, "a closure of fewer than three legs");
    verifica(!(c.lunghezza < 0), "a negative traverse length");
  }
  for (const auto& r : doppi) {
    verifica(r.volte >= 2, "a repeated point seen once");
    verifica(!(r.e < 0) && !(r.n < 0) && !(r.q < 0), "a negative spread");
    verifica(!r.stazioni.empty(), "a repeated point from no station");
  }
  const auto righe =
      zor::righe_verifica(titolo_rilievo(*ril), chiuse, doppi, 0.05);
  verifica(!righe.empty(), "an empty report");
  const std::string svg =
      zor::svg_rilievo(calc.stazioni, doppi, 0.05, "CASCINA\x01", "01/01/2026");
  verifica(svg.ends_with("</svg>\n") && svg.find("</svg>") == svg.size() - 7,
           "the drawing is not one SVG document");
  for (const char c : svg)
    verifica((static_cast<unsigned char>(c) >= 0x20 && c != '\x7F') ||
                 c == '\n',
             "a control character in the drawing");
  return 0;
}
