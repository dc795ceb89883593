// The survey file (.RIC): a 93-byte header and 93-byte station and
// observation records.
#include "formats/rilievo.h"

#include <algorithm>
#include <cstring>
#include <cmath>

#include <fmt/format.h>

#include "base/errore.h"
#include "formats/codepage.h"
#include "formats/mbf8.h"

namespace zor {

const std::array<std::pair<char, std::string_view>, 5> TIPI = {{
    {'S', "stazione"},
    {'.', "punto di dettaglio"},
    {'>', "battuta avanti (stazione successiva)"},
    {'<', "battuta indietro (stazione precedente)"},
    {'*', "punto escluso"},
}};

// Header, 93 bytes (offset: size, content):
//    0: 4  "EDP "
//    4: 3  1A 20 00
//    7: 6  survey date YYMMDD, ASCII
//   13: 50 job name, code page 437, padded with spaces
//   63: 21 constant bytes
//   84: 2  record count, signed 16-bit little-endian
//   86: 7  20 20 20 00 00 00 00
const std::array<std::uint8_t, RIC_REC> RIC_HDR = {
    0x45, 0x44, 0x50, 0x20, 0x1A, 0x20, 0x00,                    // 0
    0x30, 0x30, 0x30, 0x30, 0x30, 0x30,                          // 7
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,  // 13
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,  //
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,  //
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,  //
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,  //
    0x4D, 0x14, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00,        // 63
    0x14, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00,              // 72
    0x14, 0x00, 0x20, 0x00,                                      // 80
    0x00, 0x00,                                                  // 84
    0x20, 0x20, 0x20, 0x00, 0x00, 0x00, 0x00,                    // 86
};

namespace {

// Record, 93 bytes (offset: size, content):
//    0: 1  tipo, ASCII
//    1: 5  nome, code page 437, padded with spaces
//    6: 8  az, MBF8 (zero for a station record)
//   14: 8  zen, MBF8 (zero for a station record)
//   22: 8  dist, MBF8 (zero for a station record)
//   30: 8  h, MBF8
//   38: 2  cod, signed 16-bit little-endian
//   40: 20 desc, code page 437, padded with spaces
//   60: 24 zero bytes
//   84: 5  spaces
//   89: 4  zero bytes
constexpr std::size_t NOME = 1, NOME_LUN = 5;
constexpr std::size_t AZ = 6, ZEN = 14, DIST = 22, H = 30;
constexpr std::size_t COD = 38;
constexpr std::size_t DESC = 40, DESC_LUN = 20;
constexpr std::size_t SPAZI = 84, SPAZI_LUN = 5;

constexpr std::size_t DATA = 7, DATA_LUN = 6;
constexpr std::size_t NOME_LAVORO = 13, NOME_LAVORO_LUN = 50;
constexpr std::size_t CONTEGGIO = 84;

std::string_view come_testo(std::span<const std::uint8_t> b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::int16_t leggi_i16(std::span<const std::uint8_t> b, std::size_t pos) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(b[pos] | (b[pos + 1] << 8)));
}

void scrivi_i16(std::uint8_t* p, int v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}

// \a byte cut to \a lun bytes, padded with \a riempi.
void scrivi_campo(std::uint8_t* p, std::string_view byte, std::size_t lun,
                  char riempi) {
  const std::size_t n = std::min(byte.size(), lun);
  if (n > 0)
    std::memcpy(p, byte.data(), n);
  std::memset(p + n, riempi, lun - n);
}

// UTF-8 text into a code page 437 field: plain ASCII, nearly every name,
// is the same bytes.  A field is read back without the blanks and
// separators at its end (spazio_ril): a text whose cut leaves one there
// writes it as a blank, so that the survey saved again after loading has
// the same bytes.
void scrivi_cp437(std::uint8_t* p, std::string_view testo, std::size_t lun) {
  std::string cp;
  if (!ascii(testo)) {
    cp = a_cp437(testo);
    testo = cp;
  }
  testo = testo.substr(0, std::min(lun, testo.size()));
  while (!testo.empty() && spazio_ril(testo.back()))
    testo.remove_suffix(1);
  scrivi_campo(p, testo, lun, ' ');
}

void scrivi_mbf8(std::uint8_t* p, double v) {
  const Mbf8 b = float_a_mbf8(v);
  std::copy(b.begin(), b.end(), p);
}

double leggi_mbf8(std::span<const std::uint8_t, RIC_REC> r, std::size_t pos) {
  return mbf8_a_float(r.subspan(pos).first<8>());
}

// The characters of UTF-8 text, one string each.
std::vector<std::string_view> caratteri(std::string_view s) {
  std::vector<std::string_view> c;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80)
      ++j;
    c.push_back(s.substr(i, j - i));
    i = j;
  }
  return c;
}

