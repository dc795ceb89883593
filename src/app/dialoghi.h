// The dialogues that every command begins with: the job, its survey.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/rilievo.h"

namespace zor {

/// Asks for a job name (see nome_da_risposta); may return "".
std::string nome_lavoro(std::string_view prompt = "Nome Lavoro");

/// Asks, when job \a nome already has downloads, whether to make the next
/// one ("JOB.RIL > Esiste!!  CREO IL NUOVO SCARICO VerNNNN?"); true when it
/// has none or the answer is yes.  Throws Errore "LAVORO PIENO: ..." when
/// the job can hold no further download.
bool nuovo_scarico_confermato(const std::string& nome);

/// Asks for a job and loads its latest survey; prints "LAVORO INESISTENTE"
/// and waits when it has none; nothing on an empty answer.  Warns when the
/// header's record count differs from the records the file holds.
std::optional<Rilievo> apri_rilievo();

/// apri_rilievo for a command that works on stations: a survey without one
/// prints "NON ESISTONO STAZIONI" and waits, and is not returned.
std::optional<Rilievo> apri_rilievo_con_stazioni();

}  // namespace zor
