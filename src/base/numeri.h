// Numbers as the files and reports write them: fixed notation, fast.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zor {

/// \a v in fixed notation with \a decimali decimals (0 to 20), rounded
/// exactly as fmt's "{:.Nf}" and printf's "%.*f" round it, "-0.000" kept.
/// Several times faster than fmt for the many numbers of an export.
std::string fisso(double v, int decimali);

/// fisso written into \a buf, which holds at least 400 bytes; returns the
/// end of what was written.
char* scrivi_fisso(char* buf, double v, int decimali);

/// scrivi_fisso without the zeros that end the decimals, nor a point left
/// last: 12.500 is "12.5", 3.000 is "3", -0.000 is "-0".
char* scrivi_corto(char* buf, double v, int decimali);

/// The value the text of scrivi_fisso(v, decimali) reads back as
/// (leggi_numero), without the text where it can: NaN for a text that is
/// no number ("inf", "nan").  -0.001 with 2 decimals gives -0.0.
double riletto_fisso(double v, int decimali);

/// The decimal digits of \a n written at \a p; returns their end.
char* scrivi_naturale(char* p, std::uint64_t n);

/// Fixed notation with 4 decimals, trailing zeros and point removed, "-0"
/// written as "0".  Examples: 2.0 -> "2", 1.23456 -> "1.2346".
std::string fmt_num(double v);

/// Reads a decimal number written with a point: optional sign, digits with
/// at most one point, optional exponent.  Nothing else may stand in the
/// text.
std::optional<double> leggi_numero(std::string_view testo);

/// Reads a whole number: optional sign and decimal digits only.
std::optional<long long> leggi_intero(std::string_view testo);

}  // namespace zor
