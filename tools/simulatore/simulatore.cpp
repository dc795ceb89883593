// zor-simulatore: plays an instrument's label stream into a serial port or a
// new pseudo-terminal, so that reception can be tried and tested without an
// instrument.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* USO =
    "Uso: zor-simulatore [opzioni] FILE\n"
    "Trasmette FILE (righe etichetta=valore, come un file .RIL) come farebbe\n"
    "lo strumento, riga per riga con fine riga CR LF, seguite dalla riga \"$\".\n"
    "\n"
    "  --porta DISPOSITIVO  trasmette su questa porta seriale; senza, crea una\n"
    "                       porta virtuale e ne scrive il nome\n"
    "  --baud N             velocità della linea (1200): fissa il ritmo dei byte\n"
    "  --pausa MS           pausa dopo ogni riga, in millisecondi (0)\n"
    "  --7e1                imposta il bit di parità pari su ogni byte\n"
    "  --senza-dollaro      non trasmette la riga finale \"$\"\n"
    "  --stacca N           dopo N byte chiude la porta: cavo staccato\n"
    "  --grezzo             trasmette i byte del file così come sono\n"
    "  --subito             non aspetta INVIO prima di trasmettere\n";

struct Opzioni {
  std::string file;
  std::string porta;
  long baud = 1200;
  long pausa_ms = 0;
  bool parita = false;
  bool dollaro = true;
  std::optional<long> stacca;
  bool grezzo = false;
  bool subito = false;
};

[[noreturn]] void esci(const std::string& messaggio) {
  std::cerr << "zor-simulatore: " << messaggio << '\n';
  std::exit(2);
}

long numero(const char* s) {
  char* fine = nullptr;
  errno = 0;
  const long v = std::strtol(s, &fine, 10);
  if (errno != 0 || !fine || *fine != '\0' || v < 0)
    esci(std::string("numero non valido: ") + s);
  return v;
}

Opzioni leggi_opzioni(int argc, char** argv) {
  Opzioni o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto valore = [&]() -> const char* {
      if (i + 1 >= argc)
        esci("manca il valore di " + a);
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << USO;
      std::exit(0);
    } else if (a == "--porta") {
      o.porta = valore();
    } else if (a == "--baud") {
      o.baud = numero(valore());
    } else if (a == "--pausa") {
      o.pausa_ms = numero(valore());
    } else if (a == "--7e1") {
      o.parita = true;
    } else if (a == "--senza-dollaro") {
      o.dollaro = false;
    } else if (a == "--stacca") {
      o.stacca = numero(valore());
    } else if (a == "--grezzo") {
      o.grezzo = true;
    } else if (a == "--subito") {
      o.subito = true;
    } else if (!a.empty() && a[0] == '-') {
      esci("opzione sconosciuta: " + a + "\n" + USO);
    } else if (o.file.empty()) {
      o.file = a;
    } else {
      esci(USO);
    }
  }
  if (o.file.empty())
    esci(std::string("manca il file da trasmettere\n") + USO);
  if (o.baud == 0)
    esci("la velocità deve essere maggiore di zero");
  return o;
}

// The bytes the instrument sends for the lines of \a testo: each non-empty
// line with CR LF, then "$" unless told otherwise.  A .RIL file's final
// 0x1A byte is not part of the stream.
std::string flusso(const std::string& testo, bool dollaro) {
  std::string out;
  std::size_t i = 0;
  while (i < testo.size()) {
    std::size_t fine = testo.find_first_of("\r\n\x1a", i);
    if (fine == std::string::npos)
      fine = testo.size();
    const std::string riga = testo.substr(i, fine - i);
    if (!riga.empty() && riga != "$")
      out += riga + "\r\n";
    i = fine + 1;
  }
  if (dollaro)
    out += "$\r\n";
  return out;
}

unsigned char con_parita(unsigned char c) {
  c &= 0x7F;
  int uni = 0;
  for (int b = 0; b < 7; ++b)
    uni += (c >> b) & 1;
  return static_cast<unsigned char>(uni % 2 ? c | 0x80 : c);
}

void rendi_grezzo(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
  }
}

void scrivi_tutto(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = write(fd, p, n);
    if (k < 0) {
      if (errno == EINTR)
        continue;
      esci(std::string("scrittura non riuscita: ") + std::strerror(errno));
    }
    p += k;
    n -= static_cast<std::size_t>(k);
  }
}

void aspetta_invio(const char* messaggio) {
  std::cout << messaggio << std::flush;
  std::string riga;
  std::getline(std::cin, riga);
}

}  // namespace

int main(int argc, char** argv) {
  const Opzioni o = leggi_opzioni(argc, argv);
  std::ifstream in(o.file, std::ios::binary);
  if (!in)
    esci("impossibile aprire " + o.file);
  const std::string testo((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  std::string dati = o.grezzo ? testo : flusso(testo, o.dollaro);
  if (o.parita)
    for (char& c : dati)
      c = static_cast<char>(con_parita(static_cast<unsigned char>(c)));

  int fd = -1;
  if (o.porta.empty()) {
    int slave = -1;
    if (openpty(&fd, &slave, nullptr, nullptr, nullptr) != 0)
      esci(std::string("impossibile creare la porta virtuale: ") +
           std::strerror(errno));
    rendi_grezzo(slave);
    std::cout << "Porta virtuale: " << ttyname(slave) << '\n'
              << "Impostala nel comando 15 (Porta di comunicazione) e avvia "
                 "la ricezione (comando 1).\n";
    // The slave stays open here too, so the port exists until we end.
  } else {
    fd = open(o.porta.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
      esci("impossibile aprire " + o.porta + ": " + std::strerror(errno));
    rendi_grezzo(fd);
  }
  if (!o.subito)
    aspetta_invio("Batti INVIO per trasmettere.");

  // One byte takes 10 bit times (start, 7 or 8 data bits with parity or
  // not, stop) at the chosen speed.
  const auto per_byte = std::chrono::microseconds(10'000'000 / o.baud);
  const auto inizio = std::chrono::steady_clock::now();
  std::size_t inviati = 0;
  for (std::size_t i = 0; i < dati.size(); ++i) {
    if (o.stacca && inviati >= static_cast<std::size_t>(*o.stacca)) {
      // Closing a pseudo-terminal drops what the other end has not read
      // yet; on a real cable those bytes would have arrived, so give the
      // receiver time to take them first.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      std::cout << "Cavo staccato dopo " << inviati << " byte.\n";
      close(fd);
      return 0;
    }
    scrivi_tutto(fd, &dati[i], 1);
    ++inviati;
    std::this_thread::sleep_until(inizio + per_byte * static_cast<long>(inviati));
    if (dati[i] == '\n' && o.pausa_ms > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(o.pausa_ms));
  }
  std::cout << "Trasmessi " << inviati << " byte.\n";
  if (o.porta.empty() && !o.subito)
    // Closing a virtual port looks like a pulled cable to the receiver.
    aspetta_invio("Batti INVIO per chiudere la porta virtuale.");
  close(fd);
  return 0;
}
