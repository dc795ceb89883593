// Where a job keeps what is known before its computation.
#include "archive/noti.h"

#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "archive/archivio.h"
#include "base/errore.h"
#include "platform/file.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// base_rilievo plus an ending, e.g. job / download / elaboration / job followed by ".NOT": the
// elaboration's own files.
fs::path con_finale(const Rilievo& ril, std::string_view finale) {
  fs::path p = base_rilievo(ril);
  p += std::string(finale);
  return p;
}

// The text of \a p, or nothing when there is no such file.  A file beyond
// the bound is refused before it is read.
std::optional<std::string> testo(const fs::path& p) {
  // exists with an error code answers false when it cannot check, so a file whose presence cannot
  // be checked counts as absent.
  std::error_code ec;
  if (!fs::exists(p, ec))
    return std::nullopt;
  const std::uintmax_t n = fs::file_size(p, ec);
  // The bound applies only when the size could be read; the text is then gathered in blocks of
  // 65536 bytes.
  if (!ec && n > PUNTI_NOTI_MAX_BYTE)
    throw Errore(fmt::format("{}: troppo grande ({} byte, al massimo {})",
                             p.string(), n, PUNTI_NOTI_MAX_BYTE));
  std::string t;
  t.reserve(static_cast<std::size_t>(n));
  piattaforma::leggi_a_blocchi(p, std::size_t{1} << 16, [&](std::span<char> b) {
    t.append(b.data(), b.size());
  });
  return t;
}

// The heading of the .ORI file: it names the download's JOB.RIL and the sign rule of the
// correction.
std::string commento_orientamenti(const Rilievo& ril) {
  return fmt::format(
      "Orientamenti registrati nello scarico {}/{}.RIL\n"
      "correzione in gon: azimut = lettura + correzione",
      ril.ver, ril.nome);
}

}  // namespace

// Control points belong to the job, not to an elaboration: JOB/JOB.CAP sits beside the download
// folders.
fs::path file_capisaldi(std::string_view nome) {
  return fs::path(nome) / (std::string(nome) + ".CAP");
}

fs::path file_noti(const Rilievo& ril) { return con_finale(ril, ".NOT"); }
fs::path file_orientamenti(const Rilievo& ril) {
  return con_finale(ril, ".ORI");
}
fs::path file_strumento(const Rilievo& ril) {
  return con_finale(ril, ".STR");
}

// A job without JOB.CAP has no control points: an empty list, not a failure.
std::vector<PuntoNoto> carica_capisaldi(std::string_view nome) {
  const fs::path p = file_capisaldi(nome);
  const std::optional<std::string> t = testo(p);
  return t ? leggi_punti_noti(*t, p.string()) : std::vector<PuntoNoto>{};
}

// Each of .NOT, .ORI and .STR that is missing leaves its part empty. With ConStrumento::NO the
// .STR file is never opened, so neither its size bound nor its parse errors can stop the load.
NotiRilievo carica_noti(const Rilievo& ril, ConStrumento strumento) {
  NotiRilievo n;
  n.capisaldi = carica_capisaldi(ril.nome);
  if (const auto t = testo(file_noti(ril)))
    n.scarico.punti = leggi_punti_noti(*t, file_noti(ril).string());
  if (const auto t = testo(file_orientamenti(ril)))
    n.scarico.orientamenti =
        leggi_orientamenti(*t, file_orientamenti(ril).string());
  if (strumento == ConStrumento::NO)
    return n;
  // Repeated names are allowed here: the instrument file holds one line per sight, coded by the
  // station that observed it, so a point seen from two stations appears twice.
  if (const auto t = testo(file_strumento(ril)))
    n.scarico.strumento = leggi_punti_noti(*t, file_strumento(ril).string(),
                                           NomiRipetuti::AMMESSI);
  return n;
}

// The job folder is made first, so a job with no download folder can still get its JOB.CAP; the
// file is replaced whole by punti.
void salva_capisaldi(std::string_view nome,
                     const std::vector<PuntoNoto>& punti) {
  piattaforma::crea_cartella(fs::path(nome));
  piattaforma::scrivi_atomico(
      file_capisaldi(nome),
      testo_punti_noti(punti, fmt::format("Punti noti (capisaldi) del "
                                          "lavoro {}",
                                          nome)));
}

// Returns how many existing points testo_punti_aggiunti replaced, counted through sostituiti; with
// no JOB.CAP the points are saved as a new file and nothing was replaced, so 0.
std::size_t aggiungi_capisaldi(std::string_view nome,
                               const std::vector<PuntoNoto>& punti) {
  const fs::path p = file_capisaldi(nome);
  const std::optional<std::string> t = testo(p);
  if (!t) {
    salva_capisaldi(nome, punti);
    return 0;
  }
  std::size_t sostituiti = 0;
  const std::string nuovo =
      testo_punti_aggiunti(*t, p.string(), punti, sostituiti);
  piattaforma::scrivi_atomico(p, nuovo);
  return sostituiti;
}

