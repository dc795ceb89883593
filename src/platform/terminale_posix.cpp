// The terminal on POSIX systems.
#include "platform/terminale.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/righe.h"

namespace zor::piattaforma {

namespace {

std::atomic<bool> interruzione{false};
std::atomic<int> chiusura{0};  // the ending signal, once one came

extern "C" void al_segnale(int) { interruzione.store(true); }

extern "C" void alla_chiusura(int segnale) {
  chiusura.store(segnale);
  interruzione.store(true);
}

// What has been read from standard input beyond the last line returned.
Avanzo avanzo;
bool finito = false;

}  // namespace

Lettura leggi_riga_stdin(std::string& riga) {
  for (;;) {
    if (prossima_riga(avanzo, finito, riga))
      return Lettura::RIGA;
    if (finito)
      return Lettura::FINE;
    // The flag is looked at before every wait and the wait is short, so a
    // Ctrl+C that lands just before the read is not lost.
    if (interruzione.load() || chiusura.load() != 0)
      return Lettura::INTERROTTA;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int r = poll(&p, 1, 100);
    if (r < 0 && errno != EINTR) {
      finito = true;
      continue;
    }
    if (r <= 0)
      continue;
    char buf[4096];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0)
      avanzo.testo.append(buf, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      finito = true;
  }
}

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
  // The window closed or the machine shutting down: what a reception has
  // received is stored as after ESC, and the program ends at its next wait
  // with its files whole and the terminal restored.
  sa.sa_handler = alla_chiusura;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &sa, nullptr);
}

bool interruzione_richiesta() {
  return interruzione.exchange(false) || chiusura.load() != 0;
}

int chiusura_richiesta() {
  const int s = chiusura.load();
  return s == 0 ? 0 : 128 + s;
}

void prepara_console() {}

}  // namespace zor::piattaforma
