// A job's downloads on disk.
#include "archive/scarico.h"

#include <system_error>

#include "archive/archivio.h"
#include "archive/recupero.h"
#include "base/tampone.h"
#include "formats/ril.h"
#include "platform/file.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// Stores a job's downloads and reads them back. A download goes into a new download folder either
// at once (salva_scarico) or as it is read through ScaricoInCorso, whose two buffered atomic files
// reach their names only in chiudi. When storing fails, recupera_scarico writes the same files
// into a rescue folder. Reading goes through per_riga_file_ril, which feeds JOB.RIL to
// per_riga_ril one block at a time and carries the line a block cuts into the next one. The other
// readers take their paths from file_scarico.
std::span<const std::uint8_t> byte_di(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::string salva_scarico(std::string_view nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe) {
  const std::string n(nome);
  if (!righe.empty()) {
    // The download folder is made only when there are lines, so bytes without lines never leave a
    // folder without JOB.RIL.
    const std::string ver = nuova_cartella(fs::path(n), "Ver");
    if (!grezzi.empty())
      piattaforma::scrivi_atomico(file_scarico(n, ver, ".RAW"), grezzi);
    piattaforma::scrivi_atomico(file_scarico(n, ver, ".RIL"),
                                testo_ril(righe));
    return ver;
  }
  if (!grezzi.empty()) {
    // Unreadable bytes go into the job folder, not into a Ver folder: a folder without JOB.RIL
    // would be no download.
    fs::create_directories(fs::path(n));
    piattaforma::scrivi_atomico(fs::path(n) / (n + "_ILLEGGIBILE.RAW"),
                                grezzi);
  }
  return "";
}

ScaricoInCorso::ScaricoInCorso(std::string_view nome)
    : nome_(nome),
      ver_(nuova_cartella(fs::path(nome_), "Ver")),
      raw_(std::make_unique<Uscita>(file_scarico(nome_, ver_, ".RAW"))),
      ril_(std::make_unique<Uscita>(file_scarico(nome_, ver_, ".RIL"))) {}

void ScaricoInCorso::grezzi(std::span<const std::uint8_t> byte) {
  raw_->tampone.append(std::string_view(
      reinterpret_cast<const char*>(byte.data()), byte.size()));
  // Counts every byte appended, whether or not the buffer has flushed it to the file yet.
  byte_ += byte.size();
}

// A failure leaves what salva_scarico leaves: the temporary files go with
// their writers, what was put in place before stays.
ScaricoInCorso::~ScaricoInCorso() = default;

std::string ScaricoInCorso::chiudi() {
  if (righe_ == 0) {
    // Resetting drops both writers and their temporary files, so the folder is empty and
    // fs::remove, which takes only an empty folder, can remove it.
    raw_.reset();
    ril_.reset();
    std::error_code ec;
    fs::remove(fs::path(nome_) / ver_, ec);
    return "";
  }
  // Makes the file end as the bytes testo_ril gives for these lines do.
  ril_->tampone += '\x1a';
  // JOB.RAW goes first, so a failure on JOB.RIL leaves a folder without JOB.RIL, which is no
  // download.
  raw_->conferma();
  ril_->conferma();
  return ver_;
}

fs::path recupera_scarico(std::string_view nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe) {
  const std::string n(nome);
  // Kept in a named string because byte_di's span points into it, and that span must stay valid
  // until recupera returns.
  const std::string ril = testo_ril(righe);
  std::vector<FileRecuperato> file;
  if (righe.empty()) {
    file.push_back({n + "_ILLEGGIBILE.RAW", grezzi});
  } else {
    if (!grezzi.empty())
      file.push_back({n + ".RAW", grezzi});
    file.push_back({n + ".RIL", byte_di(ril)});
  }
  return recupera(n, file);
}

void per_riga_file_ril(std::string_view nome, std::string_view ver,
                       const std::function<bool(std::string_view)>& riga) {
  // The whole lines of each block are cut where they stand; only the line
  // a block's end cuts is carried over, and completed by the next block.
  // Cutting at a line end changes nothing: every rule of per_riga_ril
  // works within one line.
  constexpr std::size_t BLOCCO = 64 * 1024;
  std::string resto;
  bool avanti = true;
  const auto righe = [&](std::span<char> testo) {
    avanti = per_riga_ril(testo, riga);
  };
  piattaforma::leggi_a_blocchi(
      file_scarico(nome, ver, ".RIL"), BLOCCO, [&](std::span<char> blocco) {
        if (!avanti)
          return;
        std::size_t k = blocco.size();
        // k ends just past the block's last line end. With 10 bytes and the last line end at index
        // 6, k is 7: bytes 0 to 6 are whole lines and 3 bytes are carried.
        while (k > 0 && !fine_riga_ril(blocco[k - 1]))
          --k;
        // With no line end in the block, the whole block joins the carried line, so memory grows
        // only with that line.
        if (k == 0) {
          resto.append(blocco.data(), blocco.size());
          return;
        }
        if (!resto.empty()) {
          // Needs no bound: k > 0 proves the block holds a line end.
          std::size_t a_capo = 0;
          while (!fine_riga_ril(blocco[a_capo]))
            ++a_capo;
          resto.append(blocco.data(), a_capo + 1);
          righe(resto);
          resto.clear();
          blocco = blocco.subspan(a_capo + 1);
          // k still counts the whole-line bytes of the shortened block.
          k -= a_capo + 1;
          if (!avanti)
            return;
        }
        if (k > 0)
          righe(blocco.first(k));
        resto.assign(blocco.data() + k, blocco.size() - k);
      });
  // A last line without a line end reaches per_riga_ril only here.
  if (avanti && !resto.empty())
    per_riga_ril(resto, riga);
}

std::vector<std::string> leggi_ril(std::string_view nome,
                                   std::string_view ver) {
  const auto dati = byte_ril(nome, ver);
  return righe_ril(std::string_view(reinterpret_cast<const char*>(dati.data()),
                                    dati.size()));
}

std::string inizio_scarico(std::string_view nome, std::string_view ver,
                           std::size_t righe) {
  std::string inizio;
  std::size_t viste = 0;
  per_riga_file_ril(nome, ver, [&](std::string_view r) {
    inizio.append(r).push_back('\n');
    // With righe 3, the third line returns false and reading stops.
    return ++viste < righe;
  });
  return inizio;
}

std::vector<std::uint8_t> byte_ril(std::string_view nome,
                                   std::string_view ver) {
  return piattaforma::leggi_file(file_scarico(nome, ver, ".RIL"));
}

std::optional<std::vector<std::uint8_t>> byte_raw(std::string_view nome,
                                                  std::string_view ver) {
  const fs::path raw = file_scarico(nome, ver, ".RAW");
  std::error_code ec;
  // A missing JOB.RAW, or one whose check fails, is nothing, not an error.
  if (!fs::is_regular_file(raw, ec))
    return std::nullopt;
  return piattaforma::leggi_file(raw);
}

std::uintmax_t dimensione_ril(std::string_view nome, std::string_view ver) {
  std::error_code ec;
  const std::uintmax_t n = fs::file_size(file_scarico(nome, ver, ".RIL"), ec);
  // Any error, a missing file included, gives 0, the same as an empty file.
  return ec ? 0 : n;
}

}  // namespace zor
