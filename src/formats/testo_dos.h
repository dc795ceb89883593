// DOS text files: lines in code page 437 ending in CR LF, then one 0x1A.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/tampone.h"

namespace zor {

/// The end-of-file byte of every DOS text file.
inline constexpr char EOF_DOS = '\x1A';

/// The bytes of a DOS text file: each line in code page 437 ("?" for what it
/// lacks) followed by CR LF, then one 0x1A byte.
std::string testo_dos(const std::vector<std::string>& righe);

/// One line of it appended to \a testo: in code page 437, then CR LF.
void aggiungi_riga_dos(std::string& testo, std::string_view riga);
void aggiungi_riga_dos(Tampone& testo, std::string_view riga);

/// testo_dos(righe) into \a uscita, the end-of-file byte included.
void scrivi_testo_dos(Tampone& uscita, const std::vector<std::string>& righe);

}  // namespace zor
