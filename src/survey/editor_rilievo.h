// What the survey editor works out without the console: the lines of its
// station screen, the command typed there, the checks of a type and a date.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formats/rilievo.h"
#include "formats/tipologie.h"

namespace zor {

/// True when \a t is one of the four observation types ". < > *".
bool tipo_osservazione(std::string_view t);

/// The command of the station screen: its first word upper-cased, and the
/// second word as a number when it is all digits and fits a position.
struct ComandoStazione {
  std::string parola;
  std::optional<std::size_t> n;
};
ComandoStazione leggi_comando(const std::string& risposta);

/// The column heads of the station screen; \a orizz names the horizontal
/// distance in place of the slope one.
std::string testata_editor(bool orizz);

/// Observation \a n of the station screen: its fields and the first 16
/// characters of its typology; with \a orizz the horizontal distance.
std::string riga_editor(std::size_t n, const Record& r, const Tipologie& tip,
                        bool orizz);

/// True when the survey's date can be written back: the header holds it as
/// six 7-bit characters, and a byte of a damaged file was read as U+FFFD.
bool data_scrivibile(const Rilievo& ril);

}  // namespace zor
