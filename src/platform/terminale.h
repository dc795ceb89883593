// The terminal as the program sees it: lines, terminal tests, screen
// clearing and the user interrupt.
#pragma once

#include <string>

namespace zor::piattaforma {

enum class Lettura { RIGA, FINE, INTERROTTA };

/// Reads one line of standard input into \a riga, without its LF.  Returns
/// FINE at the end of input (an unfinished last line still comes first as a
/// RIGA), and INTERROTTA as soon as Ctrl+C has been pressed, whether it came
/// before or during the wait.  The flag itself is left for
/// interruzione_richiesta().
Lettura leggi_riga_stdin(std::string& riga);

/// True when standard input is an interactive terminal (not a pipe, a file
/// or the null device).
bool stdin_terminale();

/// True when standard output is an interactive terminal.
bool stdout_terminale();

/// Clears the screen as "clear" (or "cls" on Windows) does.  The caller
/// decides whether the output is a terminal.
void cancella_schermo();

/// Installs the Ctrl+C handler, and the handler of the system's request to
/// end (SIGTERM, SIGHUP when the terminal goes away; on Windows the
/// console's close, log-off and shutdown events).  The handlers only set
/// flags; they do not restart interrupted reads, so a blocked read returns.
/// A closed pipe or socket (SIGPIPE) becomes an ordinary write error.
void installa_interruzione();

/// Reports whether Ctrl+C was pressed since the last call, and clears it.
/// Once the system has asked the program to end it stays true, so that
/// every wait ends as after Ctrl+C.
bool interruzione_richiesta();

/// The exit status the program ends with when the system asked it to end
/// (128 + the signal's number), or 0 while it has not.
int chiusura_richiesta();

/// Makes the console exchange UTF-8 text where the system needs to be told
/// (the Windows console); does nothing elsewhere.
void prepara_console();

}  // namespace zor::piattaforma
