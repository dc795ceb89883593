// What the survey editor works out without the console.
#include "survey/editor_rilievo.h"

#include <charconv>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "formats/codepage.h"

namespace zor {

// True only for these exact one-character strings; "", "<<" or a letter give false.
bool tipo_osservazione(std::string_view t) {
  return t == "." || t == "<" || t == ">" || t == "*";
}

// The answer is uppercased before splitting, so "d 12" gives parola "D" and n 12. n is set only
// when the second word is all digits and fits in size_t; "d 1x" or no second word leave it at its
// default.
ComandoStazione leggi_comando(const std::string& risposta) {
  std::istringstream in(maiuscolo(risposta));
  ComandoStazione c;
  std::string numero;
  in >> c.parola >> numero;
  if (!numero.empty() &&
      numero.find_first_not_of("0123456789") == std::string::npos) {
    std::size_t v = 0;
    const auto [fine, err] =
        std::from_chars(numero.data(), numero.data() + numero.size(), v);
    // Too many digits for any position: out of range, like any large n.
    if (err == std::errc())
      c.n = v;
  }
  return c;
}

// The widths here must match those in riga_editor so the header stays over its columns; the label
// of the distance column follows the same orizz flag.
std::string testata_editor(bool orizz) {
  return fmt::format("{:>3} {:1} {:<5} {:>3} {:<16} {:<12} {:>9} {:>9} {:>9} {:>6}",
                     "N.", "T", "Punto", "Cod", "Tipo", "Descrizione",
                     "Azimut", "Zenit", orizz ? "Dist.Or." : "Dist.Inc.",
                     "H Rif.");
}

// orizz picks the horizontal distance from dist_or() or the slope distance dist as stored,
// matching the header's label.
std::string riga_editor(std::size_t n, const Record& r, const Tipologie& tip,
                        bool orizz) {
  return fmt::format(
      "{:>3} {:1} {:<5} {:>3} {:<16} {:<12} {:>9.4f} {:>9.4f} {:>9.3f} "
      "{:>6.3f}",
      n, r.tipo, r.nome, r.cod, primi(tip.descr(r.cod), 16),
      primi(r.desc, 12), r.az, r.zen, orizz ? r.dist_or() : r.dist, r.h);
}

// False as soon as any byte is above 0x7F, so only plain ASCII text passes; an empty string
// passes.
bool data_scrivibile(const Rilievo& ril) {
  for (const unsigned char c : ril.data)
    if (c > 0x7F)
      return false;
  return true;
}

}  // namespace zor
