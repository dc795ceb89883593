// Command 8 and the PQR point file for the CAD program: writer and reader.
#include "output/pqr.h"

#include <cmath>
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

std::vector<std::string_view> dividi(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> parti;
  for (;;) {
    const std::size_t i = s.find(sep);
    if (i == std::string_view::npos) {
      parti.push_back(s);
      return parti;
    }
    parti.push_back(s.substr(0, i));
    s.remove_prefix(i + sep.size());
  }
}

std::optional<double> numero(std::string_view campo) {
  const auto v = leggi_numero(spazi_via(campo));
  // "1e999" passes the syntax but is no coordinate.
  if (!v || !std::isfinite(*v))
    return std::nullopt;
  return v;
}

}  // namespace

std::string qb_str(double v, int decimali) {
  std::string s = fisso(v, decimali);
  if (s.find('.') != std::string::npos) {
    while (s.ends_with('0'))
      s.pop_back();
    if (s.ends_with('.'))
      s.pop_back();
  }
  if (s == "-0")
    s = "0";
  const bool negativo = s.starts_with('-');
  if (negativo)
    s.erase(0, 1);
  if (s.starts_with("0."))
    s.erase(0, 1);
  return (negativo ? "-" : " ") + s;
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
        r += qb_str(v);
        r += ' ';
      }
      for (const int v : {geo, qua, sim}) {
        r += ',';
        r += qb_str(v, 0);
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
  std::erase(testo, EOF_DOS);
  const std::vector<std::string_view> righe = dividi(testo, "\r\n");
  std::vector<PuntoPqr> punti;
  punti.reserve(righe.size());  // no copies, no double memory while growing
  for (std::string_view riga : righe) {
    if (spazi_via(riga).empty() || riga.starts_with("**"))
      continue;
    const std::vector<std::string_view> campi = dividi(riga, ",");
    if (campi.size() < 5)
      continue;
    const auto e = numero(campi[1]);
    const auto n = numero(campi[2]);
    const auto q = numero(campi[3]);
    if (!e || !n || !q)
      continue;
    punti.push_back(PuntoPqr{
        .nome = std::string(spazi_via(campi[0])),
        .e = *e,
        .n = *n,
        .q = *q,
        .stazione = spazi_via(campi[4]) == "2",
        .desc = campi.size() >= 8 ? std::string(spazi_via(campi[7])) : ""});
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
  {
    // The survey, its computation and its lines are let go before the
    // drawing is made from the file: holding both doubles the memory.
    const Calcolo calc(*ril);
    const Tipologie tip = Tipologie::carica();
    const std::vector<std::string> righe = righe_pqr(calc.stazioni, tip);
    const fs::path cartella = cartella_esportazione(
        impostazione(cfg, "dir_kalpendo"), ril->cartella());
    crea_cartella(cartella);
    file = cartella / (ril->nome + ".PQR");
    scrivi_dos(file, righe);
    std::cout << '\n'
              << fmt::format("Scritto {} ({} punti)", percorso_mostrato(file),
                             righe.size() - 1)
              << '\n';
  }
  ril.reset();
  piattaforma::rilascia_memoria();
  if (si_no("Creo anche il DXF?", "S"))
    crea_dxf(file);
  attendi();
}

}  // namespace zor
