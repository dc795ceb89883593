// Test helpers: hex byte fixtures, the message of an error, a console with
// scripted answers, and a fresh temporary jobs folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zor::test {

/// "D0 CC 4C" -> bytes; blanks and line ends between bytes are ignored.
std::vector<std::uint8_t> da_esadecimale(std::string_view hex);
/// Bytes -> "D0 CC 4C", so a failing comparison prints readable bytes.
std::string esadecimale(const std::vector<std::uint8_t>& byte);
std::string esadecimale(std::string_view byte);

/// \a generico ("LAV/Ver0001/LAV.RIC") with the system's own separator, as
/// the program shows paths.
std::string percorso_nativo(std::string_view generico);

/// The sample jobs folder and the streams it was received from: the
/// source tree's examples/, with jobs/ and streams/ in it.
std::filesystem::path esempi();

/// The bytes of a file, as text or as a vector.
std::string leggi(const std::filesystem::path& p);
std::vector<std::uint8_t> leggi_byte(const std::filesystem::path& p);
void scrivi(const std::filesystem::path& p, std::string_view contenuto);

/// The message of the Errore that \a f throws, or "(nessun errore)" when it
/// throws none.
std::string errore_di(const std::function<void()>& f);

/// For its lifetime the console's prompts read \a risposte and std::cout
/// writes into a buffer that uscita() returns.
class Console {
 public:
  explicit Console(std::string risposte = {});
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  std::string uscita() const { return out_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::streambuf* vecchio_out_;
};

/// A fresh temporary folder that becomes the working folder for the
/// lifetime of the object and is removed afterwards.
class CartellaLavori {
 public:
  CartellaLavori();
  ~CartellaLavori();
  CartellaLavori(const CartellaLavori&) = delete;
  CartellaLavori& operator=(const CartellaLavori&) = delete;
  const std::filesystem::path& percorso() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path prima_;
};

}  // namespace zor::test
