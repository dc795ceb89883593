// Where a job keeps what is known before its computation: the control
// points the surveyor gives the job, and what each download knows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/punti_noti.h"
#include "formats/rilievo.h"

namespace zor {

/// The job's control points, JOB/JOB.CAP: written, edited or imported by
/// the surveyor, used by every elaboration of the job.
std::filesystem::path file_capisaldi(std::string_view nome);

/// What the download of \a ril's elaboration knows, beside its survey:
/// JOB.NOT the coordinates it states, JOB.ORI the orientations it
/// recorded, JOB.STR the coordinates the instrument computed.
std::filesystem::path file_noti(const Rilievo& ril);
std::filesystem::path file_orientamenti(const Rilievo& ril);
std::filesystem::path file_strumento(const Rilievo& ril);

/// Everything known before \a ril is computed.
struct NotiRilievo {
  std::vector<PuntoNoto> capisaldi;  // the job's
  NotiScarico scarico;               // the elaboration's download's
  bool vuoto() const { return capisaldi.empty() && scarico.vuoto(); }
};

/// Whether the coordinates the instrument computed are read too: only the
/// check compares with them, and they are as many as the sights.
enum class ConStrumento { NO, SI };

/// Reads the job's control points and the elaboration's files; a file
/// missing is nothing known.  Throws Errore naming the file and the line
/// that cannot be read (leggi_punti_noti), before anything else is done.
NotiRilievo carica_noti(const Rilievo& ril,
                        ConStrumento strumento = ConStrumento::NO);

/// Reads JOB/JOB.CAP; empty when missing.  Throws as carica_noti.
std::vector<PuntoNoto> carica_capisaldi(std::string_view nome);

/// Replaces JOB/JOB.CAP atomically with \a punti.
void salva_capisaldi(std::string_view nome,
                     const std::vector<PuntoNoto>& punti);

/// Puts \a punti into JOB/JOB.CAP, atomically: a point of a name the file
/// gives replaces that line, the others are added at the end, and every
/// line the surveyor wrote stays as it is (testo_punti_aggiunti); a
/// missing file is written whole.  Returns how many points replaced one.
/// Throws as carica_noti when the file cannot be read, before writing.
std::size_t aggiungi_capisaldi(std::string_view nome,
                               const std::vector<PuntoNoto>& punti);

/// A download of coordinates only keeps them beside it, JOB/ver/JOB.NOT:
/// it has no elaboration.
std::filesystem::path file_noti_scarico(std::string_view nome,
                                        std::string_view ver);
/// Writes JOB/ver/JOB.NOT atomically.
void salva_noti_scarico(std::string_view nome, std::string_view ver,
                        const std::vector<PuntoNoto>& punti);

/// A station of the survey after the editor: its name, and its place among
/// the stations of the survey as it was loaded (from 0), or -1 for a
/// station the editor added.
struct StazioneModificata {
  std::string nome;
  int prima = -1;
};

/// The recorded orientations \a o moved to the set-ups they belonged to
/// once the editor has renamed, deleted or added stations: \a prima names
/// the stations as loaded, \a dopo the stations as saved.  An orientation
/// follows its set-up (new name, new set-up number); one of a deleted
/// set-up, or of no set-up of the survey as loaded, is dropped, so that it
/// can never orient another set-up.
std::vector<OrientamentoNoto> orientamenti_riportati(
    const std::vector<OrientamentoNoto>& o,
    const std::vector<std::string>& prima,
    const std::vector<StazioneModificata>& dopo);

/// Reads \a ril's JOB.ORI; nothing when there is none.  Throws as
/// carica_noti.
std::optional<std::vector<OrientamentoNoto>> carica_orientamenti(
    const Rilievo& ril);

/// Replaces \a ril's JOB.ORI atomically with \a o.
void salva_orientamenti(const Rilievo& ril,
                        const std::vector<OrientamentoNoto>& o);

/// Writes the files of what \a noti holds into \a ril's elaboration folder,
/// each atomically; a kind with nothing known writes no file.  The
/// instrument's coordinates carry the download's line as their origin
/// ("riga 12"); the file puts the download's file before it.
void scrivi_noti_scarico(const Rilievo& ril, const NotiScarico& noti);

}  // namespace zor
