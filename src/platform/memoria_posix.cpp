// Memory handling on POSIX systems with the GNU C library.
#include "platform/memoria.h"

#include <malloc.h>

namespace zor::piattaforma {

void prepara_memoria() {
  // Every block comes from the heap, and freed pages stay there for the
  // next block instead of going back to the system: a block of its own
  // mapping (the allocator's choice for 128 KiB and more) is fresh pages,
  // each cleared by the kernel at its first touch, and a command's
  // buffers, records and points would be cleared again at every step.
  // rilascia_memoria gives the free pages back where a step ends.
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
#endif
#ifdef M_TRIM_THRESHOLD
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void rilascia_memoria() {
  malloc_trim(0);
}

}  // namespace zor::piattaforma
