// The report of command 18: traverse closure and repeated points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/righe.h"
#include "survey/verifica.h"

namespace zor {

/// \a v with \a decimali decimals right-aligned in \a larghezza, as the
/// check writes its figures: a value that rounds to zero is written without
/// its "-" ("-0.0004" to 3 decimals is "0.000").
std::string numero_verifica(double v, int decimali, int larghezza = 0);

/// The lines of the check report: a heading with \a titolo, the closures
/// (or one line for an open traverse), the tolerance line in metres and the
/// repeated points, those beyond \a tolleranza marked.
std::vector<std::string> righe_verifica(std::string_view titolo,
                                        const std::vector<Chiusura>& chiusure,
                                        const std::vector<Ripetuto>& ripetuti,
                                        double tolleranza);

/// The lines that follow the check report when anything was known before
/// the computation: each observed point against its known coordinates or
/// the instrument's (those beyond \a tolleranza marked), then the control
/// points the download gives elsewhere, for which the control point held.
/// Nothing when both lists are empty.
/// The lines go to \a uscita as they are made.
void righe_verifica_noti(const std::vector<Confronto>& confronti,
                         const std::vector<Discordanza>& discordanze,
                         double tolleranza, const UscitaRighe& uscita);

/// The same lines, gathered.
inline std::vector<std::string> righe_verifica_noti(
    const std::vector<Confronto>& confronti,
    const std::vector<Discordanza>& discordanze, double tolleranza) {
  return raccogli_righe([&](const UscitaRighe& u) {
    righe_verifica_noti(confronti, discordanze, tolleranza, u);
  });
}

}  // namespace zor
