// The computation's questions on the console.
#include "app/calcolo.h"

#include <iostream>
#include <string_view>
#include <unordered_set>

#include "app/console.h"

namespace zor {

namespace {

// Each line of the computation goes to standard output, and each number is asked through the
// console's chiedi_num, so accepting a default returns it rounded to 4 decimals.
class DialogoConsole : public Dialogo {
 public:
  void scrivi(std::string_view riga) override { std::cout << riga << '\n'; }
  double chiedi_num(std::string_view prompt, double def) override {
    return zor::chiedi_num(prompt, def);
  }
};

}  // namespace

std::vector<PuntoNoto> punti_noti(const NotiRilievo& noti) {
  // Control points come first; a download point is added only when no control point has its name,
  // so on a shared name the control point wins.
  std::vector<PuntoNoto> punti = noti.capisaldi;
  std::unordered_set<std::string_view> dati;
  for (const PuntoNoto& p : noti.capisaldi)
    dati.insert(p.nome);
  // Only control names go into dati, so a name repeated within the download is added each time.
  for (const PuntoNoto& p : noti.scarico.punti)
    if (!dati.count(p.nome))
      punti.push_back(p);
  return punti;
}

Calcolo calcola(const Rilievo& ril) { return calcola(ril, carica_noti(ril)); }

Calcolo calcola(const Rilievo& ril, const NotiRilievo& noti) {
  DialogoConsole console;
  // With nothing known, the computation runs without known points or orientations.
  if (noti.vuoto())
    return Calcolo(ril, console);
  return Calcolo(ril, console, punti_noti(noti), noti.scarico.orientamenti);
}

}  // namespace zor