bool sei_cifre(std::string_view s) {
  if (s.size() != 6)
    return false;
  for (char c : s)
    if (c < '0' || c > '9')
      return false;
  return true;
}

// The survey's date from a header that reaches the record count.
std::string data_testata(std::span<const std::uint8_t> dati) {
  std::string data;
  for (const std::uint8_t b : dati.subspan(DATA, DATA_LUN)) {
    if (b < 0x80)
      data += static_cast<char>(b);
    else
      data += "\xEF\xBF\xBD";  // U+FFFD
  }
  return data;
}

template <typename B, typename V>
std::vector<B> blocchi(V& rec) {
  std::vector<B> out;
  for (auto& r : rec) {
    if (r.stazione())
      out.push_back(B{&r, {}});
    else if (!out.empty())  // records before the first station are in none
      out.back().osservazioni.push_back(&r);
  }
  return out;
}

}  // namespace

Record::Record(char tipo, std::string nome, double az, double zen,
               double dist, double h, int cod, std::string desc)
    : tipo(tipo),
      nome(std::move(nome)),
      az(az),
      zen(zen),
      dist(dist),
      h(h),
      cod(cod),
      desc(std::move(desc)) {}

std::array<std::uint8_t, RIC_REC> Record::a_byte() const {
  std::array<std::uint8_t, RIC_REC> r{};
  scrivi_bytes(r);
  return r;
}

namespace {

// What a record's one-byte type and 16-bit code cannot hold.
void verifica_tipo_e_codice(char tipo, int cod) {
  if (static_cast<unsigned char>(tipo) > 0x7F)
    throw Errore(fmt::format("tipo di record non valido: byte {:02X}",
                             static_cast<unsigned char>(tipo)));
  if (cod < -32768 || cod > 32767)
    throw Errore(fmt::format("codice fuori scala: {}", cod));
}

}  // namespace

void Record::verifica_codifica() const {
  verifica_tipo_e_codice(tipo, cod);
  // A value the 8-byte format cannot hold: its encoder says which.
  for (const double v : {stazione() ? 0.0 : az, stazione() ? 0.0 : zen,
                         stazione() ? 0.0 : dist, h})
    if (!in_mbf8(v))
      float_a_mbf8(v);
}

void Record::scrivi_bytes(std::span<std::uint8_t, RIC_REC> r) const {
  verifica_tipo_e_codice(tipo, cod);
  std::fill(r.begin(), r.end(), std::uint8_t{0});
  r[0] = static_cast<std::uint8_t>(tipo);
  scrivi_cp437(&r[NOME], nome, NOME_LUN);
  // A station stores only its instrument height.
  scrivi_mbf8(&r[AZ], stazione() ? 0.0 : az);
  scrivi_mbf8(&r[ZEN], stazione() ? 0.0 : zen);
  scrivi_mbf8(&r[DIST], stazione() ? 0.0 : dist);
  scrivi_mbf8(&r[H], h);
  scrivi_i16(&r[COD], cod);
  scrivi_cp437(&r[DESC], desc, DESC_LUN);
  scrivi_campo(&r[SPAZI], "", SPAZI_LUN, ' ');
}

