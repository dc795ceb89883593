// Files that must never be left half-written.
#pragma once

#include <cstddef>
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

namespace zor::piattaforma {

/// How far a replacement goes before it returns.
enum class Durata {
  /// Flushed to disk, then renamed: the surveyor's own files (downloads,
  /// surveys, typologies, settings) survive a power cut the moment after.
  DISCO,
  /// Renamed without waiting for the disk: reports and exports, which the
  /// survey gives again at any time.  A reader still sees the old file or
  /// the whole new one, never half of it.
  CACHE,
};

/// A file replaced atomically, written a piece at a time: the bytes go to
/// a temporary file in the same folder (named as scrivi_atomico names
/// it), and conferma() renames it over the old file.  Destroyed without
/// conferma() (a failure, an interrupt on the way), it removes its
/// temporary file and the old file stays as it was.  Move-only.
class FileAtomico {
 public:
  /// Opens the temporary file beside \a percorso (or beside what a
  /// symbolic link \a percorso leads to).  Throws Errore "Impossibile
  /// scrivere {percorso}: {reason}" when it cannot be made, and when the
  /// file to replace is read-only.
  explicit FileAtomico(const std::filesystem::path& percorso,
                       Durata durata = Durata::DISCO);
  FileAtomico(FileAtomico&& altro) noexcept;
  FileAtomico& operator=(FileAtomico&& altro) noexcept;
  FileAtomico(const FileAtomico&) = delete;
  FileAtomico& operator=(const FileAtomico&) = delete;
  ~FileAtomico();

  /// Appends \a dati.  On failure the temporary file is removed and Errore
  /// is thrown; the handle is then spent and conferma() fails too.
  void scrivi(std::string_view dati);

  /// Flushes (to the disk for Durata::DISCO), closes and renames the
  /// temporary file over the file.  On failure the temporary file is
  /// removed, the old file is left as it was, and Errore is thrown.
  void conferma();

 private:
  // Removes the temporary file of a handle not confirmed.
  void abbandona() noexcept;

  std::filesystem::path percorso_;    // as the caller named it, for messages
  std::filesystem::path file_;        // what the rename replaces
  std::filesystem::path temporaneo_;  // empty once confirmed or abandoned
  Durata durata_ = Durata::DISCO;
  std::intptr_t aperto_ = -1;  // the descriptor, or the Windows HANDLE
};

/// Replaces \a percorso with \a dati atomically: the bytes go to a temporary
/// file in the same folder, which is renamed over the old file.  On any
/// failure the temporary file is removed, the old file is left as it was,
/// and Errore is thrown.
void scrivi_atomico(const std::filesystem::path& percorso,
                    std::span<const std::uint8_t> dati,
                    Durata durata = Durata::DISCO);
void scrivi_atomico(const std::filesystem::path& percorso,
                    const std::string& dati, Durata durata = Durata::DISCO);

/// Replaces \a percorso atomically with what \a scrivi puts into a
/// Tampone, a block at a time (FileAtomico): a file of any size is made in
/// the Tampone's bytes.  When \a scrivi or the disk fails, the old file
/// stays as it was, no temporary file is left, and the error passes
/// through.
void scrivi_atomico(const std::filesystem::path& percorso,
                    const std::function<void(Tampone&)>& scrivi,
                    Durata durata = Durata::DISCO);

/// When \a nome is the name scrivi_atomico gives its temporary files, the
/// name of the file that was to be replaced ("ZOR.CFG" for a temporary
/// file of ZOR.CFG); nothing otherwise.
std::optional<std::string> file_del_temporaneo(std::string_view nome);

/// What a symbolic link that leads back to itself, directly or through
/// others, is called in messages.
inline constexpr std::string_view CICLO_DI_COLLEGAMENTI =
    "collegamento simbolico che rimanda a sé stesso";

/// Reads a whole file as bytes.  Throws Errore naming the file when it
/// cannot be opened or read, when it is a folder, a symbolic link in a
/// loop, or a FIFO, a device or a socket (which would make the read wait
/// for ever).
std::vector<std::uint8_t> leggi_file(const std::filesystem::path& percorso);

/// Reads \a percorso a block of at most \a blocco bytes at a time and hands
/// each to \a usa, so that a file of any size is read in bounded memory.
/// The same refusals and failures as leggi_file.
void leggi_a_blocchi(const std::filesystem::path& percorso,
                     std::size_t blocco,
                     const std::function<void(std::span<char>)>& usa);

/// A file read a block at a time, as far as the caller wants.
class FileInLettura {
 public:
  /// Opens \a percorso with the same refusals and failures as leggi_file.
  explicit FileInLettura(const std::filesystem::path& percorso);
  ~FileInLettura();
  FileInLettura(const FileInLettura&) = delete;
  FileInLettura& operator=(const FileInLettura&) = delete;
  /// Fills \a buf as far as the file goes; 0 at its end.  Throws Errore
  /// naming the file when it cannot be read.
  std::size_t leggi(std::span<std::uint8_t> buf);

 private:
  struct Dati;
  std::filesystem::path percorso_;
  std::unique_ptr<Dati> dati_;
};

/// Copies \a da to \a a (replacing it atomically, as scrivi_atomico does,
/// flushed to disk) with the source's modification time and permissions.
/// Throws Errore naming the file that could not be read or written.
void copia_con_data(const std::filesystem::path& da,
                    const std::filesystem::path& a);

/// Creates \a cartella and its missing parents; an empty path is left
/// alone.  Throws Errore "Impossibile creare la cartella {}: {}" when it
/// cannot be made, a file of that name included.
void crea_cartella(const std::filesystem::path& cartella);

}  // namespace zor::piattaforma
