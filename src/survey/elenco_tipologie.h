// The lines of the typology lists: the editor's two columns and the
// 80-column listing.
#pragma once

#include <string>
#include <vector>

#include "formats/tipologie.h"

namespace zor {

/// The editor's list: the codes in ascending order in two columns, the
/// first half (rounded up) on the left.
std::vector<std::string> righe_elenco_tipologie(const Tipologie& tip);

/// The 80-column listing of the codes from \a da to \a a, both included.
std::vector<std::string> righe_stampa_tipologie(const Tipologie& tip,
                                                long long da, long long a);

}  // namespace zor
