// The survey file (.RIC): a 93-byte header and 93-byte station and
// observation records.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/tampone.h"
#include "base/testo.h"

namespace zor {

/// Radians per gon: 400 gon to the full circle.
inline constexpr double GON = std::numbers::pi / 200.0;

/// Length of the header and of every record.
inline constexpr std::size_t RIC_REC = 93;
/// The most records a survey file holds (its count is a 16-bit number).
inline constexpr std::size_t MAX_RECORD = 32767;

/// True for the bytes the survey file trims from the ends of a name (both
/// ends) and of a description (its end): 09-0D, 1C-1F, the space and FF,
/// code page 437's no-break space.  A zero byte is kept.
inline bool spazio_ril(char c) {
  constexpr std::uint64_t SPAZI =
      0x1FULL << 0x09 | 0xFULL << 0x1C | 1ULL << 0x20;
  const auto b = static_cast<unsigned char>(c);
  return b <= 0x20 ? (SPAZI >> b & 1U) != 0 : b == 0xFF;
}

/// \a s without spazio_ril bytes at either end: a name as the survey file
/// gives it back.  Every name that reaches the file is trimmed by this.
inline std::string_view rifila(std::string_view s) {
  // The test as a type of its own, not a pointer: it is then inlined.
  return senza_ai_bordi(s, [](char c) { return spazio_ril(c); });
}

class Rilievo;

/// Record types and the texts the conversion summary shows for them.
extern const std::array<std::pair<char, std::string_view>, 5> TIPI;

/// The header template; saving overwrites the date, the job name and the
/// record count.
extern const std::array<std::uint8_t, RIC_REC> RIC_HDR;

/// A station record ("S") or an observation record (".", ">", "<", "*").
struct Record {
  char tipo;
  std::string nome;   // at most 5 characters in the file
  double az = 0.0;    // horizontal direction Hz, gon
  double zen = 0.0;   // zenith angle, gon (100 is horizontal)
  double dist = 0.0;  // slope distance
  double h = 0.0;     // instrument height (station) or target height
  int cod = 0;        // typology code
  std::string desc;   // at most 20 characters in the file

  Record(char tipo, std::string nome, double az = 0.0, double zen = 0.0,
         double dist = 0.0, double h = 0.0, int cod = 0, std::string desc = {});

  bool stazione() const { return tipo == 'S'; }
  /// Horizontal distance: dist * sin(zen * GON).  Inline, so that a caller
  /// that takes the cosine of the same angle gets both from one call.
  double dist_or() const { return dist * std::sin(zen * GON); }

  /// The record's 93 bytes.  Throws Errore when a value cannot be encoded.
  std::array<std::uint8_t, RIC_REC> a_byte() const;
  /// The same, written at \a r.
  void scrivi_bytes(std::span<std::uint8_t, RIC_REC> r) const;
  /// Throws the Errore that a_byte() would throw; makes nothing.
  void verifica_codifica() const;
  /// Decodes 93 bytes; never fails.
  static Record da_byte(std::span<const std::uint8_t, RIC_REC> r);

  bool operator==(const Record&) const = default;
};

/// Rilievo::da_byte of bytes that come a block at a time (a file read in
/// pieces): the same records, the same counts and the same failure, without
/// the file's image in memory.
class LettoreRilievo {
 public:
  LettoreRilievo(std::string_view nome, std::string_view ver,
                 std::string_view elab);
  /// Room for the records of a file of \a byte bytes, when the caller knows
  /// its size.
  void riserva(std::size_t byte);
  void aggiungi(std::span<const std::uint8_t> byte);
  /// The survey of every byte given.  Throws Errore "{} non è un rilievo
  /// valido", naming \a percorso, as da_byte does.  Called once.
  Rilievo fine(std::string_view percorso);
  /// Rilievo::conteggi_byte of every byte given; valid after fine().
  std::pair<int, std::size_t> conteggi() const;

 private:
  std::string nome_, ver_, elab_;
  std::array<std::uint8_t, RIC_REC> pezzo_{};  // the header, then a record
  std::size_t usati_ = 0;   // bytes of pezzo_ filled
  bool testata_ = false;    // the header is whole
  bool edp_ = false;        // and opens with "EDP"
  std::string data_;        // the header's date
  int conteggio_ = 0;       // the header's record count
  std::size_t totale_ = 0;  // every byte given
  std::vector<Record> rec_;
};

/// A station record with the observation records that follow it.
struct Blocco {
  Record* stazione;
  std::vector<Record*> osservazioni;
};
struct BloccoConst {
  const Record* stazione;
  std::vector<const Record*> osservazioni;
};

/// A survey: the records of one elaboration of a job.
class Rilievo {
 public:
  std::string nome;     // job name
  std::string data;     // YYMMDD
  std::string ver;      // "VerNNNN", "" until placed
  std::string elab;     // "ElabVerNNNN", "" until placed
  std::vector<Record> rec;

  explicit Rilievo(std::string nome, std::string data = {},
                   std::string ver = {}, std::string elab = {});

  /// DD/MM/YY, or the date as stored when it is not six characters.
  std::string data_estesa() const;
  /// DD/MM/20YY, or the date as stored when it is not six digits.
  std::string data_titolo() const;

  /// Decodes the bytes of a survey file; \a percorso only names the file in
  /// the failure message.  Throws Errore "{} non è un rilievo valido" for
  /// bytes that do not begin with "EDP" or are too short to hold the record
  /// count.  Every whole record is loaded, whatever the header's count says
  /// (conteggi_byte tells both).
  static Rilievo da_byte(std::span<const std::uint8_t> dati,
                         std::string_view nome, std::string_view ver,
                         std::string_view elab, std::string_view percorso);

  /// (station records, all other records) of a survey file's bytes, the
  /// same as da_byte(...).conta() but without decoding the values.  Throws
  /// the same Errore for an invalid file.
  static std::pair<int, int> conta_byte(std::span<const std::uint8_t> dati,
                                        std::string_view percorso);
  /// (the record count the header states, the whole records the file
  /// holds after the header).  Throws the same Errore for an invalid file.
  static std::pair<int, std::size_t> conteggi_byte(
      std::span<const std::uint8_t> dati, std::string_view percorso);
  /// The whole file image.  Throws Errore, before anything is written, when
  /// a record or the header cannot be encoded.
  std::vector<std::uint8_t> a_byte() const;
  /// The file image into \a uscita, a record at a time.  Throws Errore
  /// before anything is written when the header cannot be encoded, and on
  /// the way at a record that cannot: verifica_codifica() first tells that
  /// before a file is made.
  void scrivi(Tampone& uscita) const;
  /// Throws the Errore that a_byte() would throw; makes nothing.
  void verifica_codifica() const;

  std::vector<Blocco> stazioni();
  std::vector<BloccoConst> stazioni() const;
  /// (station records, all other records).
  std::pair<int, int> conta() const;

 private:
  // The header record; throws the header's Errore.
  std::array<std::uint8_t, RIC_REC> testata() const;
};

}  // namespace zor
