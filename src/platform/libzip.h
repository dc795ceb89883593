// The libzip functions the archive writer calls.  On Windows libzip is
// linked in; on POSIX systems it is loaded the first time an archive is
// written, since linking it would load it, and the compression and
// cryptography libraries it brings along, at every start of the program:
// their mapping and relocations were most of the start-up's time, page
// faults and resident memory, for an archive made once in a while.
#pragma once

#include <zip.h>

namespace zor::piattaforma {

struct Libzip {
  decltype(&::zip_open) open;
  decltype(&::zip_close) close;
  decltype(&::zip_discard) discard;
  decltype(&::zip_dir_add) dir_add;
  decltype(&::zip_file_add) file_add;
  decltype(&::zip_source_file) source_file;
  decltype(&::zip_source_free) source_free;
  decltype(&::zip_set_file_compression) set_file_compression;
  decltype(&::zip_file_set_dostime) file_set_dostime;
  decltype(&::zip_strerror) strerror;
  decltype(&::zip_error_init_with_code) error_init_with_code;
  decltype(&::zip_error_strerror) error_strerror;
  decltype(&::zip_error_fini) error_fini;
};

/// The functions, loaded once.  Throws Errore when the library cannot be
/// found or lacks one of them; the next call tries again.
const Libzip& libzip();

}  // namespace zor::piattaforma
