// Console operations shared by every screen.
#include "app/console.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include <fmt/format.h>

#include "base/errore.h"
#include "formats/codepage.h"
#include "base/numeri.h"
#include "base/testo.h"
#include "platform/terminale.h"

namespace zor {

namespace {

// Where the answers come from when they do not come from the keyboard.
std::istream* risposte = nullptr;

// Set by each keyboard read and used by input_finito only while no script is set.
bool stdin_finito = false;

}  // namespace

void leggi_risposte_da(std::istream* script) {
  risposte = script;
}

bool leggi_riga(std::string& riga) {
  std::cout.flush();
  riga.clear();
  bool letta;
  if (risposte) {
    // With a script, getline fails at the end of the stream and the stream's eof then answers
    // input_finito.
    letta = static_cast<bool>(std::getline(*risposte, riga));
  } else {
    const auto esito = piattaforma::leggi_riga_stdin(riga);
    stdin_finito = esito == piattaforma::Lettura::FINE;
    letta = esito == piattaforma::Lettura::RIGA;
  }
  // Checked after the read, so Ctrl+C while waiting throws even when a line came back.
  if (piattaforma::interruzione_richiesta())
    throw Interrotto{};
  if (!letta)
    return false;
  // Drops the CR of a CRLF line end.
  if (!riga.empty() && riga.back() == '\r')
    riga.pop_back();
  return true;
}

bool input_finito() {
  return risposte ? risposte->eof() : stdin_finito;
}

void pulisci() {
  if (!piattaforma::stdout_terminale())
    return;
  std::cout.flush();
  piattaforma::cancella_schermo();
}

void titolo(std::string_view testo) {
  pulisci();
  const std::string riga(78, '=');
  // A leading space, the text padded to 40 and the version cut and right-aligned to 36 fill 77 of
  // the 78 columns.
  std::cout << riga << '\n'
            << fmt::format(" {:<40}{:>36}", testo, VERSIONE.substr(0, 36))
            << '\n'
            << riga << '\n';
}

void attendi(std::string_view messaggio) {
  std::cout << '\n' << messaggio;
  std::string riga;
  leggi_riga(riga);
}

std::string chiedi(std::string_view testo,
                   const std::optional<std::string>& def) {
  std::cout << testo;
  if (def && !def->empty())
    std::cout << " [" << *def << ']';
  std::cout << ": ";
  std::string riga;
  if (!leggi_riga(riga))
    riga.clear();
  const std::string_view risposta = spazi_via(riga);
  if (risposta.empty())
    return def.value_or(std::string());
  return std::string(risposta);
}

std::string chiedi(std::string_view testo, long long def) {
  return chiedi(testo, std::optional<std::string>(std::to_string(def)));
}

double chiedi_num(std::string_view testo, double def) {
  for (;;) {
    std::string r = chiedi(testo, std::optional<std::string>(fmt_num(def)));
    // A decimal comma becomes a dot: "12,5" is read as 12.5.
    for (char& c : r)
      if (c == ',')
        c = '.';
    if (const auto v = leggi_numero(r))
      return *v;
    std::cout << "  valore numerico non valido\n";
  }
}

long long chiedi_int(std::string_view testo, long long def) {
  for (;;) {
    if (const auto v = leggi_intero(chiedi(testo, def)))
      return *v;
    std::cout << "  numero intero non valido\n";
  }
}

bool si_no(std::string_view domanda, std::string_view def) {
  const std::string r =
      chiedi(fmt::format("{} (S/N)", domanda), std::string(def));
  // An empty answer takes the default; "si" upper-cased is "SI" and counts as yes, any other
  // answer counts as no.
  return maiuscolo(r).starts_with('S');
}

}  // namespace zor
