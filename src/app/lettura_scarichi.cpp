// A stored download read by its format's reader.
#include "app/lettura_scarichi.h"

#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "archive/archivio.h"
#include "archive/noti.h"
#include "archive/scarico.h"
#include "base/errore.h"
#include "instrument/conversione.h"
#include "instrument/formati.h"

namespace zor {

namespace {

// The download's format, told from its first lines.
const Formato* formato_scarico(std::string_view nome, std::string_view ver) {
  return riconosci(inizio_scarico(nome, ver, RIGHE_RICONOSCIMENTO));
}

// Another maker's reader takes its download whole.  A survey file holds
// at most MAX_RECORD records, which no instrument writes in more than a
// few megabytes; a download far beyond that is no survey, and reading it
// whole would take memory in proportion to any file.
constexpr std::uintmax_t LETTURA_INTERA = std::uintmax_t{32} << 20;

bool troppo_grande(std::string_view nome, std::string_view ver) {
  return dimensione_ril(nome, ver) > LETTURA_INTERA;
}

// A download read by \a f's reader: whole, with the .RAW file when the
// reader wants it, or a block at a time when the reader takes lines.
// Throws Errore, reading nothing, for a download beyond LETTURA_INTERA.
Conversione leggi_salvato(const Formato& f, std::string_view nome,
                          std::string_view ver, const UnitaScelte& scelte) {
  if (troppo_grande(nome, ver))
    throw Errore(fmt::format(
        "scarico di {} MB: troppo grande per un rilievo (al massimo {} "
        "record, {} MB di scarico)",
        dimensione_ril(nome, ver) >> 20, MAX_RECORD, LETTURA_INTERA >> 20));
  if (f.leggi_righe && !f.grezzi)
    return f.leggi_righe(
        [&](const auto& riga) { per_riga_file_ril(nome, ver, riga); },
        static_cast<std::size_t>(dimensione_ril(nome, ver)), nome, scelte);
  std::vector<std::uint8_t> ril = byte_ril(nome, ver);
  return leggi_scarico(f, nome, std::move(ril),
                       f.grezzi ? byte_raw(nome, ver) : std::nullopt, scelte);
}

// True when the survey read may be stored: a refused one is not worth a
// question.
bool registrabile(const Conversione& c) {
  return c.rifiuto.empty() && !c.ril.rec.empty() &&
         c.ril.rec.front().stazione();
}

}  // namespace

Elaborazione elabora_scarico(std::string_view nome, std::string_view ver,
                             std::string_view data,
                             const SceltaUnita& scegli) {
  Elaborazione e;
  // The format is told from the first lines.  The label family, which
  // may be of any size, is converted as its lines are cut from the file, a
  // block at a time; other makers' downloads are read whole by their reader.
  const std::string inizio = inizio_scarico(nome, ver, RIGHE_RICONOSCIMENTO);
  const Formato* formato = riconosci(inizio);
  if (!formato) {
    e.rifiuto = Elaborazione::Rifiuto::FORMATO;
    e.prima_riga = prima_riga(inizio);
    return e;
  }
  const auto leggi = [&](const UnitaScelte& scelte) {
    if (!formato->nostro)
      return leggi_salvato(*formato, nome, ver, scelte);
    // A received line takes at least four bytes with its CR LF.
    Convertitore conv(nome,
                      static_cast<std::size_t>(dimensione_ril(nome, ver) / 4),
                      scelte);
    per_riga_file_ril(nome, ver,
                      [&](std::string_view r) { return conv.riga(r); });
    return std::move(conv).fine();
  };
  e.conversione.emplace(leggi({}));
  if (const std::optional<UnitaIncerte> incerte = e.conversione->incerte;
      incerte && registrabile(*e.conversione) && (incerte->risolte || scegli)) {
    UnitaScelte scelte;
    if (incerte->risolte) {
      scelte.angoli = incerte->angoli_proposti;
      scelte.dedotte = true;
    } else {
      scelte = scegli(formato->nome, *incerte);
    }
    e.conversione.emplace(leggi(scelte));
  }
  Conversione& c = *e.conversione;
  if (!c.rifiuto.empty()) {
    e.rifiuto = Elaborazione::Rifiuto::NESSUNA_BATTUTA;
    return e;
  }
  // A known point says where it came from: the download's file and line.
  // (The instrument's coordinates get the file where they are written.)
  const std::string ril_file = fmt::format("{}/{}.RIL ", ver, nome);
  for (PuntoNoto& p : c.noti.punti)
    p.origine.insert(0, ril_file);
  for (OrientamentoNoto& o : c.noti.orientamenti)
    o.origine.insert(0, ril_file);
  if (c.solo_coordinate) {
    salva_noti_scarico(nome, ver, c.noti.punti);
    e.rifiuto = Elaborazione::Rifiuto::SOLO_COORDINATE;
    return e;
  }
  Rilievo& ril = c.ril;
  if (ril.rec.empty() || !ril.rec.front().stazione()) {
    e.rifiuto = Elaborazione::Rifiuto::DATI_ERRATI;
    return e;
  }
  ril.data = std::string(data);
  ril.ver = std::string(ver);
  Compagni compagni = nuova_elaborazione(ril, c.noti);
  e.vuoti = std::move(compagni.vuoti);
  e.ripresi = std::move(compagni.ripresi);
  return e;
}

std::size_t punti_salvati(std::string_view nome, std::string_view ver) {
  const Formato* f = formato_scarico(nome, ver);
  if (f && !f->nostro) {
    // The conversion refuses such a download: it has no points.
    if (troppo_grande(nome, ver))
      return 0;
    const std::vector<std::uint8_t> ril = byte_ril(nome, ver);
    std::optional<std::string> raw;
    if (f->grezzi)
      if (const auto b = byte_raw(nome, ver))
        raw.emplace(b->begin(), b->end());
    return punti_scarico(std::string(ril.begin(), ril.end()), std::move(raw));
  }
  std::size_t punti = 0;
  per_riga_file_ril(nome, ver, [&](std::string_view r) {
    punti += riga_punto(r) ? 1 : 0;
    return true;
  });
  return punti;
}

}  // namespace zor
