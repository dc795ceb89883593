// Memory handling on POSIX systems with the GNU C library.
#include "platform/memoria.h"

#include <malloc.h>

namespace zor::piattaforma {

void prepara_memoria() {
  // The allocator raises its threshold for mapping blocks of their own
  // each time such a block is freed, so after the first file the big
  // buffers come from the heap and their pages stay with the process.  A
  // fixed threshold keeps every block of 128 KiB or more mapped apart.
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void rilascia_memoria() {
  malloc_trim(0);
}

}  // namespace zor::piattaforma
