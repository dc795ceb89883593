// Command 16 and the DXF drawing of a PQR point file.
#include "output/dxf.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include <fmt/format.h>

#include "app/console.h"
#include "archive/archivio.h"
#include "formats/codepage.h"
#include "output/comune.h"
#include "platform/file.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t LAYER_MAX = 31;
const std::array<std::string_view, 4> LAYER_FISSI = {"PUNTI", "STAZIONI",
                                                     "NUMERI", "QUOTE"};

std::string layer_di(const PuntoPqr& p) {
  if (p.stazione)
    return "STAZIONI";
  if (p.desc.empty())
    return "PUNTI";
  return nome_layer(p.desc);
}

// Group codes and values, one line each, in Windows-1252.
class Scrittore {
 public:
  void coppia(int codice, std::string_view valore) {
    metti_intero(out_, codice);
    out_ += "\r\n";
    // A value is one line: a lone CR or LF read from a point file ("A\nB")
    // would end it early and shift every pair after it.  Plain ASCII, the
    // numbers and nearly every name, is the same in Windows-1252.
    const std::size_t prima = out_.size();
    unsigned char o = 0;  // no early exit: the loop is vectorised
    for (const char c : valore)
      o |= static_cast<unsigned char>(c);
    const bool ascii = o < 0x80;
    if (ascii)
      out_ += valore;
    else
      out_ += a_cp1252(valore);
    std::replace_if(
        out_.begin() + static_cast<std::ptrdiff_t>(prima), out_.end(),
        [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out_ += "\r\n";
  }
  void coppia(int codice, double valore, int decimali = 3) {
    metti_intero(out_, codice);
    out_ += "\r\n";
    metti_fisso(out_, valore, decimali);
    out_ += "\r\n";
  }
  std::string& testo() { return out_; }

 private:
  std::string out_;
};

}  // namespace

std::string nome_layer(std::string_view descr) {
  const std::u32string maiuscole =
      da_utf8(maiuscolo(descr)).value_or(std::u32string());
  std::u32string nome;
  for (const char32_t c : maiuscole) {
    if (nome.size() == LAYER_MAX)
      break;
    nome += lettera_o_cifra(c) ? c : U'_';
  }
  return a_utf8(nome);
}

std::vector<std::string> elenco_layer(const std::vector<PuntoPqr>& punti) {
  // A job has few descriptions and many points: each is named once.
  std::set<std::string> descrizioni;
  for (const PuntoPqr& p : punti)
    if (!p.stazione && !p.desc.empty())
      descrizioni.insert(p.desc);
  std::set<std::string> derivati;  // UTF-8 order is code point order
  for (const std::string& d : descrizioni)
    derivati.insert(nome_layer(d));
  std::vector<std::string> elenco(LAYER_FISSI.begin(), LAYER_FISSI.end());
  elenco.insert(elenco.end(), derivati.begin(), derivati.end());
  // A layer table with two entries of one name is an invalid drawing; the
  // names are compared as the file will hold them.
  std::vector<std::string> unici;
  std::set<std::string> visti;
  for (std::string& n : elenco)
    if (visti.insert(a_cp1252(n)).second)
      unici.push_back(std::move(n));
  return unici;
}

std::string testo_dxf(const std::vector<PuntoPqr>& punti, double h) {
  Scrittore w;
  // About 230 bytes a point: reserving them spares the copies, and the
  // double memory, of a growing text.
  w.testo().reserve(4096 + punti.size() * 256);
  w.coppia(0, "SECTION");
  w.coppia(2, "HEADER");
  w.coppia(9, "$ACADVER");
  w.coppia(1, "AC1009");
  w.coppia(0, "ENDSEC");

  const std::vector<std::string> layer = elenco_layer(punti);
  w.coppia(0, "SECTION");
  w.coppia(2, "TABLES");
  w.coppia(0, "TABLE");
  w.coppia(2, "LAYER");
  w.coppia(70, std::to_string(layer.size()));
  for (std::size_t i = 0; i < layer.size(); ++i) {
    w.coppia(0, "LAYER");
    w.coppia(2, layer[i]);
    w.coppia(70, "0");
    w.coppia(62, std::to_string(i % 7 + 1));
    w.coppia(6, "CONTINUOUS");
  }
  w.coppia(0, "ENDTAB");
  w.coppia(0, "ENDSEC");

  w.coppia(0, "SECTION");
  w.coppia(2, "ENTITIES");
  std::map<std::string, std::string> layer_per_desc;
  for (const PuntoPqr& p : punti) {
    w.coppia(0, "POINT");
    auto [it, nuovo] = layer_per_desc.try_emplace(p.desc);
    if (nuovo && !p.desc.empty())
      it->second = nome_layer(p.desc);
    w.coppia(8, p.stazione || p.desc.empty() ? layer_di(p) : it->second);
    w.coppia(10, p.e);
    w.coppia(20, p.n);
    w.coppia(30, p.q);

    w.coppia(0, "TEXT");
    w.coppia(8, "NUMERI");
    w.coppia(10, p.e + 0.3 * h);
    w.coppia(20, p.n + 0.3 * h);
    w.coppia(30, p.q);
    w.coppia(40, h);
    w.coppia(1, p.nome);

    w.coppia(0, "TEXT");
    w.coppia(8, "QUOTE");
    w.coppia(10, p.e + 0.3 * h);
    w.coppia(20, p.n - 1.3 * h);
    w.coppia(30, p.q);
    w.coppia(40, 0.8 * h);
    w.coppia(1, p.q, 2);
  }
  w.coppia(0, "ENDSEC");
  w.coppia(0, "EOF");
  return std::move(w.testo());
}

void crea_dxf(const fs::path& pqr, std::optional<double> h) {
  const std::vector<PuntoPqr> punti = leggi_pqr(pqr);
  const double altezza = h ? *h : chiedi_num("Altezza testi DXF", 0.5);
  fs::path dxf = pqr;
  dxf.replace_extension(".DXF");
  piattaforma::scrivi_atomico(dxf, testo_dxf(punti, altezza));
  std::cout << fmt::format("Scritto {} ({} punti)", percorso_mostrato(dxf),
                           punti.size())
            << '\n';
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
  const fs::path cartella = ver && elab ? fs::path(nome) / *ver / *elab
                                        : fs::path(nome);
  const std::string file = nome + ".PQR";
  const std::array<fs::path, 2> posti = {
      cartella_esportazione(impostazione(cfg, "dir_kalpendo"), cartella) / file,
      cartella / file};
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
