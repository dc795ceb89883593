// Console operations shared by every screen: title block, prompts with
// defaults, waits, and the compact number style.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/versione.h"
#include "base/numeri.h"
#include "base/testo.h"

namespace zor {

/// Reads one line from standard input into \a riga, without its line end
/// (a CR before the LF is dropped too).  Returns false at the end of input.
/// Throws Interrotto when Ctrl+C arrived while waiting.
bool leggi_riga(std::string& riga);

/// From now on the answers are read from \a script instead of standard
/// input (a test's scripted answers); nullptr goes back to standard input.
void leggi_risposte_da(std::istream* script);

/// True once a read has met the end of input: every later prompt takes its
/// default, so a question that would reject the default must give up.
bool input_finito();

/// Clears the screen, only when standard output is a terminal.
void pulisci();

/// pulisci, then the three-line title block.
void titolo(std::string_view testo);

/// Writes an empty line and \a messaggio as a prompt, then waits for Enter.
/// Returns at once at the end of input.
void attendi(std::string_view messaggio = "BATTI INVIO PER CONTINUARE");

/// Asks \a testo with an optional default shown in square brackets (not
/// shown when empty).  Returns the trimmed answer, or the default (or "")
/// when the answer is empty or input has ended.
std::string chiedi(std::string_view testo,
                   const std::optional<std::string>& def = std::nullopt);
/// The same with a whole-number default, shown and returned as digits.
std::string chiedi(std::string_view testo, long long def);

/// Asks for a decimal number (comma accepted); asks again with
/// "  valore numerico non valido" until the answer is a number.  The default
/// is shown with fmt_num, so accepting it returns it rounded to 4 decimals.
double chiedi_num(std::string_view testo, double def = 0.0);

/// Asks for a whole number; asks again with "  numero intero non valido".
long long chiedi_int(std::string_view testo, long long def = 0);

/// Asks \a domanda followed by " (S/N)"; yes when the answer (or, when
/// empty, the default) upper-cased begins with "S".
bool si_no(std::string_view domanda, std::string_view def = "N");

}  // namespace zor
