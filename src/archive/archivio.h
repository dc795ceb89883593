// The jobs folder: jobs, their numbered download and elaboration folders,
// and the lookups over them.  All paths are relative to the jobs folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/punti_noti.h"
#include "formats/rilievo.h"

namespace zor {

/// job / download / job + ending, e.g. CASCINA/Ver0001/CASCINA.RIL.
std::filesystem::path file_scarico(std::string_view nome, std::string_view ver,
                      std::string_view finale);

/// job / download / elaboration / job: the prefix of an elaboration's files.
std::filesystem::path base_elab(std::string_view nome, std::string_view ver,
                   std::string_view elab);

/// base_elab followed by \a finale (".RIC", "C.PRN", ...).
std::filesystem::path file_elab(std::string_view nome, std::string_view ver,
                   std::string_view elab, std::string_view finale);

/// The number of a folder named exactly \a prefisso and four digits 0-9,
/// or nothing.
std::optional<int> numero_cartella(std::string_view nome,
                                   std::string_view prefisso);

/// Names of the numbered subfolders of \a cartella with \a prefisso, in
/// ascending order; empty when \a cartella is not a folder.
std::vector<std::string> sottocartelle(const std::filesystem::path& cartella,
                                       std::string_view prefisso);

/// The highest folder number; a job or a download holds no folder beyond it.
inline constexpr int NUMERO_MAX = 9999;

/// The name the next numbered subfolder will get: highest number plus one,
/// four digits.  Throws Errore "LAVORO PIENO: ..." when the highest is
/// NUMERO_MAX: a fifth digit would give a folder that no lookup finds.
std::string prossima_cartella(const std::filesystem::path& cartella,
                              std::string_view prefisso);

/// Creates the next numbered subfolder (and missing parents) and returns its
/// name.  Throws Errore when the numbers are used up (as prossima_cartella),
/// or when the folder already exists or cannot be made.
std::string nuova_cartella(const std::filesystem::path& cartella, std::string_view prefisso);

/// The job's download folders, oldest first.
std::vector<std::string> scarichi(std::string_view nome);

/// The download's elaboration folders that hold JOB.RIC, oldest first.
std::vector<std::string> elaborazioni(std::string_view nome,
                                      std::string_view ver);

/// The highest-numbered download holding JOB.RIL.
std::optional<std::string> ultimo_scarico(std::string_view nome);

/// The newest elaboration of the newest download that has any.
std::pair<std::optional<std::string>, std::optional<std::string>>
ultima_elaborazione(std::string_view nome);

/// Folders of the jobs folder holding at least one download folder, sorted.
std::vector<std::string> elenco_lavori();

/// The modification date of \a p as DD/MM/YYYY, or "" when it is missing.
std::string data_file(const std::filesystem::path& p);

/// "JOB del dd/mm/yyyy - VerNNNN del ... - ElabVerNNNN del ...".
std::string titolo_lavoro(std::string_view nome, std::string_view ver = {},
                          std::string_view elab = {},
                          std::string_view data_elab = {});

/// Today's local date as a survey file stores it: YYMMDD.
std::string data_odierna();

/// The folder, the file prefix and the .RIC file of \a ril's elaboration.
std::filesystem::path cartella_rilievo(const Rilievo& ril);
std::filesystem::path base_rilievo(const Rilievo& ril);
std::filesystem::path file_rilievo(const Rilievo& ril);

/// titolo_lavoro of \a ril's job, download and elaboration with its date.
std::string titolo_rilievo(const Rilievo& ril);

/// Loads JOB/ver/elab/JOB.RIC (see Rilievo::da_byte).
Rilievo carica_rilievo(std::string_view nome, std::string_view ver,
                       std::string_view elab);

/// A survey as its file gave it, with Rilievo::conteggi_byte of the file.
struct RilievoLetto {
  Rilievo ril;
  std::pair<int, std::size_t> conteggi;
};
/// Loads JOB/ver/elab/JOB.RIC as carica_rilievo does.
RilievoLetto leggi_rilievo(std::string_view nome, std::string_view ver,
                           std::string_view elab);

/// Rilievo::conta_byte of JOB/ver/elab/JOB.RIC.
std::pair<int, int> conta_rilievo(std::string_view nome, std::string_view ver,
                                  std::string_view elab);

/// Creates the elaboration's folder and replaces JOB.RIC atomically, a
/// record at a time.  Every record is checked before the disk is touched,
/// so a value that cannot be stored leaves the previous file as it was.
void salva_rilievo(const Rilievo& ril);

/// What a new elaboration did with the companions of the ones before it.
struct Compagni {
  /// The companions left behind because they were empty.
  std::vector<std::string> vuoti;
  /// The companions that the newest elaboration before lacked, taken from
  /// an older one: {the one it lacked, the one copied}.
  std::vector<std::pair<std::string, std::string>> ripresi;
};

/// Stores \a ril in a new elaboration folder of its download (ril.nome,
/// ril.ver) and sets ril.elab to it.  The
/// companions .ZOR and .LIN come first, each from the job's newest
/// elaboration that has it, with their dates; an empty one is not copied.
/// Then what the download knows, \a noti, in files of its own
/// (scrivi_noti_scarico): they are the download's, so they are made from it
/// and never taken from another elaboration.
/// JOB.RIC is written last: the folder is an elaboration only once whole.
/// Throws Errore, before any folder is made, when the survey cannot be
/// encoded (Rilievo::verifica_codifica), and when a folder or a file cannot
/// be made, after removing the new folder.
Compagni nuova_elaborazione(Rilievo& ril, const NotiScarico& noti = {});

/// The job name part of an answer: trimmed, upper-cased, extension removed,
/// first 8 characters.  A name holding "/", "\\" or ":", or that is "." or
/// "..", gives "" (no job): it would lead outside the job's own folder.  So
/// does a name holding a control character (0x00-0x1F, 0x7F), which no
/// folder should carry, and the rescue folder's name.
std::string nome_da_risposta(std::string_view risposta);

}  // namespace zor
