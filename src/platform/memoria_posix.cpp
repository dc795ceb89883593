// Memory handling on POSIX systems with the GNU C library.
#include "platform/memoria.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace zor::piattaforma {

namespace {

// The heap made ready at start: a survey's records, its computation and
// the buffers of a command fit in it many times over.
constexpr std::size_t HEAP_INIZIALE = 32 * 1024 * 1024;
// The size of a large page where the system has them.
constexpr std::uintptr_t PAGINA_GRANDE = 2 * 1024 * 1024;

}  // namespace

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
  // The heap is laid out at once and asks for large pages: a download of
  // 30,000 points then takes a third to a quarter of the page faults it
  // took, and a fifth to a third less processor time.  Only the pages touched
  // are memory (a large page is touched whole); where large pages are not
  // to be had the advice is ignored.
  const auto inizio = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // (Through a volatile pointer: a block freed unused is no call at all
  // to the compiler.)
  void* volatile blocco = std::malloc(HEAP_INIZIALE);
  std::free(blocco);
  const auto fine = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // The first large page's worth stays in small pages: a small job's
  // command never leaves it, and pays nothing for the large ones.
  const std::uintptr_t da =
      (inizio + 2 * PAGINA_GRANDE - 1) & ~(PAGINA_GRANDE - 1);
  if (fine > da)
    madvise(reinterpret_cast<void*>(da), fine - da, MADV_HUGEPAGE);
}

void rilascia_memoria() {
  malloc_trim(0);
}

}  // namespace zor::piattaforma
