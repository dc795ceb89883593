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
// The heap's first bytes, kept in small pages: the start and the menus
// never leave them.
constexpr std::uintptr_t IN_PICCOLE = 256 * 1024;

// Where the heap's large pages begin; 0 until the heap is laid out.
std::uintptr_t inizio_grandi = 0;

// The heap laid out to HEAP_INIZIALE past \a da, asking for large pages
// from \a da on.
void stendi_heap(std::uintptr_t da) {
  // (Through a volatile pointer: a block freed unused is no call at all
  // to the compiler.)
  void* volatile blocco = std::malloc(HEAP_INIZIALE);
  std::free(blocco);
  const auto fine = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (fine > da)
    madvise(reinterpret_cast<void*>(da), fine - da, MADV_HUGEPAGE);
}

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
  // The heap is laid out at once and asks for large pages: a page's first
  // touch is a fault, and on a virtual machine each costs 7 to 14 us
  // beside the clearing; a large page is 2 MiB in one fault, not 512.  A
  // download of 30,000 points then takes a fifth of the page faults it
  // took with small pages, and 10 to 17% less processor time.  Only the
  // pages touched are memory, a large page whole: a small job's command
  // may touch 2 MiB where it touched a few hundred KiB.  Where large pages
  // are not to be had the advice is ignored.
  //
  // A page touched before the advice stays small, and the allocator
  // writes its header at the start of the block it makes: the break is
  // moved first (the bytes skipped are never touched, so they are no
  // memory) to IN_PICCOLE below a large page's edge, so that the header
  // and the start's blocks fall below the edge and the large pages above
  // it are first touched after the advice.
  const auto inizio = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t da =
      (inizio + IN_PICCOLE + PAGINA_GRANDE - 1) & ~(PAGINA_GRANDE - 1);
  if (sbrk(static_cast<std::intptr_t>(da - IN_PICCOLE - inizio)) ==
      reinterpret_cast<void*>(-1))
    return;  // the heap as it comes: only slower
  inizio_grandi = da;
  stendi_heap(da);
}

void rilascia_memoria() {
  malloc_trim(0);
  // The heap's end came down with the pages given back: laid out again,
  // the next command finds large pages as the first one did.
  if (inizio_grandi != 0)
    stendi_heap(inizio_grandi);
}

}  // namespace zor::piattaforma
