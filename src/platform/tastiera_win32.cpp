// Key polling on the Windows console: console input events, read without
// waiting.
#include "platform/tastiera.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace zor::piattaforma {

struct ModoCarattere::Salvato {
  HANDLE console;
};

// The console's input events arrive one by one whatever its line mode, and
// reading them echoes nothing: its mode stays as it is.
ModoCarattere::ModoCarattere() {
  const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  DWORD modo = 0;
  if (GetConsoleMode(h, &modo))
    salvato_ = std::make_unique<Salvato>(Salvato{h});
}

ModoCarattere::~ModoCarattere() {
  if (!salvato_)
    return;
  std::cout.flush();
  std::fflush(stdout);
}

std::intptr_t ModoCarattere::risveglio() const {
  return salvato_ ? reinterpret_cast<std::intptr_t>(salvato_->console) : -1;
}

std::optional<char> ModoCarattere::tasto() {
  if (!salvato_)
    return std::nullopt;
  const HANDLE h = salvato_->console;
  while (WaitForSingleObject(h, 0) == WAIT_OBJECT_0) {
    INPUT_RECORD ev;
    DWORD n = 0;
    if (!ReadConsoleInputW(h, &ev, 1, &n) || n == 0)
      return std::nullopt;
    // Key releases, the mouse, focus and size changes are not keys.
    if (ev.EventType != KEY_EVENT || !ev.Event.KeyEvent.bKeyDown)
      continue;
    // The virtual-key code, not the character: some consoles give ESC no
    // character at all.
    if (ev.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE)
      return '\x1b';
    const wchar_t c = ev.Event.KeyEvent.uChar.UnicodeChar;
    return c > 0 && c < 0x80 ? static_cast<char>(c) : '?';
  }
  return std::nullopt;
}

}  // namespace zor::piattaforma
