// The terminal on Windows: the console.
#include "platform/terminale.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace zor::piattaforma {

namespace {

std::atomic<bool> interruzione{false};
HANDLE evento_interruzione = nullptr;  // set by the handler, for the reader

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI al_controllo(DWORD evento) {
  if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT)
    return FALSE;  // closing the window or logging off: the system's way
  interruzione.store(true);
  if (evento_interruzione)
    SetEvent(evento_interruzione);
  return TRUE;
}

// A handle is a console exactly when it has a console mode.  The C
// library's _isatty() also says yes for the NUL device, which is how a
// program without input is often started.
bool console(DWORD quale) {
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(quale), &modo) != 0;
}

UINT cp_ingresso = 0, cp_uscita = 0;  // the console's, restored at exit

void ripristina_codepage() {
  if (cp_ingresso)
    SetConsoleCP(cp_ingresso);
  if (cp_uscita)
    SetConsoleOutputCP(cp_uscita);
}

}  // namespace

bool stdin_terminale() { return console(STD_INPUT_HANDLE); }

bool stdout_terminale() { return console(STD_OUTPUT_HANDLE); }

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
  SetConsoleCtrlHandler(al_controllo, TRUE);
}

bool interruzione_richiesta() {
  // Ctrl+C ends a console read at once as if the input had ended, and the
  // handler runs afterwards on its own thread: when a console read has just
  // failed, give the handler a moment before calling it the end of input.
  if (!interruzione.load() && evento_interruzione && std::cin.fail() &&
      stdin_terminale())
    WaitForSingleObject(evento_interruzione, 250);
  if (evento_interruzione)
    ResetEvent(evento_interruzione);
  return interruzione.exchange(false);
}

void prepara_console() {
  // The program's text is UTF-8; the console shows and sends its own code
  // page unless told otherwise.  The console outlives the program, so its
  // code pages are put back at exit.
  if (stdout_terminale() || stdin_terminale()) {
    cp_ingresso = GetConsoleCP();
    cp_uscita = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    std::atexit(ripristina_codepage);
  }
}

}  // namespace zor::piattaforma