// The download's own coordinates, JOB/VerNNNN/JOB.NOT, beside its JOB.RIL and independent of any
// elaboration.
fs::path file_noti_scarico(std::string_view nome, std::string_view ver) {
  return file_scarico(nome, ver, ".NOT");
}

void salva_noti_scarico(std::string_view nome, std::string_view ver,
                        const std::vector<PuntoNoto>& punti) {
  piattaforma::scrivi_atomico(
      file_noti_scarico(nome, ver),
      testo_punti_noti(punti,
                       fmt::format("Coordinate dello scarico {}/{}.RIL (senza "
                                   "rilievo)",
                                   ver, nome)));
}

// Set-ups are keyed by name and occurrence. With prima {A, B, A} the keys are (A,1)→0, (B,1)→1,
// (A,2)→2; if dopo is {B from 1, A from 2}, an orientation at (A,2) becomes (A,1), while one at
// (A,1) is dropped, since set-up 0 has no counterpart.
std::vector<OrientamentoNoto> orientamenti_riportati(
    const std::vector<OrientamentoNoto>& o,
    const std::vector<std::string>& prima,
    const std::vector<StazioneModificata>& dopo) {
  // Each set-up as loaded, by its key then, gets its key now.
  std::map<std::pair<std::string, int>, std::size_t> vecchie;
  std::map<std::string, int> volte;
  for (std::size_t i = 0; i < prima.size(); ++i)
    vecchie.try_emplace({prima[i], ++volte[prima[i]]}, i);
  std::vector<std::optional<std::pair<std::string, int>>> nuove(prima.size());
  volte.clear();
  for (const StazioneModificata& s : dopo) {
    // The count rises for new set-ups too (prima negative), so occurrences follow the order after
    // the edit.
    const int volta = ++volte[s.nome];
    if (s.prima >= 0 && static_cast<std::size_t>(s.prima) < nuove.size())
      nuove[static_cast<std::size_t>(s.prima)] = std::pair(s.nome, volta);
  }
  std::vector<OrientamentoNoto> out;
  for (const OrientamentoNoto& r : o) {
    const auto v = vecchie.find({r.stazione, r.volta});
    if (v == vecchie.end() || !nuove[v->second])
      continue;
    OrientamentoNoto n = r;
    std::tie(n.stazione, n.volta) = *nuove[v->second];
    out.push_back(std::move(n));
  }
  return out;
}

// Nothing when there is no .ORI file, so a caller can tell a missing file from one that was read.
std::optional<std::vector<OrientamentoNoto>> carica_orientamenti(
    const Rilievo& ril) {
  const fs::path p = file_orientamenti(ril);
  const std::optional<std::string> t = testo(p);
  if (!t)
    return std::nullopt;
  return leggi_orientamenti(*t, p.string());
}

void salva_orientamenti(const Rilievo& ril,
                        const std::vector<OrientamentoNoto>& o) {
  piattaforma::scrivi_atomico(
      file_orientamenti(ril), testo_orientamenti(o, commento_orientamenti(ril)));
}

// A file is written only for a non-empty list, so an empty part leaves no file and carica_noti
// later finds that part empty.
void scrivi_noti_scarico(const Rilievo& ril, const NotiScarico& noti) {
  const std::string da = fmt::format("{}/{}.RIL", ril.ver, ril.nome);
  if (!noti.punti.empty())
    piattaforma::scrivi_atomico(
        file_noti(ril),
        testo_punti_noti(noti.punti,
                         fmt::format("Coordinate note dello scarico {}", da)));
  if (!noti.orientamenti.empty())
    piattaforma::scrivi_atomico(
        file_orientamenti(ril),
        testo_orientamenti(noti.orientamenti, commento_orientamenti(ril)));
  // The instrument's coordinates, one for nearly every sight of some
  // downloads, are written a line at a time; their origins are the
  // download's lines, each behind the download's file.
  if (!noti.strumento.empty())
    piattaforma::scrivi_atomico(file_strumento(ril), [&](Tampone& out) {
      scrivi_punti_noti(
          out, noti.strumento,
          fmt::format("Coordinate calcolate dallo strumento, scarico {} "
                      "(solo verifica)\ncodice: la stazione che ha "
                      "osservato il punto",
                      da),
          da + " ");
    });
}

}  // namespace zor
