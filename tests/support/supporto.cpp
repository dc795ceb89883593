// Test helpers.
#include "support/supporto.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "app/console.h"
#include "base/errore.h"

namespace zor::test {

namespace fs = std::filesystem;

fs::path esempi() { return ZOR_ESEMPI; }

// Only Errore is caught; any other exception passes through to the test.
std::string errore_di(const std::function<void()>& f) {
  try {
    f();
  } catch (const Errore& e) {
    return e.what();
  }
  return "(nessun errore)";
}

std::vector<std::uint8_t> da_esadecimale(std::string_view hex) {
  std::vector<std::uint8_t> out;
  // alto holds the pending high nibble, or -1 when none; any non-hex character is skipped, even
  // between a byte's two digits, so "D 0" and "D0" both give 13*16+0 = 208.
  int alto = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else
      continue;
    if (alto < 0) {
      alto = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(alto * 16 + v));
      alto = -1;
    }
  }
  // A digit left without its partner means the text ends halfway through a byte.
  if (alto >= 0)
    throw std::invalid_argument("odd number of hex digits");
  return out;
}

std::string esadecimale(const std::vector<std::uint8_t>& byte) {
  std::string s;
  for (std::size_t i = 0; i < byte.size(); ++i)
    s += fmt::format("{}{:02X}", i ? " " : "", byte[i]);
  return s;
}

std::string esadecimale(std::string_view byte) {
  return esadecimale(std::vector<std::uint8_t>(byte.begin(), byte.end()));
}

std::string percorso_nativo(std::string_view generico) {
  std::string s(generico);
  for (char& c : s)
    if (c == '/')
      c = static_cast<char>(fs::path::preferred_separator);
  return s;
}

std::string leggi(const fs::path& p) {
  // Binary mode keeps line ends as they are on every platform.
  std::ifstream in(p, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot open " + p.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> leggi_byte(const fs::path& p) {
  const std::string s = leggi(p);
  return {s.begin(), s.end()};
}

void scrivi(const fs::path& p, std::string_view contenuto) {
  // A bare file name has no parent, so nothing is created for it.
  if (p.has_parent_path())
    fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(contenuto.data(), static_cast<std::streamsize>(contenuto.size()));
}

Console::Console(std::string risposte)
    : in_(std::move(risposte)), vecchio_out_(std::cout.rdbuf(out_.rdbuf())) {
  leggi_risposte_da(&in_);
}

Console::~Console() {
  // The prompts stop reading from in_ before in_ is destroyed.
  leggi_risposte_da(nullptr);
  std::cout.rdbuf(vecchio_out_);
  // Clears any error flags std::cout picked up while redirected.
  std::cout.clear();
}

CartellaLavori::CartellaLavori() : prima_(fs::current_path()) {
  std::string modello = (fs::temp_directory_path() / "zor-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, hence a modifiable string's data().
  if (!mkdtemp(modello.data()))
    throw std::runtime_error("mkdtemp failed");
  dir_ = modello;
  fs::current_path(dir_);
}

CartellaLavori::~CartellaLavori() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing.
  fs::current_path(prima_, ec);
  // Tests may leave read-only folders behind; make them removable first.
  for (auto it = fs::recursive_directory_iterator(dir_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator does not visit the root itself, so its permissions are added here.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

}  // namespace zor::test
