// The serial port on Windows: a COM device with its DCB and timeouts.
#include "platform/seriale.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/errore.h"
#include "platform/testo_win32.h"

namespace zor::piattaforma {

namespace {

HANDLE handle_di(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

}  // namespace

PortaSeriale PortaSeriale::apri(const std::string& nome, long long baud,
                                Modo modo, bool rtscts) {
  if (baud <= 0 || baud > std::numeric_limits<DWORD>::max())
    throw Errore(fmt::format("velocità {} non supportata", baud));
  // "COM10" and above are only reachable by the device name; it works for
  // COM1 to COM9 too.
  const std::string dispositivo =
      nome.starts_with("\\\\.\\") ? nome : "\\\\.\\" + nome;
  const HANDLE h =
      CreateFileW(largo(dispositivo).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    throw Errore(testo_errore(GetLastError()));
  PortaSeriale porta(reinterpret_cast<std::intptr_t>(h));
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(h, &dcb))
    throw Errore(testo_errore(GetLastError()));
  dcb.BaudRate = static_cast<DWORD>(baud);
  dcb.fBinary = TRUE;
  dcb.StopBits = ONESTOPBIT;
  switch (modo) {
    case Modo::M7E1:
      dcb.ByteSize = 7;
      dcb.Parity = EVENPARITY;
      dcb.fParity = TRUE;
      break;
    case Modo::M8N1:
      dcb.ByteSize = 8;
      dcb.Parity = NOPARITY;
      dcb.fParity = FALSE;
      break;
  }
  // The lines are raised by imposta_dtr and imposta_rts; with the
  // handshake the driver drives RTS itself.
  dcb.fOutxCtsFlow = rtscts;
  dcb.fRtsControl = rtscts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_DISABLE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fAbortOnError = FALSE;  // a parity error must not stop every read
  // A pseudo-terminal standing in for a port (under wine) may keep 8N1;
  // the settings are not read back.
  if (!SetCommState(h, &dcb))
    throw Errore(testo_errore(GetLastError()));
  return porta;
}

void PortaSeriale::chiudi() noexcept {
  if (handle_ != -1)
    CloseHandle(handle_di(handle_));
  handle_ = -1;
}

std::size_t PortaSeriale::leggi(std::span<std::uint8_t> buf,
                                std::chrono::milliseconds attesa,
                                std::intptr_t risveglio) {
  if (handle_ == -1)
    throw Errore("porta chiusa");
  const HANDLE h = handle_di(handle_);
  // A handle already signalled (a key waiting on the console) ends the
  // wait before it starts.
  if (risveglio != NESSUN_RISVEGLIO &&
      WaitForSingleObject(handle_di(risveglio), 0) == WAIT_OBJECT_0)
    return 0;
  // These three values together: return at once with what is there, else
  // as soon as one byte arrives, else with nothing after the constant.
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = MAXDWORD;
  t.ReadTotalTimeoutMultiplier = MAXDWORD;
  t.ReadTotalTimeoutConstant = static_cast<DWORD>(
      std::clamp<long long>(attesa.count(), 1, MAXDWORD - 1));
  if (!SetCommTimeouts(h, &t))
    throw Errore(testo_errore(GetLastError()));
  DWORD letti = 0;
  const DWORD quanti = static_cast<DWORD>(
      std::min<std::size_t>(buf.size(), std::numeric_limits<DWORD>::max()));
  if (!ReadFile(h, buf.data(), quanti, &letti, nullptr)) {
    // Ctrl+C cancels the read; the caller looks at its flag.
    if (GetLastError() == ERROR_OPERATION_ABORTED)
      return 0;
    throw Errore(testo_errore(GetLastError()));
  }
  return letti;
}

bool PortaSeriale::imposta_dtr() {
  return EscapeCommFunction(handle_di(handle_), SETDTR) != 0;
}

bool PortaSeriale::imposta_rts() {
  return EscapeCommFunction(handle_di(handle_), SETRTS) != 0;
}

}  // namespace zor::piattaforma
