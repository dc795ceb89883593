// Storing a download, with its rescue.
#include "instrument/scarico.h"

#include <optional>

#include <fmt/format.h>

#include "archive/archivio.h"
#include "archive/recupero.h"
#include "instrument/ricezione.h"
#include "platform/file.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// Views the string's characters as bytes without copying, so the view is valid only while `s`
// lives.
std::span<const std::uint8_t> byte_di(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::string salva_scarico(std::string_view nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe) {
  const std::string n(nome);
  // With lines, the RAW file is written before the RIL file, so a failure in between leaves a
  // folder without a RIL file.
  if (!righe.empty()) {
    const std::string ver = nuova_cartella(fs::path(n), "Ver");
    if (!grezzi.empty())
      piattaforma::scrivi_atomico(file_scarico(n, ver, ".RAW"), grezzi);
    piattaforma::scrivi_atomico(file_scarico(n, ver, ".RIL"),
                                testo_ril(righe));
    return ver;
  }
  // Bytes without lines go straight into the job folder, and "" tells the caller there is no
  // download folder.
  if (!grezzi.empty()) {
    fs::create_directories(fs::path(n));
    piattaforma::scrivi_atomico(fs::path(n) / (n + "_ILLEGGIBILE.RAW"),
                                grezzi);
  }
  return "";
}

Deposito conserva_scarico(std::string nome,
                         std::span<const std::uint8_t> grezzi,
                         const std::vector<std::string>& righe,
                         const DialogoRecupero& dialogo) {
  std::optional<fs::path> rifugio;  // the rescue folder, once written
  fs::path ril_rifugio;             // the lines' file in it
  // Each pass tries the current job name. On failure it writes the rescue folder, asks for another
  // name and loops. It ends only on success or an empty answer.
  for (;;) {
    try {
      const std::string ver = salva_scarico(nome, grezzi, righe);
      if (righe.empty())
        return {nome, "", {}};
      return {nome, ver, file_scarico(nome, ver, ".RIL")};
    } catch (const std::exception& e) {
      dialogo.avviso(fmt::format("ERRORE : {}", e.what()));
    }
    // The data go to disk before the user is asked anything: a question
    // can be left unanswered for ever (a closed window, a shutdown).
    if (!rifugio) {
      // `ril` must outlive `file`, since `byte_di` only views its characters until `recupera` has
      // written them.
      const std::string ril = testo_ril(righe);
      std::vector<FileRecuperato> file;
      if (righe.empty()) {
        file.push_back({nome + "_ILLEGGIBILE.RAW", grezzi});
      } else {
        if (!grezzi.empty())
          file.push_back({nome + ".RAW", grezzi});
        file.push_back({nome + ".RIL", byte_di(ril)});
      }
      try {
        // If `recupera` throws, `rifugio` stays empty, so the next failed pass tries the rescue
        // folder again.
        rifugio = recupera(nome, file);
        if (!righe.empty())
          ril_rifugio = *rifugio / (nome + ".RIL");
        dialogo.avviso(
            fmt::format("DATI RICEVUTI SALVATI IN {}", rifugio->string()));
      } catch (const std::exception& e) {
        dialogo.avviso(fmt::format("DATI RICEVUTI NON SALVATI: {}", e.what()));
      }
    }
    dialogo.avviso(rifugio ? "Per metterli in un lavoro batti il suo nome "
                             "(INVIO = lasciali dove sono)."
                           : "Batti il nome di un altro lavoro per salvarli "
                             "(INVIO = rinuncia, i dati andranno persi).");
    nome = dialogo.altro_lavoro();
    // Giving up returns no job and no folder, only the rescue's RIL path, which is empty when
    // there were no lines or the rescue failed.
    if (nome.empty())
      return {"", "", ril_rifugio};
  }
}

}  // namespace zor