Record Record::da_byte(std::span<const std::uint8_t, RIC_REC> r) {
  auto nome = r.subspan(NOME, NOME_LUN);
  while (!nome.empty() && spazio_ril(static_cast<char>(nome.front())))
    nome = nome.subspan(1);
  while (!nome.empty() && spazio_ril(static_cast<char>(nome.back())))
    nome = nome.first(nome.size() - 1);
  auto desc = r.subspan(DESC, DESC_LUN);
  while (!desc.empty() && spazio_ril(static_cast<char>(desc.back())))
    desc = desc.first(desc.size() - 1);
  return Record(static_cast<char>(r[0]), da_cp437(come_testo(nome)),
                leggi_mbf8(r, AZ), leggi_mbf8(r, ZEN), leggi_mbf8(r, DIST),
                leggi_mbf8(r, H), leggi_i16(r, COD),
                desc.empty() ? std::string() : da_cp437(come_testo(desc)));
}

Rilievo::Rilievo(std::string nome, std::string data, std::string ver,
                 std::string elab)
    : nome(std::move(nome)),
      data(std::move(data)),
      ver(std::move(ver)),
      elab(std::move(elab)) {}

std::string Rilievo::data_titolo() const {
  return sei_cifre(data) ? fmt::format("{}/{}/20{}", data.substr(4, 2),
                                       data.substr(2, 2), data.substr(0, 2))
                         : data;
}

std::string Rilievo::data_estesa() const {
  const auto c = caratteri(data);
  if (c.size() != 6)
    return data;
  return fmt::format("{}{}/{}{}/{}{}", c[4], c[5], c[2], c[3], c[0], c[1]);
}

Rilievo Rilievo::da_byte(std::span<const std::uint8_t> dati,
                         std::string_view nome, std::string_view ver,
                         std::string_view elab, std::string_view percorso) {
  // Only "EDP" is compared; a file must reach the record count to be read.
  if (dati.size() < CONTEGGIO + 2 || dati[0] != 'E' || dati[1] != 'D' ||
      dati[2] != 'P')
    throw Errore(fmt::format("{} non è un rilievo valido", percorso));
  Rilievo ril{std::string(nome), data_testata(dati), std::string(ver),
              std::string(elab)};
  // Every whole record is loaded: a count above the records present (a
  // file cut short) or below them (a header another program failed to
  // update) must neither invent records nor hide them.  A trailing piece
  // shorter than a record is no record.
  const std::size_t n = conteggi_byte(dati, percorso).second;
  ril.rec.reserve(n);
  for (std::size_t k = 1; k <= n; ++k)
    ril.rec.push_back(
        Record::da_byte(dati.subspan(RIC_REC * k).first<RIC_REC>()));
  return ril;
}

LettoreRilievo::LettoreRilievo(std::string_view nome, std::string_view ver,
                               std::string_view elab)
    : nome_(nome), ver_(ver), elab_(elab) {}

void LettoreRilievo::riserva(std::size_t byte) {
  rec_.reserve(byte < RIC_REC ? 0 : byte / RIC_REC - 1);
}

void LettoreRilievo::aggiungi(std::span<const std::uint8_t> byte) {
  totale_ += byte.size();
  // The header and a record that a block's end cut are gathered in pezzo_;
  // whole records are decoded where they stand.
  if (!testata_ || usati_ > 0) {
    const std::size_t n = std::min(byte.size(), RIC_REC - usati_);
    std::copy_n(byte.begin(), n, pezzo_.begin() + static_cast<std::ptrdiff_t>(usati_));
    usati_ += n;
    byte = byte.subspan(n);
    if (usati_ < RIC_REC)
      return;
    if (!testata_) {
      testata_ = true;
      edp_ = pezzo_[0] == 'E' && pezzo_[1] == 'D' && pezzo_[2] == 'P';
      data_ = data_testata(pezzo_);
      conteggio_ = leggi_i16(pezzo_, CONTEGGIO);
    } else {
      rec_.push_back(Record::da_byte(pezzo_));
    }
    usati_ = 0;
  }
  for (; byte.size() >= RIC_REC; byte = byte.subspan(RIC_REC))
    rec_.push_back(Record::da_byte(byte.first<RIC_REC>()));
  std::copy(byte.begin(), byte.end(), pezzo_.begin());
  usati_ = byte.size();
}

