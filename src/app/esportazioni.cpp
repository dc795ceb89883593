// Commands 7, 8, 9 and 16: the files that leave for other programs.
#include "app/esportazioni.h"

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <functional>
#include <iostream>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/calcolo.h"
#include "app/console.h"
#include "app/dialoghi.h"
#include "app/uscita.h"
#include "archive/archivio.h"
#include "archive/noti.h"
#include "archive/tipologie.h"
#include "base/tampone.h"
#include "formats/codepage.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "output/celerimensura.h"
#include "base/percorso.h"
#include "output/dxf.h"
#include "output/pregeo.h"
#include "platform/file.h"
#include "platform/memoria.h"
#include "platform/orologio.h"

namespace zor {

namespace fs = std::filesystem;

std::vector<PuntoPqr> leggi_pqr(const fs::path& percorso) {
  // A block at a time: the file is never held whole beside its points.
  LettorePqr lettore;
  // Every block is handed to the reader in file order, and only fine() yields the points, after
  // the whole file has been read.
  piattaforma::leggi_a_blocchi(percorso, Tampone::CAPACITA,
                               [&](std::span<char> b) {
                                 lettore.aggiungi({b.data(), b.size()});
                               });
  return lettore.fine();
}

void crea_dxf(const fs::path& pqr, std::optional<double> h) {
  const std::vector<PuntoPqr> punti = leggi_pqr(pqr);
  // The points read are turned into the drawing's point source by punti_dxf, the same shape digit
  // passes from its computation.
  disegna_dxf(pqr, punti_dxf(punti), h);
}

void disegna_dxf(const fs::path& pqr, const PuntiDxf& punti,
                 std::optional<double> h) {
  // A given height is used as is; otherwise it is asked for with 0.5 as the default.
  const double altezza = h ? *h : chiedi_num("Altezza testi DXF", 0.5);
  fs::path dxf = pqr;
  // The drawing goes beside its points file: "LAV/LAV.PQR" becomes "LAV/LAV.DXF".
  dxf.replace_extension(".DXF");
  std::size_t disegnati = 0;
  // The count is set inside the writer callback and printed only after scrivi_atomico has
  // returned.
  piattaforma::scrivi_atomico(
      dxf, [&](Tampone& t) { disegnati = scrivi_dxf(punti, altezza, t); },
      piattaforma::Durata::CACHE);
  std::cout << fmt::format("Scritto {} ({} punti)", percorso_mostrato(dxf),
                           disegnati)
            << '\n';
}

void celerimensura(Cfg&) {
  titolo("CELERIMENSURA");
  std::optional<Rilievo> ril = apri_rilievo();
  if (!ril)
    return;
  // The tacheometry file goes beside the survey, named after its base with ".RCL".
  const std::filesystem::path file = base_rilievo(*ril).string() + ".RCL";
  // scrivi_dos returns the number of lines written, which the message reports.
  const std::size_t righe = scrivi_dos(
      file, [&](const UscitaRighe& u) { righe_celerimensura(*ril, u); });
  std::cout << fmt::format("Scritto {} ({} righe)", percorso_mostrato(file),
                           righe)
            << '\n';
  attendi();
}

void digit(Cfg& cfg) {
  titolo("DIGIT");
  std::optional<Rilievo> ril = apri_rilievo();
  if (!ril)
    return;
  // The survey is computed once; both the PQR file and the optional drawing come from this result.
  const Calcolo calc = calcola(*ril);
  const Tipologie tip = carica_tipologie();
  // The destination is built from the "dir_kalpendo" setting and the survey's own folder, and is
  // created before the write.
  const fs::path cartella = cartella_esportazione(
      valore_cfg(cfg, "dir_kalpendo"), cartella_rilievo(*ril));
  piattaforma::crea_cartella(cartella);
  const fs::path file = cartella / (ril->nome + ".PQR");
  std::size_t punti = 0;
  piattaforma::scrivi_atomico(
      file, [&](Tampone& t) { punti = scrivi_pqr(calc.stazioni, tip, t); },
      piattaforma::Durata::CACHE);
  std::cout << '\n'
            << fmt::format("Scritto {} ({} punti)", percorso_mostrato(file),
                           punti)
            << '\n';
  if (si_no("Creo anche il DXF?", "S")) {
    // The drawing's points are those of the file just written, made from
    // the computation as reading the file back would give them.
    disegna_dxf(file, [&](Lettura cosa,
                          const std::function<void(const PuntoPqr&)>& dai) {
      per_punto_pqr(calc.stazioni, tip, dai, cosa);
    });
  }
  // Memory is released only after both the PQR file and the drawing have been written.
  piattaforma::rilascia_memoria();
  attendi();
}

void pregeo(Cfg& cfg) {
  titolo("PRE-GEO");
  std::optional<Rilievo> ril = apri_rilievo();
  if (!ril)
    return;
  const std::string da = chiedi("Da Stazione  (INVIO = prima)");
  const std::string a = chiedi("A Stazione   (INVIO = ultima)");
  const bool des_tip = si_no("Des.tip.", "S");
  const bool rinumera = si_no("Rinumera", "N");
  const std::tm oggi = piattaforma::adesso();
  // tm_mon counts from 0 and tm_year from 1900, hence +1 and +1900; the default is day, month and
  // four-digit year with no separators.
  const std::string data = chiedi(
      "Data        ", fmt::format("{:02}{:02}{:04}", oggi.tm_mday,
                                  oggi.tm_mon + 1, oggi.tm_year + 1900));
  const std::string protocollo = chiedi("Protocollo  ");

  const Tipologie tip = carica_tipologie();
  const fs::path cartella =
      cartella_esportazione(valore_cfg(cfg, "dir_pregeo"), cartella_rilievo(*ril));
  // maiuscolo makes the test case-insensitive, so an "a:" folder also waits for a disk before the
  // folder is created.
  if (maiuscolo(cartella.string()).starts_with("A:"))
    attendi("INSERISCI UN DISCO - BATTI INVIO PER CONTINUARE");
  piattaforma::crea_cartella(cartella);
  const fs::path file = cartella / (ril->nome + ".DAT");
  const std::size_t righe = scrivi_dos(file, [&](const UscitaRighe& u) {
    righe_pregeo(*ril, tip, da, a, des_tip, rinumera, data, protocollo, u);
  });
  std::cout << fmt::format("Scritto {} ({} righe)", percorso_mostrato(file),
                           righe)
            << '\n'
            << "Controlla in PREGEO la riga 0 (intestazione) prima di usarlo.\n";
  attendi();
}

void menu_dxf(Cfg& cfg) {
  titolo("CREAZIONE DXF DA PQR");
  const std::string nome = nome_lavoro("File PQR");
  if (nome.empty()) {
    std::cout << "LAVORO INESISTENTE\n";
    attendi();
    return;
  }
  const auto [ver, elab] = ultima_elaborazione(nome);
  // Without an elaboration the job folder itself is searched, which is also where a
  // coordinates-only download leaves JOB.PQR.
  const fs::path cartella = ver && elab ? fs::path(nome) / *ver / *elab
                                        : fs::path(nome);
  const std::string file = nome + ".PQR";
  // A download of coordinates only has no elaboration: its points file is
  // JOB/JOB.PQR.  It comes first when that download is newer than the
  // latest elaboration, last otherwise, so that the points of the newest
  // download are drawn and a job whose survey has no points file yet still
  // finds those of its coordinates.
  const fs::path noti = fs::path(nome) / file;
  const std::vector<std::string> v = scarichi(nome);
  std::error_code ec;
  // For example, downloads Ver0001 and Ver0002, latest elaboration in Ver0001, and Ver0002 has a
  // coordinates file: JOB/JOB.PQR is tried first.
  const bool noti_dopo = ver && !v.empty() && v.back() != *ver &&
                         fs::exists(file_noti_scarico(nome, v.back()), ec);
  // The export folder comes before the elaboration folder, so a file written by command 8 wins
  // over one beside the survey.
  std::vector<fs::path> posti = {
      cartella_esportazione(valore_cfg(cfg, "dir_kalpendo"), cartella) / file,
      cartella / file};
  // When there is no elaboration, cartella/file already is JOB/JOB.PQR, so it is not added twice.
  if (cartella != fs::path(nome))
    posti.insert(noti_dopo ? posti.begin() : posti.end(), noti);
  // The first candidate that is a regular file wins; an error while checking a path counts as not
  // found.
  const auto trovato = std::find_if(posti.begin(), posti.end(), [](const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
  });
  if (trovato == posti.end())
    std::cout << "LAVORO INESISTENTE\n";
  else
    crea_dxf(*trovato);
  attendi();
}

}  // namespace zor
