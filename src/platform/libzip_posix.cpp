// libzip on POSIX systems: loaded on first use.
#include "platform/libzip.h"

#include <dlfcn.h>

#include <array>

#include <fmt/format.h>

#include "base/errore.h"

namespace zor::piattaforma {

namespace {

// The shared library under the names its releases have had; the functions
// called here are the same in all of them.
constexpr std::array<const char*, 3> NOMI = {"libzip.so.4", "libzip.so.5",
                                             "libzip.so"};

template <typename F>
void risolvi(void* libreria, F& funzione, const char* nome) {
  void* indirizzo = dlsym(libreria, nome);
  if (!indirizzo)
    throw Errore(fmt::format("la libreria libzip non ha {}", nome));
  funzione = reinterpret_cast<F>(indirizzo);
}

Libzip carica() {
  void* libreria = nullptr;
  for (const char* nome : NOMI)
    if ((libreria = dlopen(nome, RTLD_NOW | RTLD_LOCAL)) != nullptr)
      break;
  if (!libreria) {
    const char* perche = dlerror();
    throw Errore(fmt::format("libreria libzip non disponibile ({})",
                             perche ? perche : NOMI[0]));
  }
  // Loaded for good: the program keeps it until it ends.
  Libzip z{};
  risolvi(libreria, z.open, "zip_open");
  risolvi(libreria, z.close, "zip_close");
  risolvi(libreria, z.discard, "zip_discard");
  risolvi(libreria, z.dir_add, "zip_dir_add");
  risolvi(libreria, z.file_add, "zip_file_add");
  risolvi(libreria, z.source_file, "zip_source_file");
  risolvi(libreria, z.source_free, "zip_source_free");
  risolvi(libreria, z.set_file_compression, "zip_set_file_compression");
  risolvi(libreria, z.file_set_dostime, "zip_file_set_dostime");
  risolvi(libreria, z.strerror, "zip_strerror");
  risolvi(libreria, z.error_init_with_code, "zip_error_init_with_code");
  risolvi(libreria, z.error_strerror, "zip_error_strerror");
  risolvi(libreria, z.error_fini, "zip_error_fini");
  return z;
}

}  // namespace

const Libzip& libzip() {
  // A failed load throws out of the initialisation, which the next call
  // runs again.
  static const Libzip funzioni = carica();
  return funzioni;
}

}  // namespace zor::piattaforma
