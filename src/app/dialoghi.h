// The dialogues that every command begins with: the job, its survey; and
// the units of a download that declares none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/rilievo.h"
#include "instrument/unita_incerte.h"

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

/// Asks the units of a download in \a formato that does not declare them,
/// before it is converted: the angles when \a u.angoli (1 gon, 2 degrees
/// DDD.MMSS, 3 decimal degrees), the distances when \a u.distanze (1
/// metres, 2 feet), each with the proposal of the values as its default and
/// the reason on one line above.  Any other answer is asked again; at the
/// end of input the proposals stand.  Returns the kinds asked.
UnitaScelte chiedi_unita(std::string_view formato, const UnitaIncerte& u);

}  // namespace zor
