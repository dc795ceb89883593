// The computation's questions on the console.
#include "app/calcolo.h"

#include <iostream>

#include "app/console.h"

namespace zor {

namespace {

class DialogoConsole : public Dialogo {
 public:
  void scrivi(std::string_view riga) override { std::cout << riga << '\n'; }
  double chiedi_num(std::string_view prompt, double def) override {
    return zor::chiedi_num(prompt, def);
  }
};

}  // namespace

Calcolo calcola(const Rilievo& ril) {
  DialogoConsole console;
  return Calcolo(ril, console);
}

}  // namespace zor
