// What every fuzz target shares: the libFuzzer entry point, a check that
// stops the run naming the property that failed, the input as a survey
// file, a surveyor who presses Enter at every question of the computation,
// and a converted survey saved and loaded back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/errore.h"
#include "formats/rilievo.h"
#include "survey/calcolo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati,
                                      std::size_t n);

namespace zor::fuzz {

/// Aborts with \a cosa when \a vero is false; the fuzzer keeps the input.
inline void verifica(bool vero, const char* cosa) {
  if (vero)
    return;
  std::fprintf(stderr, "proprietà violata: %s\n", cosa);
  std::abort();
}

inline std::span<const std::uint8_t> byte(const std::uint8_t* d,
                                          std::size_t n) {
  return {d, n};
}

inline std::string_view testo(const std::uint8_t* d, std::size_t n) {
  return {reinterpret_cast<const char*>(d), n};
}

/// \a b as the survey file CASCINA.RIC of job CASCINA; throws Errore when
/// it is none.
inline Rilievo da_byte(std::span<const std::uint8_t> b) {
  return Rilievo::da_byte(b, "CASCINA", "Ver0001", "ElabVer0001",
                          "CASCINA.RIC");
}

/// The input as a survey file; nothing when it is none.
inline std::optional<Rilievo> rilievo(const std::uint8_t* d, std::size_t n) {
  try {
    return da_byte(byte(d, n));
  } catch (const Errore&) {
    return std::nullopt;
  }
}

/// Answers every question with its default, as a surveyor pressing Enter.
class Invio : public Dialogo {
 public:
  void scrivi(std::string_view) override {}
  double chiedi_num(std::string_view, double def) override {
    verifica(++domande_ < 100000, "the computation keeps asking");
    return def;
  }

 private:
  int domande_ = 0;
};

/// A converted survey \a ril saved and loaded back.  Stops the run when it
/// cannot be saved, when a second save changes its bytes or when records
/// are lost.
inline Rilievo salvato_e_riletto(const Rilievo& ril) {
  std::vector<std::uint8_t> salvato;
  try {
    salvato = ril.a_byte();
  } catch (const Errore& e) {
    std::fprintf(stderr, "%s\n", e.what());
    verifica(false, "a converted survey cannot be saved");
  }
  Rilievo riletto = da_byte(salvato);
  verifica(riletto.a_byte() == salvato, "a converted survey changed by a save");
  verifica(riletto.rec.size() == ril.rec.size(), "records lost by a save");
  return riletto;
}

}  // namespace zor::fuzz
