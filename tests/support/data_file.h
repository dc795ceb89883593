// Fixed modification times for test files.
#pragma once

#include <filesystem>

namespace zor::test {

/// Sets the modification time of \a p to a local date and time.
void imposta_data(const std::filesystem::path& p, int anno, int mese,
                  int giorno, int ora, int minuto, int secondo);

}  // namespace zor::test
