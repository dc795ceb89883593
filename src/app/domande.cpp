// Questions whose answers must fit the fields of the files.
#include "app/domande.h"

#include <cassert>
#include <iostream>

#include "app/console.h"
#include "formats/mbf8.h"

namespace zor {

double chiedi_valore(std::string_view testo, double def) {
  for (;;) {
    const double v = chiedi_num(testo, def);
    // A number chiedi_num accepts but in_mbf8 refuses is asked for again, so no value that cannot
    // be stored in the 8-byte field leaves this function.
    if (in_mbf8(v))
      return v;
    std::cout << "  valore numerico non valido\n";
  }
}

int chiedi_int16(std::string_view testo, int def) {
  // The assert is checked only in builds without NDEBUG; the range test below applies to answers
  // alone.
  assert(def >= -32768 && def <= 32767 && "the default must fit 16 bits");
  for (;;) {
    const long long v = chiedi_int(testo, def);
    if (v >= -32768 && v <= 32767)
      return static_cast<int>(v);
    std::cout << "  numero intero non valido\n";
  }
}

}  // namespace zor
