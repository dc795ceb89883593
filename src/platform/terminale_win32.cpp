// The terminal on Windows: the console.
#include "platform/terminale.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/righe.h"
#include "platform/testo_win32.h"

namespace zor::piattaforma {

namespace {

std::atomic<bool> interruzione{false};
std::atomic<bool> chiusura{false};
HANDLE evento_interruzione = nullptr;  // set with the flag
HANDLE filo_principale = nullptr;      // the thread that reads

// Runs on a thread of its own that the system starts for the event.  A
// blocked read of the main thread (a pipe, the console, the serial port)
// is cancelled, so that it returns and the flag is seen.  Closing the
// window, logging off and shutting down end the program as SIGTERM does
// elsewhere: the handler keeps the process alive while the main thread
// stores what it has and ends it (the system ends it anyway after its own
// grace period).
BOOL WINAPI al_controllo(DWORD evento) {
  const bool chiudi = evento == CTRL_CLOSE_EVENT ||
                      evento == CTRL_LOGOFF_EVENT ||
                      evento == CTRL_SHUTDOWN_EVENT;
  if (!chiudi && evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT)
    return FALSE;
  if (chiudi)
    chiusura.store(true);
  interruzione.store(true);
  SetEvent(evento_interruzione);
  CancelSynchronousIo(filo_principale);
  if (chiudi)
    Sleep(20000);
  return TRUE;
}

// A handle is a console exactly when it has a console mode.  The C
// library's _isatty() also says yes for the NUL device, which is how a
// program without input is often started.
bool console(HANDLE h) {
  DWORD modo = 0;
  return GetConsoleMode(h, &modo) != 0;
}

// What has been read from standard input beyond the last line returned.
Avanzo avanzo;
bool finito = false;

// Reads what the console has, as UTF-8.  False when nothing came.  Ctrl+Z
// at the start of a line is the console's end of input.
bool leggi_console(HANDLE h) {
  wchar_t buf[1024];
  DWORD n = 0;
  const BOOL ok = ReadConsoleW(h, buf, 1024, &n, nullptr);
  if (ok && n > 0) {
    if (buf[0] == L'\x1a')
      finito = true;
    else
      avanzo.testo += stretto(std::wstring_view(buf, n));
    return true;
  }
  // Ctrl+C ends the read with nothing, and the handler runs afterwards on
  // its own thread: give it a moment before calling this anything else.
  WaitForSingleObject(evento_interruzione, 250);
  if (!ok && GetLastError() != ERROR_OPERATION_ABORTED &&
      !interruzione.load())
    finito = true;
  return false;
}

void leggi_file(HANDLE h) {
  char buf[4096];
  DWORD n = 0;
  if (ReadFile(h, buf, sizeof buf, &n, nullptr)) {
    if (n == 0)
      finito = true;
    avanzo.testo.append(buf, n);
  } else if (GetLastError() != ERROR_OPERATION_ABORTED) {
    finito = true;  // the pipe's writer is gone, or the read failed
  }
}

UINT cp_uscita = 0;  // the console's, restored at exit

void ripristina_codepage() { SetConsoleOutputCP(cp_uscita); }

}  // namespace

Lettura leggi_riga_stdin(std::string& riga) {
  const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    if (prossima_riga(avanzo, finito, riga))
      return Lettura::RIGA;
    if (finito)
      return Lettura::FINE;
    if (interruzione.load() || chiusura.load())
      return Lettura::INTERROTTA;
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
      finito = true;
    else if (console(h))
      leggi_console(h);
    else
      leggi_file(h);
  }
}

bool stdin_terminale() { return console(GetStdHandle(STD_INPUT_HANDLE)); }

bool stdout_terminale() { return console(GetStdHandle(STD_OUTPUT_HANDLE)); }

void cancella_schermo() {
  // What "cls" does: the whole screen buffer blank in the current colours,
  // the cursor at the top left.
  std::fflush(stdout);
  const HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(h, &info))
    return;
  const DWORD celle = static_cast<DWORD>(info.dwSize.X) *
                      static_cast<DWORD>(info.dwSize.Y);
  const COORD origine = {0, 0};
  DWORD scritte = 0;
  FillConsoleOutputCharacterW(h, L' ', celle, origine, &scritte);
  FillConsoleOutputAttribute(h, info.wAttributes, celle, origine, &scritte);
  SetConsoleCursorPosition(h, origine);
}

void installa_interruzione() {
  if (!evento_interruzione)
    evento_interruzione = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!filo_principale)
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(),
                    GetCurrentProcess(), &filo_principale, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(al_controllo, TRUE);
}

bool interruzione_richiesta() {
  return interruzione.exchange(false) || chiusura.load();
}

// 128 + SIGTERM's number, as a POSIX shell reports a terminated program.
int chiusura_richiesta() { return chiusura.load() ? 128 + 15 : 0; }

void prepara_console() {
  // The program's text is UTF-8; the console shows its own code page
  // unless told otherwise, and keeps what it is told after the program has
  // ended, so the old one is put back at exit.  Console input is read as
  // UTF-16 and needs no code page.
  if (stdout_terminale()) {
    cp_uscita = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    std::atexit(ripristina_codepage);
  }
}

}  // namespace zor::piattaforma
