// Times the real program end to end on generated jobs and prints the
// figures beside their targets as a Markdown table: start-up, conversion,
// exports and reports of a 30,000-point job, the survey listing of 1,000
// jobs, each at 1/16, 1/4 and full size with its peak memory, and reception
// over a pseudo-terminal (echo delay, ESC delay, bytes lost at 115,200
// baud).  Usage: misura ZOR_EXE [--ripetizioni N] [--senza-pty]
//               misura --prepara DIR   (only writes the full-size folders)
#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "dati.h"
#include "archive/tipologie.h"
#include "formats/ril.h"
#include "instrument/ricezione.h"

namespace fs = std::filesystem;
using Orologio = std::chrono::steady_clock;
using namespace zor;
using namespace zor::bench;

namespace {

double ms_da(Orologio::time_point t0, Orologio::time_point t1) {
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double mediana(std::vector<double> v) {
  if (v.empty())
    return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string leggi_tutto(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double carico() {
  double l = 0.0;
  std::ifstream("/proc/loadavg") >> l;
  return l;
}

struct Corsa {
  double ms = 0.0;
  double cpu = 0.0;  // user and system time of the program, ms
  double mb = 0.0;   // peak resident memory of the program
};

// Runs the program once on the jobs folder with \a risposte as its standard
// input and its screen into \a schermo; the time runs from the fork to the
// end of the process.
Corsa esegui(const fs::path& exe, const fs::path& cartella,
             const std::string& risposte, const fs::path& schermo) {
  const fs::path in = cartella.parent_path() / "risposte.txt";
  std::ofstream(in, std::ios::binary) << risposte;
  const auto t0 = Orologio::now();
  const pid_t pid = fork();
  if (pid < 0)
    throw std::runtime_error("fork non riuscita");
  if (pid == 0) {
    const int i = open(in.c_str(), O_RDONLY);
    const int o = open(schermo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0)
      _exit(126);
    dup2(i, 0);
    dup2(o, 1);
    dup2(o, 2);
    execl(exe.c_str(), exe.c_str(), cartella.c_str(), nullptr);
    _exit(127);
  }
  int stato = 0;
  rusage uso{};
  while (wait4(pid, &stato, 0, &uso) < 0 && errno == EINTR) {
  }
  const auto t1 = Orologio::now();
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
    throw std::runtime_error(
        fmt::format("il programma è finito con stato {}", stato));
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 +
           static_cast<double>(t.tv_usec) / 1e3;
  };
  return {ms_da(t0, t1), ms(uso.ru_utime) + ms(uso.ru_stime),
          static_cast<double>(uso.ru_maxrss) / 1024.0};
}

struct Figura {
  double ms = 0.0;   // median wall time
  double cpu = 0.0;  // median processor time
  double mb = 0.0;   // largest peak memory
};

// Runs \a ripetizioni times after one checked run: the median time and the
// largest peak memory.  \a prima runs before each, outside the time;
// \a verifica checks the first run's screen and files.
Figura misura(const fs::path& exe, const fs::path& cartella,
              const std::string& risposte, int ripetizioni,
              const std::function<void()>& prima,
              const std::function<void(const std::string&)>& verifica) {
  const fs::path schermo = cartella.parent_path() / "schermo.txt";
  prima();
  esegui(exe, cartella, risposte, schermo);
  const std::string testo = leggi_tutto(schermo);
  if (testo.find("ERRORE") != std::string::npos)
    throw std::runtime_error("il programma ha dato errore:\n" + testo);
  verifica(testo);
  std::vector<double> tempi, cpu;
  double mb = 0.0;
  for (int i = 0; i < ripetizioni; ++i) {
    prima();
    const Corsa c = esegui(exe, cartella, risposte, "/dev/null");
    tempi.push_back(c.ms);
    cpu.push_back(c.cpu);
    mb = std::max(mb, c.mb);
  }
  return {mediana(tempi), mediana(cpu), mb};
}

void deve_esistere(const std::vector<fs::path>& file) {
  for (const auto& f : file)
    if (!fs::is_regular_file(f))
      throw std::runtime_error("manca " + f.string());
}

void deve_contenere(const std::string& testo, const std::string& atteso) {
  if (testo.find(atteso) == std::string::npos)
    throw std::runtime_error("manca \"" + atteso + "\" in:\n" + testo);
}

void prepara_cartella(const fs::path& c) {
  fs::create_directories(c);
  scrivi(c / "ZOR.CFG",
         "porta=/dev/null\nbaud=1200\nmodo=7E1\nrtscts=N\nsilenzio=15\n"
         "dir_kalpendo=.\ndir_pregeo=.\nstampante=\n");
  salva_tipologie(tipologie(), c / "TIPO.DAT");
}

// The answers to each command for the job BENCH: first station at
// E 1000, N 2000, Q 100 with no correction; reports to file.
const std::string STAZIONE = "1000\n2000\n100\n0\n";
const std::string CONVERSIONE = "3\nBENCH\n\n0\n";
const std::string DIGIT = "8\nBENCH\n" + STAZIONE + "S\n0.5\n\n0\n";
const std::string SEI = "5\nBENCH\n" + STAZIONE + "F\n\n" +  // survey report
                        "6\nBENCH\n" + STAZIONE + "F\n\n" +  // cadastral
                        "7\nBENCH\n\n" +                     // tacheometry
                        "8\nBENCH\n" + STAZIONE + "S\n0.5\n\n" +  // PQR, DXF
                        "9\nBENCH\n\n\n\n\n\nPROT 1\n\n" +        // PREGEO
                        "0\n";
const std::string ELENCO = "14\n\n0\n";
// Command 18: the check report to file and the drawing.
const std::string VERIFICA = "18\nBENCH\n" + STAZIONE + "F\n\n0\n";

struct Scala {
  int fattore;
  Figura conversione, digit, sei, elenco, verifica;
};

Scala misura_scala(const fs::path& exe, const fs::path& radice, int fattore,
                   int ripetizioni) {
  Scala s{fattore, {}, {}, {}, {}, {}};
  const int punti = PUNTI_PIENI / 16 * fattore;
  const fs::path c = radice / fmt::format("x{}", fattore) / "lavori";
  prepara_cartella(c);
  const fs::path ver = c / "BENCH" / "Ver0001";
  const fs::path elab = ver / "ElabVer0001";
  scrivi(ver / "BENCH.RIL", testo_ril(righe_flusso(punti)));

  const auto togli_elaborazioni = [&] {
    for (const auto& e : fs::directory_iterator(ver))
      if (e.is_directory())
        fs::remove_all(e.path());
  };
  s.conversione = misura(exe, c, CONVERSIONE, ripetizioni, togli_elaborazioni,
                         [&](const std::string& t) {
                           deve_contenere(t, "CONVERSIONE EFFETTUATA");
                           deve_esistere({elab / "BENCH.RIC"});
                         });
  const auto nulla = [] {};
  s.digit = misura(exe, c, DIGIT, ripetizioni, nulla, [&](const std::string&) {
    deve_esistere({elab / "BENCH.PQR", elab / "BENCH.DXF"});
  });
  s.verifica = misura(exe, c, VERIFICA, ripetizioni, nulla,
                      [&](const std::string& t) {
                        deve_contenere(t, "BENCH.SVG");
                        deve_esistere(
                            {elab / "BENCH.SVG", elab / "BENCHV.PRN"});
                      });
  s.sei = misura(exe, c, SEI, ripetizioni, nulla, [&](const std::string&) {
    deve_esistere({elab / "BENCH.PRN", elab / "BENCHC.PRN", elab / "BENCH.RCL",
                   elab / "BENCH.PQR", elab / "BENCH.DXF",
                   elab / "BENCH.DAT"});
  });

  const fs::path l = radice / fmt::format("x{}", fattore) / "elenco";
  prepara_cartella(l);
  crea_lavori(l, LAVORI_PIENI / 16 * fattore);
  s.elenco = misura(exe, l, ELENCO, ripetizioni, nulla,
                    [&](const std::string& t) {
                      deve_contenere(t, "ELENCO RILIEVI");
                      deve_contenere(t, "L00000.RIC");
                    });
  return s;
}

// ---- Reception over pseudo-terminals ----------------------------------

// The program on a terminal of its own, as at the surveyor's keyboard.
class Terminale {
 public:
  Terminale(const fs::path& exe, const fs::path& cartella) {
    pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
    if (pid_ < 0)
      throw std::runtime_error("forkpty non riuscita");
    if (pid_ == 0) {
      execl(exe.c_str(), exe.c_str(), cartella.c_str(), nullptr);
      _exit(127);
    }
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  // Gives the program two seconds to end by itself, then ends it.
  ~Terminale() {
    int stato = 0;
    for (int i = 0; i < 200; ++i) {
      leggi(10);
      if (waitpid(pid_, &stato, WNOHANG) != 0) {
        close(fd_);
        return;
      }
    }
    kill(pid_, SIGTERM);
    waitpid(pid_, &stato, 0);
    close(fd_);
  }
  void batti(const std::string& s) {
    if (write(fd_, s.data(), s.size()) != static_cast<ssize_t>(s.size()))
      throw std::runtime_error("scrittura sul terminale non riuscita");
  }
  // Takes what the program wrote, waiting at most \a attesa_ms.
  void leggi(int attesa_ms) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, attesa_ms) <= 0)
      return;
    char buf[65536];
    for (;;) {
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0)
        return;
      letto_.append(buf, static_cast<std::size_t>(n));
    }
  }
  // Waits for \a primo or \a secondo after what was consumed, consuming
  // nothing; true when \a primo comes first.
  bool vede(const std::string& primo, const std::string& secondo,
            std::chrono::milliseconds limite = std::chrono::seconds(30)) {
    const auto fine = Orologio::now() + limite;
    for (;;) {
      const auto a = letto_.find(primo, consumato_);
      const auto b = letto_.find(secondo, consumato_);
      if (a != std::string::npos || b != std::string::npos)
        return a < b;
      if (Orologio::now() > fine)
        throw std::runtime_error("non è arrivato \"" + secondo +
                                 "\"; schermo:\n" + letto_.substr(consumato_));
      leggi(1);
    }
  }
  // Waits for \a testo after what was consumed; the moment it was seen.
  Orologio::time_point aspetta(const std::string& testo,
                               std::chrono::milliseconds limite =
                                   std::chrono::seconds(30)) {
    const auto fine = Orologio::now() + limite;
    for (;;) {
      const auto pos = letto_.find(testo, consumato_);
      if (pos != std::string::npos) {
        const auto t = Orologio::now();
        consumato_ = pos + testo.size();
        return t;
      }
      if (Orologio::now() > fine)
        throw std::runtime_error("non è arrivato \"" + testo + "\"; schermo:\n" +
                                 letto_.substr(consumato_));
      leggi(1);
    }
  }