Rilievo LettoreRilievo::fine(std::string_view percorso) {
  if (!testata_) {
    // A file shorter than a record: only its first bytes decide.
    const std::span<const std::uint8_t> t(pezzo_.data(), usati_);
    Rilievo::conteggi_byte(t, percorso);  // throws for an invalid file
    data_ = data_testata(t);
    conteggio_ = leggi_i16(t, CONTEGGIO);
  } else if (!edp_) {
    throw Errore(fmt::format("{} non è un rilievo valido", percorso));
  }
  Rilievo ril{std::move(nome_), std::move(data_), std::move(ver_),
              std::move(elab_)};
  ril.rec = std::move(rec_);
  return ril;
}

std::pair<int, std::size_t> LettoreRilievo::conteggi() const {
  return {conteggio_, totale_ < RIC_REC ? 0 : totale_ / RIC_REC - 1};
}

std::pair<int, std::size_t> Rilievo::conteggi_byte(
    std::span<const std::uint8_t> dati, std::string_view percorso) {
  if (dati.size() < CONTEGGIO + 2 || dati[0] != 'E' || dati[1] != 'D' ||
      dati[2] != 'P')
    throw Errore(fmt::format("{} non è un rilievo valido", percorso));
  return {leggi_i16(dati, CONTEGGIO),
          dati.size() < RIC_REC ? 0 : dati.size() / RIC_REC - 1};
}

std::pair<int, int> Rilievo::conta_byte(std::span<const std::uint8_t> dati,
                                        std::string_view percorso) {
  // The same checks and the same whole records as da_byte; a record's type
  // is its first byte.
  const std::size_t n = conteggi_byte(dati, percorso).second;
  int stazioni = 0;
  int altri = 0;
  for (std::size_t k = 1; k <= n; ++k) {
    if (dati[RIC_REC * k] == 'S')
      ++stazioni;
    else
      ++altri;
  }
  return {stazioni, altri};
}

std::array<std::uint8_t, RIC_REC> Rilievo::testata() const {
  for (const unsigned char c : data)
    if (c > 0x7F)
      throw Errore(fmt::format("data del rilievo non valida: {}", data));
  const auto nome_cp = a_cp437_esatto(nome);
  if (!nome_cp)
    throw Errore(fmt::format(
        "il nome del lavoro {} contiene caratteri non ammessi", nome));
  if (rec.size() > MAX_RECORD)
    throw Errore(fmt::format("troppi record nel rilievo: {} (al massimo {})",
                             rec.size(), MAX_RECORD));
  std::array<std::uint8_t, RIC_REC> out = RIC_HDR;
  scrivi_campo(&out[DATA], data, DATA_LUN, '0');
  scrivi_campo(&out[NOME_LAVORO], *nome_cp, NOME_LAVORO_LUN, ' ');
  scrivi_i16(&out[CONTEGGIO], static_cast<int>(rec.size()));
  return out;
}

void Rilievo::verifica_codifica() const {
  testata();
  for (const Record& x : rec)
    x.verifica_codifica();
}

void Rilievo::scrivi(Tampone& uscita) const {
  const std::array<std::uint8_t, RIC_REC> t = testata();
  uscita += std::string_view(reinterpret_cast<const char*>(t.data()), t.size());
  // Each record is encoded in place, in the buffer; one that cannot be
  // encoded stops the file before its bytes count.
  for (const Record& x : rec) {
    char* const dove = uscita.spazio(RIC_REC);
    x.scrivi_bytes(std::span<std::uint8_t, RIC_REC>(
        reinterpret_cast<std::uint8_t*>(dove), RIC_REC));
    uscita.avanza(RIC_REC);
  }
}

std::vector<std::uint8_t> Rilievo::a_byte() const {
  std::vector<std::uint8_t> out;
  out.reserve(RIC_REC * (rec.size() + 1));
  Tampone t(
      [&](std::string_view b) { out.insert(out.end(), b.begin(), b.end()); });
  scrivi(t);
  t.svuota();
  return out;
}

std::vector<Blocco> Rilievo::stazioni() {
  return blocchi<Blocco>(rec);
}

std::vector<BloccoConst> Rilievo::stazioni() const {
  return blocchi<BloccoConst>(rec);
}

std::pair<int, int> Rilievo::conta() const {
  int s = 0;
  for (const auto& r : rec)
    s += r.stazione() ? 1 : 0;
  return {s, static_cast<int>(rec.size()) - s};
}

}  // namespace zor
