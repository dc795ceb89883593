// Fuzz target: loading a survey file.  A file that loads, once saved, loads
// back to the same records.
#include <vector>

#include "base/errore.h"
#include "formats/rilievo.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using zor::fuzz::verifica;
  const std::optional<zor::Rilievo> ril = zor::fuzz::rilievo(d, n);
  if (!ril)
    return 0;
  verifica(ril->rec.size() <= n / zor::RIC_REC, "more records than bytes");
  // A date or a record type outside ASCII cannot be written back; nothing
  // else that loads may stop a save.
  bool rifiutato = false;
  for (const unsigned char c : ril->data)
    rifiutato |= c > 0x7F;
  for (const auto& r : ril->rec)
    rifiutato |= static_cast<unsigned char>(r.tipo) > 0x7F;
  // Every whole record loads; the header's count cannot name more than these.
  rifiutato |= ril->rec.size() > 32767;
  std::vector<std::uint8_t> salvato;
  try {
    salvato = ril->a_byte();
  } catch (const zor::Errore&) {
    verifica(rifiutato, "a survey that loads cannot be saved");
    return 0;
  }
  verifica(!rifiutato, "a survey saved with bytes it cannot hold");
  const auto riletto = zor::fuzz::da_byte(salvato);
  verifica(riletto.data == ril->data, "date changed by a save");
  verifica(riletto.rec.size() == ril->rec.size(), "records lost by a save");
  for (std::size_t i = 0; i < ril->rec.size(); ++i) {
    zor::Record atteso = ril->rec[i];
    if (atteso.stazione())  // a station stores only its height
      atteso.az = atteso.zen = atteso.dist = 0.0;
    verifica(riletto.rec[i] == atteso, "record changed by a save");
  }
  for (const auto& b : ril->stazioni())
    verifica(b.stazione->stazione(), "a block without its station");
  return 0;
}
