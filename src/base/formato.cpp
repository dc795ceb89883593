// Text fields of the report and export lines.
#include "base/formato.h"

namespace zor::campi {

char* scrivi_testo(char* out, std::string_view t, int larghezza, int massimo,
                   bool a_destra) {
  if (larghezza <= 0 &&
      (massimo < 0 || t.size() <= static_cast<std::size_t>(massimo)))
    return std::copy(t.begin(), t.end(), out);  // nothing to cut or pad
  // Widths and cuts count characters, not bytes.  ASCII and two-byte
  // characters (Latin, Greek, Cyrillic: all of code page 437's letters) are
  // one column each, as fmt counts them; any other text goes through fmt,
  // which gives East Asian characters two columns.
  std::size_t caratteri = 0;
  std::size_t taglio = t.size();  // bytes of the first \a massimo characters
  for (std::size_t i = 0; i < t.size();) {
    if (massimo >= 0 && caratteri == static_cast<std::size_t>(massimo) &&
        taglio == t.size())
      taglio = i;
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < t.size() &&
               (static_cast<unsigned char>(t[i + 1]) & 0xC0) == 0x80) {
      i += 2;
    } else if (massimo >= 0) {
      return a_destra ? fmt::format_to(out, "{:>{}.{}}", t, larghezza, massimo)
                      : fmt::format_to(out, "{:<{}.{}}", t, larghezza, massimo);
    } else {
      return a_destra ? fmt::format_to(out, "{:>{}}", t, larghezza)
                      : fmt::format_to(out, "{:<{}}", t, larghezza);
    }
    ++caratteri;
  }
  if (massimo >= 0 && caratteri > static_cast<std::size_t>(massimo))
    caratteri = static_cast<std::size_t>(massimo);
  const int vuoto = larghezza - static_cast<int>(caratteri);
  if (a_destra)
    out = spazi(out, vuoto);
  out = std::copy_n(t.data(), taglio, out);
  if (!a_destra)
    out = spazi(out, vuoto);
  return out;
}

}  // namespace zor::campi
