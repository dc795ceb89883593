// libzip on Windows: linked in, with the program.
#include "platform/libzip.h"

namespace zor::piattaforma {

const Libzip& libzip() {
  static const Libzip funzioni = {
      &::zip_open,
      &::zip_close,
      &::zip_discard,
      &::zip_dir_add,
      &::zip_file_add,
      &::zip_source_file,
      &::zip_source_free,
      &::zip_set_file_compression,
      &::zip_file_set_dostime,
      &::zip_strerror,
      &::zip_error_init_with_code,
      &::zip_error_strerror,
      &::zip_error_fini,
  };
  return funzioni;
}

}  // namespace zor::piattaforma
