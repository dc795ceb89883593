// The terminal on POSIX systems.
#include "platform/terminale.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace zor::piattaforma {

namespace {

std::atomic<bool> interruzione{false};

extern "C" void al_segnale(int) { interruzione.store(true); }

}  // namespace

bool stdin_terminale() { return isatty(STDIN_FILENO) == 1; }

bool stdout_terminale() { return isatty(STDOUT_FILENO) == 1; }

void cancella_schermo() {
  // What "clear" writes: cursor home, erase the screen and the scroll-back.
  std::fputs("\x1b[H\x1b[2J\x1b[3J", stdout);
  std::fflush(stdout);
}

void installa_interruzione() {
  struct sigaction sa {};
  sa.sa_handler = al_segnale;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read must return
  sigaction(SIGINT, &sa, nullptr);
}

bool interruzione_richiesta() { return interruzione.exchange(false); }

void prepara_console() {}

}  // namespace zor::piattaforma
