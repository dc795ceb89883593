// Fixed modification times for test files.
#include "support/data_file.h"

#include <chrono>
#include <ctime>

namespace zor::test {

void imposta_data(const std::filesystem::path& p, int anno, int mese,
                  int giorno, int ora, int minuto, int secondo) {
  std::tm t{};
  t.tm_year = anno - 1900;
  t.tm_mon = mese - 1;
  t.tm_mday = giorno;
  t.tm_hour = ora;
  t.tm_min = minuto;
  t.tm_sec = secondo;
  t.tm_isdst = -1;
  const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&t));
  std::filesystem::last_write_time(p, std::chrono::file_clock::from_sys(sys));
}

}  // namespace zor::test
