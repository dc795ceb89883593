// The typology table TIPO.DAT: codes 1 to 99 with a description and three
// attributes.
#include "formats/tipologie.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/errore.h"
#include "formats/codepage.h"

namespace zor {

namespace {

// TIPO.DAT: a 36-byte header ("EDP ", 1A, 25 spaces, 6 zero bytes), then
// the 36-byte record of code c at offset 36 * c:
//    0: 30 description, code page 437, padded with spaces
//   30: 2  geo, signed 16-bit little-endian
//   32: 2  qua
//   34: 2  sim
// An absent code is 30 spaces and six zero bytes.
constexpr std::size_t DESCR_LUN = 30;
constexpr std::size_t GEO = 30, QUA = 32, SIM = 34;

int leggi_i16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void scrivi_i16(std::uint8_t* p, int v, int cod) {
  if (v < -32768 || v > 32767)
    throw Errore(
        fmt::format("attributo fuori scala nella tipologia {}: {}", cod, v));
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}

}  // namespace

Tipologie Tipologie::da_byte(const std::vector<std::uint8_t>& dati) {
  // The header is not examined; a short last record and anything after
  // code 99 are ignored.
  Tipologie t;
  const std::size_t slot =
      std::min<std::size_t>(dati.size() / TIPO_REC, TIPO_MAX + 1);
  for (std::size_t c = 1; c < slot; ++c) {
    const std::uint8_t* r = dati.data() + TIPO_REC * c;
    std::size_t lun = DESCR_LUN;
    while (lun > 0 && (r[lun - 1] == 0x20 || r[lun - 1] == 0x00))
      --lun;
    if (lun == 0)  // no description: the code is absent
      continue;
    t.tab[static_cast<int>(c)] = Tipologia{
        da_cp437({reinterpret_cast<const char*>(r), lun}), leggi_i16(r + GEO),
        leggi_i16(r + QUA), leggi_i16(r + SIM)};
  }
  return t;
}

std::vector<std::uint8_t> Tipologie::a_byte() const {
  std::vector<std::uint8_t> out(TIPO_REC * (TIPO_MAX + 1), 0);
  const std::string intestazione = "EDP \x1A" + std::string(25, ' ');
  std::copy(intestazione.begin(), intestazione.end(), out.begin());
  for (int c = 1; c <= TIPO_MAX; ++c) {
    std::uint8_t* r = out.data() + TIPO_REC * static_cast<std::size_t>(c);
    const auto it = tab.find(c);
    const std::string d = it == tab.end() ? "" : a_cp437(it->second.descr);
    for (std::size_t i = 0; i < DESCR_LUN; ++i)
      r[i] = static_cast<std::uint8_t>(i < d.size() ? d[i] : ' ');
    if (it == tab.end())
      continue;
    scrivi_i16(r + GEO, it->second.geo, c);
    scrivi_i16(r + QUA, it->second.qua, c);
    scrivi_i16(r + SIM, it->second.sim, c);
  }
  return out;
}

const std::string& Tipologie::descr(int cod) const {
  static const std::string nessuna;
  const auto it = tab.find(cod);
  return it == tab.end() ? nessuna : it->second.descr;
}

std::tuple<int, int, int> Tipologie::attributi(int cod) const {
  const auto it = tab.find(cod);
  if (it == tab.end())
    return {1, 1, 1};
  return {it->second.geo, it->second.qua, it->second.sim};
}

}  // namespace zor
