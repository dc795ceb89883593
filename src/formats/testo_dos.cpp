// DOS text files: lines in code page 437 ending in CR LF, then one 0x1A.
#include "formats/testo_dos.h"

#include "formats/codepage.h"

namespace zor {

std::string testo_dos(const std::vector<std::string>& righe) {
  // Code page 437 takes at most as many bytes as the UTF-8 text: reserving
  // them spares a growing text its copies and its double memory.
  std::size_t byte = 1;
  for (const auto& r : righe)
    byte += r.size() + 2;
  std::string out;
  out.reserve(byte);
  for (const auto& r : righe)
    aggiungi_riga_dos(out, r);
  out += EOF_DOS;
  return out;
}

void aggiungi_riga_dos(std::string& testo, std::string_view riga) {
  if (ascii(riga))
    testo += riga;  // the same bytes in code page 437
  else
    testo += a_cp437(riga);
  testo += "\r\n";
}

void aggiungi_riga_dos(Tampone& testo, std::string_view riga) {
  if (ascii(riga))
    testo += riga;
  else
    testo += a_cp437(riga);
  testo += "\r\n";
}

void scrivi_testo_dos(Tampone& uscita, const std::vector<std::string>& righe) {
  for (const auto& r : righe)
    aggiungi_riga_dos(uscita, r);
  uscita += EOF_DOS;
}

}  // namespace zor
