// A job's downloads on disk: storing one in a new download folder or, when
// it cannot go there, in the rescue folder; reading its files back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/tampone.h"
#include "platform/file.h"

namespace zor {

/// A job and one of its downloads ("VerNNNN").
struct Scarico {
  std::string nome;
  std::string ver;
};

/// Stores a download of job \a nome and asks nothing.  With lines: a new
/// download folder (nuova_cartella) holding JOB.RAW, when bytes came, and
/// JOB.RIL; returns the folder's name.  Bytes without lines: JOB.RAW's bytes
/// as JOB_ILLEGGIBILE.RAW in the job folder; returns "".  Nothing: writes
/// nothing.  Throws when a folder or a file cannot be written; what was
/// written before stays (a folder without JOB.RIL is no download).
std::string salva_scarico(std::string_view nome,
                          std::span<const std::uint8_t> grezzi,
                          const std::vector<std::string>& righe);

/// A download stored as it is read, in a new download folder of job \a nome
/// (nuova_cartella): JOB.RAW gets the bytes and JOB.RIL the lines as they
/// come (the bytes testo_ril gives), each through a temporary file that
/// chiudi() renames into place, JOB.RAW first.  Memory stays the same
/// whatever the download's size.  Destroyed without chiudi(), or after it
/// failed, it leaves what salva_scarico leaves: no temporary file, what
/// was put in place before.
class ScaricoInCorso {
 public:
  /// Throws Errore when the folder or a file cannot be made.
  explicit ScaricoInCorso(std::string_view nome);
  ~ScaricoInCorso();
  ScaricoInCorso(const ScaricoInCorso&) = delete;
  ScaricoInCorso& operator=(const ScaricoInCorso&) = delete;

  void grezzi(std::span<const std::uint8_t> byte);
  /// A line of the download: JOB.RIL's line, CR LF after it.  Inline:
  /// a download is hundreds of thousands of them.
  void riga(std::string_view r) {
    if (r.size() + 2 <= Tampone::CAPACITA) {
      InPosto(ril_->tampone, r.size() + 2) << r << "\r\n";
    } else {
      ril_->tampone += r;
      ril_->tampone += "\r\n";
    }
    ++righe_;
  }
  std::uintmax_t byte() const { return byte_; }
  std::size_t righe() const { return righe_; }
  /// Puts both files in place; returns the folder's name.  Without lines
  /// it stores nothing, removes the folder and returns "".  Throws Errore
  /// when a file cannot be written.
  std::string chiudi();

 private:
  std::string nome_;
  std::string ver_;
  // A file being written and its buffer.
  struct Uscita {
    explicit Uscita(const std::filesystem::path& percorso)
        : file(percorso),
          tampone([this](std::string_view blocco) { file.scrivi(blocco); }) {}
    void conferma() {
      tampone.svuota();
      file.conferma();
    }

    piattaforma::FileAtomico file;
    Tampone tampone;
  };
  std::unique_ptr<Uscita> raw_;
  std::unique_ptr<Uscita> ril_;
  std::uintmax_t byte_ = 0;
  std::size_t righe_ = 0;
};

/// Writes the download salva_scarico would store into a new rescue folder
/// (recupera), all files at once: JOB.RAW, when bytes came, and JOB.RIL;
/// bytes without lines as JOB_ILLEGGIBILE.RAW.  Returns the folder.  Throws
/// Errore as recupera does.
std::filesystem::path recupera_scarico(std::string_view nome,
                                       std::span<const std::uint8_t> grezzi,
                                       const std::vector<std::string>& righe);

/// Calls \a riga with each received line of JOB/ver/JOB.RIL, the lines
/// righe_ril gives, until it returns false.  The file is read a block at a
/// time: memory stays in proportion to the longest line, not to the file.
/// Throws Errore when the file cannot be read.
void per_riga_file_ril(std::string_view nome, std::string_view ver,
                       const std::function<bool(std::string_view)>& riga);

/// The trimmed, non-empty lines of JOB/ver/JOB.RIL.  Throws Errore when the
/// file cannot be read.
std::vector<std::string> leggi_ril(std::string_view nome, std::string_view ver);

/// The first \a righe received lines of download \a ver of job \a nome,
/// each followed by LF, without reading a large download whole.  Throws
/// Errore when the .RIL cannot be read.
std::string inizio_scarico(std::string_view nome, std::string_view ver,
                           std::size_t righe);

/// The bytes of JOB/ver/JOB.RIL.  Throws Errore when it cannot be read.
std::vector<std::uint8_t> byte_ril(std::string_view nome, std::string_view ver);

/// The bytes of JOB/ver/JOB.RAW, the download as received; nothing when the
/// download has no such file.  Throws Errore when it cannot be read.
std::optional<std::vector<std::uint8_t>> byte_raw(std::string_view nome,
                                                  std::string_view ver);

/// The size of JOB/ver/JOB.RIL in bytes; 0 when it cannot be told.
std::uintmax_t dimensione_ril(std::string_view nome, std::string_view ver);

}  // namespace zor
