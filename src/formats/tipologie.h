// The typology table TIPO.DAT: codes 1 to 99 with a description and three
// attributes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace zor {

inline constexpr std::size_t TIPO_REC = 36;
inline constexpr int TIPO_MAX = 99;

struct Tipologia {
  std::string descr;
  int geo = 1;
  int qua = 1;
  int sim = 1;
  bool operator==(const Tipologia&) const = default;
};

class Tipologie {
 public:
  std::map<int, Tipologia> tab;

  static Tipologie da_byte(const std::vector<std::uint8_t>& dati);

  /// The 3600-byte image of codes 1 to 99 (other codes are not stored).
  /// Throws Errore for an attribute outside 16 bits.
  std::vector<std::uint8_t> a_byte() const;

  /// "" for an absent code.
  const std::string& descr(int cod) const;
  /// (geo, qua, sim), or (1, 1, 1) for an absent code.
  std::tuple<int, int, int> attributi(int cod) const;
};

}  // namespace zor
