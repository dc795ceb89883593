// The serial port to the instrument.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zor::piattaforma {

/// The serial ports present, by device name ("/dev/ttyUSB0", "COM3"),
/// sorted.
std::vector<std::string> porte_seriali();

/// Character framing of the line: one stop bit always.
enum class Modo {
  M7E1,  // 7 data bits, even parity
  M8N1,  // 8 data bits, no parity
};

/// No handle besides the port for PortaSeriale::leggi to wait on.
inline constexpr std::intptr_t NESSUN_RISVEGLIO = -1;

/// An open serial port.  Move-only; closes itself.
class PortaSeriale {
 public:
  /// Opens \a nome (a device path, or "COM3" on Windows) at \a baud with
  /// \a modo and RTS/CTS flow control when \a rtscts.  Nothing waiting in
  /// the port is discarded.  Throws Errore with the system's text when the
  /// port cannot be opened or the speed cannot be set.
  static PortaSeriale apri(const std::string& nome, long long baud, Modo modo,
                           bool rtscts);

  PortaSeriale(PortaSeriale&& altra) noexcept;
  PortaSeriale& operator=(PortaSeriale&& altra) noexcept;
  PortaSeriale(const PortaSeriale&) = delete;
  PortaSeriale& operator=(const PortaSeriale&) = delete;
  ~PortaSeriale();

  /// Reads up to buf.size() bytes.  Returns as soon as any byte is there,
  /// with what is there; with 0 after \a attesa without bytes, or earlier
  /// when a signal arrives or \a risveglio is ready to be read.
  /// \a risveglio is a file descriptor on POSIX (the wait ends as soon as
  /// it is readable), a waitable HANDLE on Windows (signalled before the
  /// read, the read is not started), or NESSUN_RISVEGLIO.  Throws Errore
  /// when the port fails (cable pulled, adapter gone).
  std::size_t leggi(std::span<std::uint8_t> buf,
                    std::chrono::milliseconds attesa,
                    std::intptr_t risveglio = NESSUN_RISVEGLIO);

  /// Raise the DTR and RTS lines; false when the system refuses (a
  /// pseudo-terminal has no modem lines).
  bool imposta_dtr();
  bool imposta_rts();

  /// Closes now; later calls of leggi fail.  Never throws.
  void chiudi() noexcept;

 private:
  explicit PortaSeriale(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_ = -1;  // file descriptor, or a Windows HANDLE
};

}  // namespace zor::piattaforma