 private:
  int fd_ = -1;
  pid_t pid_ = -1;
  std::string letto_;
  std::size_t consumato_ = 0;
};

// The instrument's end of the cable, written without blocking: a write that
// finds the line's buffer full is a byte that a real port would drop.
class Strumento {
 public:
  Strumento() {
    char nome[256] = {};
    if (openpty(&master_, &slave_, nome, nullptr, nullptr) != 0)
      throw std::runtime_error("openpty non riuscita");
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    nome_ = nome;
  }
  ~Strumento() {
    close(master_);
    close(slave_);
  }
  const std::string& porta() const { return nome_; }
  // Writes what it can; the number of bytes taken.
  std::size_t invia(const char* p, std::size_t n) {
    const ssize_t k = write(master_, p, n);
    return k < 0 ? 0 : static_cast<std::size_t>(k);
  }
  void invia_tutto(const std::string& s) {
    std::size_t fatti = 0;
    while (fatti < s.size())
      fatti += invia(s.data() + fatti, s.size() - fatti);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string nome_;
};

struct Pty {
  double eco_mediana = 0, eco_95 = 0, eco_max = 0;
  double esc_mediana = 0, esc_max = 0;
  std::size_t inviati = 0, persi = 0, buffer_pieno = 0;
  double secondi = 0;
};

Pty misura_pty(const fs::path& exe, const fs::path& radice, int ripetizioni) {
  Pty r;
  Strumento s;
  const fs::path c = radice / "pty" / "lavori";
  prepara_cartella(c);
  scrivi(c / "ZOR.CFG", "porta=" + s.porta() +
                            "\nbaud=115200\nmodo=8N1\nrtscts=N\nsilenzio=5\n"
                            "dir_kalpendo=.\ndir_pregeo=.\nstampante=\n");
  Terminale t(exe, c);
  t.aspetta("Scelta : ");
  const auto inizia = [&](const std::string& lavoro) {
    t.batti("1\n" + lavoro + "\n");
    t.aspetta("BATTI INVIO PER INIZIARE LA RICEZIONE");
    t.batti("\n");
    t.aspetta("ATTESA : inizio trasferimento");
    t.leggi(50);
  };
  const auto chiudi = [&] {
    // A long summary stops at its pages' end: Q leaves the rest.
    if (t.vede("-- INVIO continua, Q esce --", "BATTI INVIO PER CONTINUARE")) {
      t.aspetta("-- INVIO continua, Q esce --");
      t.batti("Q\n");
    }
    t.aspetta("BATTI INVIO PER CONTINUARE");
    t.batti("\n");
    t.aspetta("Scelta : ");
  };

  // Echo: one line at a time, the time from its line end to its echo.
  {
    inizia("ECO");
    const auto righe = righe_flusso(200);
    std::vector<double> ritardi;
    for (const auto& riga : righe) {
      const std::string b = riga + "\r\n";
      // The clock is read before the write: read after it, a pause of
      // this process would hide the program's delay.
      const auto t0 = Orologio::now();
      s.invia_tutto(b);
      const auto t1 = t.aspetta(riga_eco(riga), std::chrono::seconds(5));
      ritardi.push_back(ms_da(t0, t1));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    s.invia_tutto("$\r\n");
    t.aspetta("RICEZIONE TERMINATA CORRETTAMENTE");
    chiudi();
    r.eco_mediana = mediana(ritardi);
    std::sort(ritardi.begin(), ritardi.end());
    r.eco_95 = ritardi[ritardi.size() * 95 / 100];
    r.eco_max = ritardi.back();
  }

  // ESC: pressed while the loop waits on a silent line.
  {
    std::vector<double> ritardi;
    for (int i = 0; i < ripetizioni; ++i) {
      inizia(fmt::format("ESC{}", i));
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const auto t0 = Orologio::now();
      t.batti("\x1b");
      const auto t1 = t.aspetta("RICEZIONE TERMINATA CON <ESCAPE>");
      ritardi.push_back(ms_da(t0, t1));
      chiudi();
    }
    r.esc_mediana = mediana(ritardi);
    r.esc_max = *std::max_element(ritardi.begin(), ritardi.end());
  }

  // A 1/16 job sent at the pace of 115,200 baud (10 bits a byte).
  {
    inizia("FLUSSO");
    const std::string dati = flusso_seriale(righe_flusso(PUNTI_PIENI / 16));
    const double byte_al_ms = 115200.0 / 10.0 / 1000.0;
    const auto t0 = Orologio::now();
    std::size_t fatti = 0;
    while (fatti < dati.size()) {
      const auto dovuti = std::min(
          dati.size(),
          static_cast<std::size_t>(ms_da(t0, Orologio::now()) * byte_al_ms) +
              1);
      if (dovuti > fatti) {
        const std::size_t k = s.invia(dati.data() + fatti, dovuti - fatti);
        if (k < dovuti - fatti)
          ++r.buffer_pieno;
        fatti += k;
      }
      t.leggi(1);
    }
    r.secondi = ms_da(t0, Orologio::now()) / 1000.0;
    t.aspetta("RICEZIONE TERMINATA CORRETTAMENTE", std::chrono::seconds(60));
    chiudi();
    const std::string raw =
        leggi_tutto(c / "FLUSSO" / "Ver0001" / "FLUSSO.RAW");
    r.inviati = dati.size();
    std::size_t uguali = 0;
    while (uguali < raw.size() && uguali < dati.size() &&
           raw[uguali] == dati[uguali])
      ++uguali;
    // The LF after the final "$" may come after the loop has ended on the
    // CR, and then it is rightly not stored.
    r.persi = dati.size() - 1 > uguali ? dati.size() - 1 - uguali : 0;
  }
  t.batti("0\n");
  return r;
}

// ---- The table ----------------------------------------------------------

std::string ok(bool b) { return b ? "ok" : "**missed**"; }

void riga(const std::string& cosa, const std::string& valore,
          const std::string& obiettivo, bool esito) {
  std::cout << fmt::format("| {} | {} | {} | {} |\n", cosa, valore, obiettivo,
                           ok(esito));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "Uso: misura ZOR_EXE [--ripetizioni N] [--senza-pty]\n";
    return 2;
  }
  const fs::path exe = fs::absolute(argv[1]);
  int ripetizioni = 11;
  bool pty = true;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--ripetizioni" && i + 1 < argc)
      ripetizioni = std::max(1, std::atoi(argv[++i]));
    else if (a == "--senza-pty")
      pty = false;
  }
  if (std::string(argv[1]) == "--prepara" && argc == 3) {
    // Only the full-size folders, kept, for profiling by hand.
    const fs::path c = fs::absolute(argv[2]);
    prepara_cartella(c / "lavori");
    scrivi(c / "lavori" / "BENCH" / "Ver0001" / "BENCH.RIL",
           testo_ril(righe_flusso(PUNTI_PIENI)));
    prepara_cartella(c / "elenco");
    crea_lavori(c / "elenco", LAVORI_PIENI);
    std::cout << "Risposte: comando 3: " << CONVERSIONE << "comando 8: " << DIGIT
              << "comando 18: " << VERIFICA
              << "comandi 5-9: " << SEI << "comando 14: " << ELENCO;
    return 0;
  }
  const fs::path radice =
      fs::temp_directory_path() / fmt::format("zor-misura-{}", getpid());
  fs::remove_all(radice);
  int stato = 0;
  try {
    const double carico_prima = carico();
    const fs::path vuota = radice / "avvio" / "lavori";
    prepara_cartella(vuota);
    const Figura avvio = misura(exe, vuota, "0\n", ripetizioni * 3, [] {},
                                [](const std::string& t) {
                                  deve_contenere(t, "Scelta : ");
                                });
    std::vector<Scala> scale;
    for (int f : {1, 4, 16}) {
      std::cerr << fmt::format("scala {}x...\n", f);
      scale.push_back(misura_scala(exe, radice, f, ripetizioni));
    }
    std::optional<Pty> p;
    if (pty) {
      std::cerr << "ricezione su pseudo-terminale...\n";
      p = misura_pty(exe, radice, ripetizioni);
    }
    const double carico_dopo = carico();

    const Scala& piena = scale.back();
    std::cout << fmt::format(
        "\nMedians of {} runs, time from fork to exit of the program; "
        "load average {:.1f} before, {:.1f} after.\n\n",
        ripetizioni, carico_prima, carico_dopo);
    std::cout << "| Measure | Figure (processor time) | Target | |\n"
                 "|---|---|---|---|\n";
    const auto tempo = [](const Figura& f) {
      return fmt::format("{:.1f} ms ({:.1f} ms)", f.ms, f.cpu);
    };
    riga("Start to the menu (and exit)", tempo(avvio),
         "< 5 ms", avvio.ms < 5);
    riga("Command 3, conversion of 30,000 points",
         tempo(piena.conversione), "< 15 ms",
         piena.conversione.ms < 15);
    riga("Command 8, coordinates, PQR and DXF",
         tempo(piena.digit), "< 25 ms",
         piena.digit.ms < 25);
    riga("Command 18, coordinates, check report and drawing",
         tempo(piena.verifica), "< 25 ms, as command 8",
         piena.verifica.ms < 25);
    riga("Commands 5, 6, 7, 8 (with DXF), 9 in one run",
         tempo(piena.sei), "< 60 ms", piena.sei.ms < 60);
    riga("Command 14 over 1,000 jobs", tempo(piena.elenco),
         "< 100 ms", piena.elenco.ms < 100);
    double mb = avvio.mb;
    for (const auto& s : scale)
      for (const Figura* f :
           {&s.conversione, &s.digit, &s.sei, &s.elenco, &s.verifica})
        mb = std::max(mb, f->mb);
    riga("Peak memory, largest of all runs", fmt::format("{:.1f} MB", mb),
         "< 20 MB", mb < 20);
    // Growth: 16 times the data may cost at most 16 * 1.1 times the time,
    // reckoned on the processor time beyond start-up, which the other
    // users of the machine disturb least.
    const auto crescita = [&](auto campo) {
      const double a = (scale[0].*campo).cpu - avvio.cpu;
      const double b = (scale[2].*campo).cpu - avvio.cpu;
      return a > 0 ? b / a : 0.0;
    };
    double peggiore = 0;
    for (auto campo : {&Scala::conversione, &Scala::digit, &Scala::sei,
                       &Scala::elenco, &Scala::verifica})
      peggiore = std::max(peggiore, crescita(campo));
    riga("16x the data, worst processor-time ratio beyond start-up",
         fmt::format("{:.1f}x", peggiore), "<= 17.6x", peggiore <= 17.6);
    if (p) {
      riga("Echo of a received line after its line end, median",
           fmt::format("{:.2f} ms (95% {:.2f}, max {:.2f})", p->eco_mediana,
                       p->eco_95, p->eco_max),
           "< 5 ms", p->eco_mediana < 5);
      riga("ESC noticed (to the end message), median",
           fmt::format("{:.2f} ms (max {:.2f})", p->esc_mediana, p->esc_max),
           "< 20 ms", p->esc_mediana < 20);
      riga(fmt::format("Bytes lost at 115,200 baud ({} bytes, {:.1f} s)",
                       p->inviati, p->secondi),
           fmt::format("{} (line buffer full {} times)", p->persi,
                       p->buffer_pieno),
           "0", p->persi == 0 && p->buffer_pieno == 0);
    }

    std::cout << "\nScaling (median wall time (processor time), peak "
                 "memory):\n\n"
                 "| Run | 1x | 4x | 16x | 16x / 1x beyond start-up |\n"
                 "|---|---|---|---|---|\n";
    const auto scala = [&](const std::string& nome, auto campo) {
      std::string r = "| " + nome + " |";
      for (const auto& s : scale)
        r += fmt::format(" {:.1f} ms ({:.1f}), {:.1f} MB |", (s.*campo).ms,
                         (s.*campo).cpu, (s.*campo).mb);
      std::cout << r << fmt::format(" {:.1f}x |\n", crescita(campo));
    };
    scala(fmt::format("Command 3 ({}/{}/{} points)", PUNTI_PIENI / 16,
                      PUNTI_PIENI / 4, PUNTI_PIENI),
          &Scala::conversione);
    scala("Command 8 with DXF", &Scala::digit);
    scala("Command 18", &Scala::verifica);
    scala("Commands 5-9 together", &Scala::sei);
    scala(fmt::format("Command 14 ({}/{}/{} jobs)", LAVORI_PIENI / 16,
                      LAVORI_PIENI / 4, LAVORI_PIENI),
          &Scala::elenco);
    std::cout << fmt::format(
        "| Start to the menu | {:.1f} ms ({:.1f}), {:.1f} MB | | | |\n",
        avvio.ms, avvio.cpu, avvio.mb);
  } catch (const std::exception& e) {
    std::cerr << "misura: " << e.what() << '\n';
    stato = 1;
  }
  fs::remove_all(radice);
  return stato;
}
