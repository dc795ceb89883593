// The one-time move of loose job files of the older flat layout into job
// folders.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zor {

/// Extensions, in upper case, of files that never belong to a job: the
/// program's own files, archives and the launcher scripts (".SH", ".CMD").
inline constexpr std::array<std::string_view, 9> NON_DI_LAVORO = {
    ".BAT", ".CFG", ".EXE", ".ICO", ".INI", ".MP4", ".ZIP", ".SH", ".CMD"};

/// The old copies folder inside the jobs folder.
inline constexpr std::string_view CARTELLA_COPIE = "COPIE_ZOR";

/// The list of what a move is about to do, in the jobs folder from the
/// moment its archive is complete until its last file has moved.  A move
/// stopped halfway (killed, or failed on a full disk) is taken up from it
/// at the next start, also for a job whose .RIC and .RIL moved already.
/// One line per file: loose job name, job name, file as recorded, joined
/// by tabs.
inline constexpr std::string_view DIARIO_SPOSTAMENTO =
    "ZOR_spostamento_in_corso.txt";

/// Job name -> the files that move with it: a loose file by its name, a
/// copy by "COPIE_ZOR", the path separator and its name.  Only jobs with
/// at least one file are present.
using Gruppi = std::map<std::string, std::vector<std::string>>;

/// Splits a file name into stem and extension (with its dot) at the last
/// ".", unless only dots stand before it: "a.b.ric" -> {"a.b", ".ric"},
/// ".ric" and "CASCINA" -> {name, ""}.
std::pair<std::string, std::string> dividi_nome(std::string_view nome);

/// The loose job files of the jobs folder, grouped by job.  The jobs are
/// the upper-cased stems of the loose .RIC and .RIL files (not cut to 8
/// characters).  A file that would belong to two jobs (ABR.PRN with the
/// jobs AB and ABR) goes with the longer name only.
Gruppi file_sparsi();

/// What the move does with the loose jobs.  A job moves under the name
/// that the job prompt gives for its loose name, so that every command can
/// open it afterwards; a loose name that the prompt would change (longer
/// than 8 characters, or with characters it drops) is a renaming.
struct Piano {
  Gruppi gruppi;                                  ///< the jobs that move
  std::map<std::string, std::string> nuovi_nomi;  ///< loose name -> job name
  /// Jobs that stay loose, untouched, each with the reason shown for it.
  std::vector<std::pair<std::string, std::string>> fermi;
};

/// A line of a stopped move's list that is not acted on.
struct RigaRifiutata {
  std::size_t numero;  ///< counted from 1
  std::string riga;    ///< as it stands in the list
  std::string perche;
};

/// What the list of a stopped move still has to move: its files that are
/// still where they were, grouped by their loose job name, and the names
/// their jobs were moving to.  Empty when there is no such list.
///
/// The list is a file in the jobs folder that anyone may have edited, so
/// a line is taken only when it is one the move itself could have
/// written: a loose job name, the job name the job prompt makes of it, and
/// a regular file of the jobs folder or of COPIE_ZOR that the grouping
/// gives to that loose job (never TIPO.DAT, ZOR.CFG, an archive, the list
/// itself or a folder).  Every other line is refused with its reason and
/// nothing it names is touched.  A line naming a file that is no longer
/// there has moved already and is passed over in silence.  A list far
/// longer than the files where a move takes them from or puts them (more
/// than twice as many lines, and a hundred more) is refused whole
/// (\a elenco_rifiutato says why), one far larger without being read.
struct Ripresa {
  Gruppi gruppi;
  std::map<std::string, std::string> nomi;
  std::vector<RigaRifiutata> rifiutate;
  std::string elenco_rifiutato;
  /// True when there is a list, whatever it held.
  bool elenco = false;
};
Ripresa da_riprendere();

/// Plans the move of \a sparsi.  A renamed job moves only when its new
/// name is free: no other loose job would get it (then none of them
/// moves) and \a occupato (an entry of the jobs folder by that name)
/// says no.  A loose name for which the prompt gives no job stays too.  A
/// job of a stopped move (in \a ripresi) keeps the name it was moving to.
Piano pianifica(const Gruppi& sparsi,
                const std::function<bool(const std::string&)>& occupato,
                const std::map<std::string, std::string>& ripresi = {});

/// How the name of every archive of a move begins.
inline constexpr std::string_view PREFISSO_ARCHIVIO =
    "ZOR_prima_dello_spostamento_";

/// "ZOR_prima_dello_spostamento_YYYYMMDD-hhmmss.zip" for the time \a t;
/// with \a n above 1, "-n" follows the time (a second move within the
/// same second must not find the first one's archive in its way).
std::string nome_archivio(const std::tm& t, int n = 1);

/// Copies every file of \a gruppi into a new archive in the jobs folder
/// (the first of nome_archivio's names for this second that is free),
/// then moves each file into its job's folders; a job in \a nuovi_nomi
/// goes to the folder of its new name, its loose files with the new name
/// in place of the old at the start (CANTIERENORDR.PRN becomes
/// CANTIERER.PRN), its copies under their own names.  Returns the archive's
/// name and the files (as recorded in their groups) left in place because
/// their destination already existed.  Throws on the first failure: before
/// the archive is complete nothing has moved; afterwards what has moved
/// stays moved, and the rest stays where it was.
std::pair<std::string, std::vector<std::string>> sposta_lavori(
    const Gruppi& gruppi,
    const std::map<std::string, std::string>& nuovi_nomi = {});

}  // namespace zor
