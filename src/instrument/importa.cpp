// Command 17: a download read from a file (the instrument's memory card or
// a USB stick) instead of the serial line.
#include "instrument/importa.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include <fmt/format.h>

#include "app/console.h"
#include "app/dialoghi.h"
#include "base/errore.h"
#include "archive/archivio.h"
#include "instrument/conversione.h"
#include "instrument/scarico.h"
#include "platform/file.h"

namespace zor {

namespace fs = std::filesystem;

Ricevuto ricevi_file(std::span<const std::uint8_t> byte) {
  std::size_t letti = 0;
  long long passi = 0;
  // The file plays the port: chunks as a read gives them, then silence.
  // The clock moves one second a call, so the silence limit of 0.5 s ends
  // the reception at the first empty read.
  const Canale canale{
      [&](std::span<std::uint8_t> buf) {
        const std::size_t n = std::min(buf.size(), byte.size() - letti);
        std::copy_n(byte.begin() + static_cast<std::ptrdiff_t>(letti), n,
                    buf.begin());
        letti += n;
        return n;
      },
      [] { return false; },
      [&] {
        return std::chrono::steady_clock::time_point(
            std::chrono::seconds(++passi));
      },
      [](const std::string&) {},
  };
  Ricevuto r = ricevi(canale, 0.5);
  // What stands after an end mark is part of the file all the same.
  r.grezzi.assign(byte.begin(), byte.end());
  return r;
}

bool binario(std::span<const std::uint8_t> byte) {
  const auto controllo = [](std::uint8_t b) {
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' &&
           b != 0x02 && b != 0x03 && b != 0x04 && b != 0x1a;
  };
  const auto n = std::count_if(byte.begin(), byte.end(), controllo);
  return static_cast<std::size_t>(n) * 20 > byte.size();
}

void importa(Cfg&) {
  titolo("IMPORTA DA FILE");
  const std::string nome = nome_lavoro();
  if (nome.empty())
    return;
  const std::string risposta = chiedi("File da importare ");
  if (risposta.empty())
    return;
  // A relative path starts from the jobs folder, the working folder.
  const fs::path file(risposta);
  const auto rifiuta = [&](std::string_view perche) {
    std::cout << fmt::format("FILE NON IMPORTATO - {}: {}\n", perche,
                             risposta);
    attendi();
  };
  std::error_code ec;
  if (!fs::exists(file, ec))
    return rifiuta("file inesistente");
  if (fs::is_directory(file, ec))
    return rifiuta("è una cartella");
  std::vector<std::uint8_t> byte;
  try {
    byte = piattaforma::leggi_file(file);
  } catch (const Errore& e) {
    return rifiuta(fmt::format("file non leggibile ({})", e.what()));
  }
  if (byte.empty())
    return rifiuta("file vuoto");
  if (binario(byte))
    return rifiuta("non è un file di testo");
  const Ricevuto r = ricevi_file(byte);
  if (r.righe.empty())
    return rifiuta("nessuna riga di dati");

  if (!scarichi(nome).empty() &&
      !si_no(fmt::format("{}.RIL > Esiste!!  CREO IL NUOVO SCARICO {}?", nome,
                         prossima_cartella(fs::path(nome), "Ver"))))
    return;
  // Stored like a reception: what cannot go into the job goes into the
  // rescue folder, and the screen says where.
  const Deposito scarico = conserva_scarico(nome, r.grezzi, r.righe);
  if (!scarico.ril.empty())
    std::cout << fmt::format("{} byte, {} righe -> {}\n{}", r.grezzi.size(),
                             r.righe.size(), scarico.ril.string(),
                             scarico.ver.empty() ? "" : "\n");
  if (!scarico.ver.empty())
    crea_elaborazione(scarico.nome, scarico.ver);
  attendi();
}

}  // namespace zor
