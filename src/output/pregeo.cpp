// Command 9: the PREGEO survey booklet of the land registry.
#include "output/pregeo.h"

#include <iostream>
#include <map>
#include <set>

#include <fmt/format.h>

#include "app/console.h"
#include "app/dialoghi.h"
#include "app/uscita.h"
#include "archive/archivio.h"
#include "base/formato.h"
#include "formats/codepage.h"
#include "output/comune.h"
#include "platform/orologio.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

std::string nota(std::string_view testo) {
  return std::string(spazi_via(testo));
}

}  // namespace

std::vector<std::string> righe_pregeo(const Rilievo& ril, const Tipologie& tip,
                                      std::string_view da, std::string_view a,
                                      bool des_tip, bool rinumera,
                                      std::string_view data,
                                      std::string_view protocollo) {
  std::vector<std::string> righe = {
      fmt::format("0|{}|{}|1|0010|1|1|INGEGNERE|MILANO|", data, protocollo)};
  const std::vector<BloccoConst> blocchi = ril.stazioni();
  std::set<std::string, std::less<>> stazioni;
  for (const BloccoConst& b : blocchi)
    stazioni.insert(b.stazione->nome);

  bool attiva = da.empty();
  std::map<std::string, int, std::less<>> numeri;
  for (const BloccoConst& b : blocchi) {
    const Record& s = *b.stazione;
    if (s.nome == da)
      attiva = true;
    if (!attiva)
      continue;
    const std::string nota_s =
        des_tip && s.cod != 0 ? tip.descr(s.cod) : s.desc;
    righe.push_back(
        fmt::format("1|{}|{:.3f}|{}|", s.nome, s.h, nota(nota_s)));
    for (const Record* o : b.osservazioni) {
      if (o->tipo == '*')
        continue;
      std::string nome = o->nome;
      if (rinumera && o->tipo == '.' && !stazioni.contains(o->nome)) {
        const auto [it, nuovo] =
            numeri.try_emplace(o->nome, static_cast<int>(numeri.size()) + 1);
        nome = std::to_string(it->second);
      }
      const std::string& nota_o = des_tip ? tip.descr(o->cod) : o->desc;
      righe.push_back(
          riga(FMT_COMPILE("2|{}|{:.4f}|{:.4f}|{:.3f}|{:.3f}|{}|"), nome,
               o->az, o->zen, o->dist, o->h, spazi_via(nota_o)));
    }
    if (s.nome == a)
      break;
  }
  return righe;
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
  const std::string data = chiedi(
      "Data        ", fmt::format("{:02}{:02}{:04}", oggi.tm_mday,
                                  oggi.tm_mon + 1, oggi.tm_year + 1900));
  const std::string protocollo = chiedi("Protocollo  ");

  const Tipologie tip = Tipologie::carica();
  const std::vector<std::string> righe =
      righe_pregeo(*ril, tip, da, a, des_tip, rinumera, data, protocollo);
  const fs::path cartella =
      cartella_esportazione(valore_cfg(cfg, "dir_pregeo"), cartella_rilievo(*ril));
  if (maiuscolo(cartella.string()).starts_with("A:"))
    attendi("INSERISCI UN DISCO - BATTI INVIO PER CONTINUARE");
  crea_cartella(cartella);
  const fs::path file = cartella / (ril->nome + ".DAT");
  scrivi_dos(file, righe);
  std::cout << fmt::format("Scritto {} ({} righe)", percorso_mostrato(file),
                           righe.size())
            << '\n'
            << "Controlla in PREGEO la riga 0 (intestazione) prima di usarlo.\n";
  attendi();
}

}  // namespace zor
