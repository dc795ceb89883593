// Command 8 and the PQR point file for the CAD program: writer and reader.
#include "output/pqr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <iostream>

#include <fmt/format.h>

#include "app/console.h"
#include "app/uscita.h"
#include "formats/codepage.h"
#include "formats/rilievo.h"
#include "output/comune.h"
#include "output/dxf.h"
#include "platform/file.h"
#include "platform/memoria.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view INTESTAZIONE = "** 71  Punti di base";

std::optional<double> numero(std::string_view campo) {
  const auto v = leggi_numero(spazi_via(campo));
  // "1e999" passes the syntax but is no coordinate.
  if (!v || !std::isfinite(*v))
    return std::nullopt;
  return v;
}

}  // namespace

namespace {

// qb_str appended to \a out.
void metti_qb(std::string& out, double v, int decimali) {
  char buf[400];
  char* inizio = buf;
  char* fine = scrivi_fisso(buf, v, decimali);
  if (std::find(inizio, fine, '.') != fine) {
    while (fine[-1] == '0')
      --fine;
    if (fine[-1] == '.')
      --fine;
  }
  bool negativo = *inizio == '-';
  if (negativo)
    ++inizio;
  if (fine - inizio == 1 && *inizio == '0')
    negativo = false;  // "-0" is "0"
  else if (fine - inizio > 1 && inizio[0] == '0' && inizio[1] == '.')
    ++inizio;
  out += negativo ? '-' : ' ';
  out.append(inizio, fine);
}

}  // namespace

std::string qb_str(double v, int decimali) {
  std::string s;
  metti_qb(s, v, decimali);
  return s;
}

std::vector<std::string> righe_pqr(const std::vector<StazioneCalcolata>& stazioni,
                                   const Tipologie& tip) {
  std::vector<std::string> righe = {std::string(INTESTAZIONE)};
  for (const StazioneCalcolata& s : stazioni) {
    righe.push_back(fmt::format("{:<5},{} ,{} ,{} , 2, 0, 2,{:<20.20}",
                                s.stazione->nome, qb_str(s.e), qb_str(s.n),
                                qb_str(s.q), s.stazione->desc));
    for (const Calcolato& c : s.calcolati) {
      if (c.rec->tipo != '.')
        continue;
      const auto [geo, qua, sim] = tip.attributi(c.rec->cod);
      // "{:<5},{} ,{} ,{} ,{} ,{} ,{} ,{:<20.20}{:<20.20}"
      std::string r;
      r.reserve(96);
      metti_testo(r, c.rec->nome, 5);
      for (const double v : {c.e, c.n, c.q}) {
        r += ',';
        metti_qb(r, v, 3);
        r += ' ';
      }
      for (const int v : {geo, qua, sim}) {
        r += ',';
        metti_qb(r, v, 0);
        r += ' ';
      }
      r += ',';
      metti_testo(r, tip.descr(c.rec->cod), 20, 20);
      metti_testo(r, c.rec->desc, 20, 20);
      righe.push_back(std::move(r));
    }
  }
  return righe;
}

namespace {

/// da_testo_pqr of a text already out of code page 437.
std::vector<PuntoPqr> punti_da_testo(std::string testo) {
  // The end-of-file byte normally stands only at the end.
  if (!testo.empty() && testo.back() == EOF_DOS)
    testo.pop_back();
  if (testo.find(EOF_DOS) != std::string::npos)
    std::erase(testo, EOF_DOS);
  std::vector<PuntoPqr> punti;
  // No copies, no double memory while growing.
  punti.reserve(static_cast<std::size_t>(
      std::count(testo.begin(), testo.end(), '\n') + 1));
  std::string_view resto = testo;
  for (;;) {
    const std::size_t a_capo = resto.find("\r\n");
    const std::string_view riga = resto.substr(0, a_capo);
    resto.remove_prefix(a_capo == std::string_view::npos ? resto.size()
                                                         : a_capo + 2);
    if (!spazi_via(riga).empty() && !riga.starts_with("**")) {
      // The first eight fields; a longer line has more, unread.
      std::array<std::string_view, 8> campi;
      std::size_t n = 0;
      for (std::string_view r = riga; n < campi.size();) {
        const std::size_t virgola = r.find(',');
        campi[n++] = r.substr(0, virgola);
        if (virgola == std::string_view::npos)
          break;
        r.remove_prefix(virgola + 1);
      }
      const auto e = n >= 5 ? numero(campi[1]) : std::nullopt;
      const auto nn = n >= 5 ? numero(campi[2]) : std::nullopt;
      const auto q = n >= 5 ? numero(campi[3]) : std::nullopt;
      if (e && nn && q)
        punti.push_back(PuntoPqr{
            .nome = std::string(spazi_via(campi[0])),
            .e = *e,
            .n = *nn,
            .q = *q,
            .stazione = spazi_via(campi[4]) == "2",
            .desc = n >= 8 ? std::string(spazi_via(campi[7])) : ""});
    }
    if (a_capo == std::string_view::npos)
      break;
  }
  return punti;
}

}  // namespace

std::vector<PuntoPqr> da_testo_pqr(std::string_view byte) {
  return punti_da_testo(da_cp437(byte));
}

std::vector<PuntoPqr> leggi_pqr(const fs::path& percorso) {
  // The file's bytes go as soon as they are converted.
  std::string testo;
  {
    const std::vector<std::uint8_t> dati = piattaforma::leggi_file(percorso);
    testo = da_cp437(std::string_view(
        reinterpret_cast<const char*>(dati.data()), dati.size()));
  }
  return punti_da_testo(std::move(testo));
}

void digit(Cfg& cfg) {
  titolo("DIGIT");
  std::optional<Rilievo> ril = apri_rilievo();
  if (!ril)
    return;
  fs::path file;
  std::string testo;  // the file's bytes, for the drawing
  {
    // The survey, its computation and its lines are let go before the
    // drawing is made: holding them all doubles the memory.
    const Calcolo calc(*ril);
    const Tipologie tip = Tipologie::carica();
    const std::vector<std::string> righe = righe_pqr(calc.stazioni, tip);
    const fs::path cartella = cartella_esportazione(
        impostazione(cfg, "dir_kalpendo"), ril->cartella());
    crea_cartella(cartella);
    file = cartella / (ril->nome + ".PQR");
    testo = testo_dos(righe);
    piattaforma::scrivi_atomico(file, testo, piattaforma::Durata::cache);
    std::cout << '\n'
              << fmt::format("Scritto {} ({} punti)", percorso_mostrato(file),
                             righe.size() - 1)
              << '\n';
  }
  ril.reset();
  piattaforma::rilascia_memoria();
  if (si_no("Creo anche il DXF?", "S")) {
    // The points as the file just written gives them back, without
    // reading it again.
    const std::vector<PuntoPqr> punti =
        punti_da_testo(da_cp437(std::exchange(testo, {})));
    disegna_dxf(file, punti);
  }
  attendi();
}

}  // namespace zor
