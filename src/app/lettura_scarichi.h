// A stored download read by its format's reader: the points it holds and
// its conversion into a new elaboration.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "instrument/mappatura.h"

namespace zor {

/// What converting a download into a new elaboration came to.
struct Elaborazione {
  /// Why no elaboration was made.
  enum class Rifiuto {
    NESSUNO,          // the elaboration was made: conversione->ril
    FORMATO,          // no known format: prima_riga says what came
    NESSUNA_BATTUTA,  // conversione->rifiuto says why
    NON_LEGGIBILE,    // a format told apart but not read yet: the same
    DATI_ERRATI,      // no record, or no station first
  };
  Rifiuto rifiuto = Rifiuto::NESSUNO;
  std::string prima_riga;  // for FORMATO; may be ""
  /// What the format's reader made of the download; absent for FORMATO.
  std::optional<Conversione> conversione;
  /// The companions of the previous elaboration left behind because they
  /// were empty.
  std::vector<std::string> vuoti;
  /// The companions the previous elaboration lacked, copied from an older
  /// one: {the one it lacked, the one copied}.
  std::vector<std::pair<std::string, std::string>> ripresi;
};

/// Converts download \a ver of job \a nome into a new elaboration folder
/// (nuova_elaborazione); the survey is dated \a data (YYMMDD).  Nothing is
/// created when the data are refused.  Throws Errore when a file cannot be
/// read or written.
Elaborazione elabora_scarico(std::string_view nome, std::string_view ver,
                             std::string_view data);

/// The observations download \a ver of job \a nome holds when it is in
/// another maker's format (osservazioni_altro_formato); nullopt for our own
/// label family, which is not read past its first lines, and for a
/// download of no known format.  Throws Errore when a file cannot be read.
std::optional<std::size_t> osservazioni_altro_formato_salvato(
    std::string_view nome, std::string_view ver);

}  // namespace zor
