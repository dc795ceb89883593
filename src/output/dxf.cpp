// The DXF drawing of a PQR point file.
#include "output/dxf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <unordered_map>

#include "base/formato.h"
#include "base/numeri.h"
#include "formats/codepage.h"

namespace zor {

namespace {

constexpr std::size_t LAYER_MAX = 31;
const std::array<std::string_view, 4> LAYER_FISSI = {"PUNTI", "STAZIONI",
                                                     "NUMERI", "QUOTE"};

// A value as one line of the drawing, appended to \a out: in Windows-1252,
// and a lone CR or LF read from a point file ("A\nB") made a blank, since
// it would end the line early and shift every pair after it.  Plain ASCII,
// the numbers and nearly every name, is the same in Windows-1252.
template <typename Uscita>
void metti_valore(Uscita& out, std::string_view valore) {
  if (valore.find_first_of("\r\n") == std::string_view::npos) {
    if (ascii(valore))
      out += valore;
    else
      out += a_cp1252(valore);
    return;
  }
  std::string v = ascii(valore) ? std::string(valore) : a_cp1252(valore);
  std::replace_if(
      v.begin(), v.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  out += v;
}

// Group codes and values, one line each.
class Scrittore {
 public:
  explicit Scrittore(Tampone& out) : out_(out) {}
  void coppia(int codice, std::string_view valore) {
    accoda(out_, FMT_COMPILE("{}\r\n"), codice);
    metti_valore(out_, valore);
    out_ += "\r\n";
  }
  Tampone& testo() { return out_; }

 private:
  Tampone& out_;
};

// The most a number of the drawing takes: fixed notation of any double
// with a few decimals.
constexpr std::size_t NUMERO_MAX = 400;

// A number written in place: what InPosto::con takes.
auto in_fisso(double v, int decimali) {
  return [=](char* p) { return scrivi_fisso(p, v, decimali); };
}

// A number as the drawing writes it, made once for each place it goes.
struct Numero {
  char buf[NUMERO_MAX];
  std::size_t n;
  Numero(double v, int decimali)
      : n(static_cast<std::size_t>(scrivi_fisso(buf, v, decimali) - buf)) {}
  operator std::string_view() const { return {buf, n}; }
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

namespace {

// The layer list of the drawing of \a punti (elenco_layer).
std::vector<std::string> tutti_i_layer(const PuntiDxf& punti) {
  // A job has few descriptions and many points, mostly in runs of one
  // description: each is named once.
  std::set<std::string> descrizioni;
  std::string ultima;
  punti(Lettura::DESCRIZIONI, [&](const PuntoPqr& p) {
    if (!p.stazione && !p.desc.empty() && p.desc != ultima) {
      descrizioni.insert(p.desc);
      ultima = p.desc;
    }
  });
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

}  // namespace

PuntiDxf punti_dxf(const std::vector<PuntoPqr>& punti) {
  return [&punti](Lettura, const std::function<void(const PuntoPqr&)>& dai) {
    for (const PuntoPqr& p : punti)
      dai(p);
  };
}

std::vector<std::string> elenco_layer(const std::vector<PuntoPqr>& punti) {
  return tutti_i_layer(punti_dxf(punti));
}

std::string testo_dxf(const std::vector<PuntoPqr>& punti, double h) {
  std::string testo;
  Tampone t([&](std::string_view b) { testo += b; });
  scrivi_dxf(punti_dxf(punti), h, t);
  t.svuota();
  return testo;
}

std::size_t scrivi_dxf(const PuntiDxf& punti, double h, Tampone& uscita) {
  Scrittore w(uscita);
  w.coppia(0, "SECTION");
  w.coppia(2, "HEADER");
  w.coppia(9, "$ACADVER");
  w.coppia(1, "AC1009");
  w.coppia(0, "ENDSEC");

  const std::vector<std::string> layer = tutti_i_layer(punti);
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
  // Every point is the same 25 pairs: the constant lines go in as blocks,
  // and the layer line of a description is made once.
  Tampone& out = w.testo();
  const Numero altezza(h, 3);
  const Numero altezza_quota(0.8 * h, 3);
  std::unordered_map<std::string, std::string> layer_per_desc;
  const std::string* ultima_desc = nullptr;
  const std::string* ultimo_layer = nullptr;
  std::size_t disegnati = 0;
  punti(Lettura::TUTTO, [&](const PuntoPqr& p) {
    ++disegnati;
    std::string_view layer_punto;
    if (p.stazione || p.desc.empty()) {
      layer_punto = p.stazione ? "STAZIONI" : "PUNTI";
    } else {
      if (!ultima_desc || *ultima_desc != p.desc) {
        auto [it, nuovo] = layer_per_desc.try_emplace(p.desc);
        if (nuovo)
          metti_valore(it->second, nome_layer(p.desc));
        ultima_desc = &it->first;
        ultimo_layer = &it->second;
      }
      layer_punto = *ultimo_layer;
    }
    const Numero e_testo(p.e + 0.3 * h, 3);
    const Numero q(p.q, 3);
    {
      // The point, and its name's label up to the name.
      InPosto w(out, 3 * NUMERO_MAX + e_testo.n + 2 * q.n + altezza.n +
                         layer_punto.size() + 128);
      w << "0\r\nPOINT\r\n8\r\n" << layer_punto << "\r\n10\r\n";
      w.con(in_fisso(p.e, 3)) << "\r\n20\r\n";
      w.con(in_fisso(p.n, 3)) << "\r\n30\r\n" << q;
      w << "\r\n0\r\nTEXT\r\n8\r\nNUMERI\r\n10\r\n" << e_testo << "\r\n20\r\n";
      w.con(in_fisso(p.n + 0.3 * h, 3));
      w << "\r\n30\r\n" << q << "\r\n40\r\n" << altezza << "\r\n1\r\n";
    }
    metti_valore(out, p.nome);
    {
      // The height's label.
      InPosto w(out, 2 * NUMERO_MAX + e_testo.n + q.n + altezza_quota.n + 128);
      w << "\r\n0\r\nTEXT\r\n8\r\nQUOTE\r\n10\r\n" << e_testo << "\r\n20\r\n";
      w.con(in_fisso(p.n - 1.3 * h, 3));
      w << "\r\n30\r\n" << q << "\r\n40\r\n" << altezza_quota << "\r\n1\r\n";
      w.con(in_fisso(p.q, 2)) << "\r\n";
    }
  });
  w.coppia(0, "ENDSEC");
  w.coppia(0, "EOF");
  return disegnati;
}

}  // namespace zor
