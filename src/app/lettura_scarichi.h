// A stored download read by its format's reader: the points it holds and
// its conversion into a new elaboration.
#pragma once

#include <cstddef>
#include <functional>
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
    DATI_ERRATI,      // no record, or no station first
    SOLO_COORDINATE,  // coordinates only: kept as file_noti_scarico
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

/// Asked for the units of a download in format \a formato that declares
/// none (chiedi_unita).
using SceltaUnita = std::function<UnitaScelte(std::string_view formato,
                                              const UnitaIncerte& incerte)>;

/// Converts download \a ver of job \a nome into a new elaboration folder
/// (nuova_elaborazione); the survey is dated \a data (YYMMDD).  Nothing is
/// created when the data are refused.  A download that declares no units
/// (Conversione::incerte) is read again before it is stored: in the angle
/// unit its values settle, or else in the units \a scegli gives; without
/// \a scegli it stays as its reader guessed.  Nothing is asked of a
/// download that would be refused in any units.  Throws Errore when a file
/// cannot be read or written, and when the download would make more
/// records than a survey file holds (another maker's beyond 32 MB without
/// reading it).
Elaborazione elabora_scarico(std::string_view nome, std::string_view ver,
                             std::string_view data,
                             const SceltaUnita& scegli = {});

/// The points download \a ver of job \a nome holds, as punti_scarico
/// counts them: our own label family and a download of no known format
/// are counted as their lines come off the file, a block at a time, so
/// that a large .RIL is never held whole; another maker's download is read
/// whole, unless it is too large to be a survey (its conversion refuses it:
/// 0 points).  Throws Errore when a file cannot be read.
std::size_t punti_salvati(std::string_view nome, std::string_view ver);

}  // namespace zor
