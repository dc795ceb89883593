// Questions whose answers must fit the fields of the survey file and of the
// typology table, asked again at once instead of failing at the save.
#pragma once

#include <string_view>

namespace zor {

/// chiedi_num that also refuses a number the 8-byte format cannot hold
/// (in_mbf8), with the same "  valore numerico non valido" and the question
/// again.  \a def must fit (values read from a file always do).
double chiedi_valore(std::string_view testo, double def);

/// chiedi_int limited to a signed 16-bit number, -32768 to 32767; other
/// whole numbers get "  numero intero non valido" and the question again.
int chiedi_int16(std::string_view testo, int def);

}  // namespace zor
