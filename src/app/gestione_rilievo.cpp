// Commands 4 and 12: the survey editor and a new empty survey.
#include "app/gestione_rilievo.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/console.h"
#include "app/dialoghi.h"
#include "app/domande.h"
#include "app/sessione.h"
#include "archive/archivio.h"
#include "archive/noti.h"
#include "archive/recupero.h"
#include "archive/tipologie.h"
#include "base/errore.h"
#include "formats/codepage.h"
#include "platform/file.h"
#include "survey/editor_rilievo.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

/// The type question, asked until the answer is one of the four types.
/// Once the input has ended an unacceptable answer can never change, so the
/// record keeps its type (one loaded from a file may be any byte).
void chiedi_tipo(Record& r) {
  for (;;) {
    const std::string t =
        chiedi("Tipo ( . < > * )", std::string(1, r.tipo));
    if (tipo_osservazione(t)) {
      r.tipo = t[0];
      return;
    }
    if (input_finito())
      return;
  }
}

class Editor {
 public:
  Editor(Rilievo& ril, const Tipologie& tip) : ril_(ril), tip_(tip) {
    for (const Record& r : ril_.rec)
      if (r.stazione()) {
        origine_.push_back(static_cast<int>(prima_.size()));
        prima_.push_back(r.nome);
      }
  }

  /// The station-level screen; returns when the user leaves it.
  void stazioni();
  bool modificato() const { return modificato_; }

  /// The station names as loaded.
  const std::vector<std::string>& prima() const { return prima_; }
  /// The stations now, each with its place among those loaded.
  std::vector<StazioneModificata> dopo() const;

 private:
  void schermo_stazione(std::size_t pos);

  Rilievo& ril_;
  const Tipologie& tip_;
  bool modificato_ = false;
  bool orizz_ = false;  // horizontal distances in place of slope ones
  std::vector<std::string> prima_;
  // For each station of the survey, in order, its place among the stations
  // as loaded, -1 when added: a renamed or moved set-up stays itself.
  std::vector<int> origine_;
};

std::vector<StazioneModificata> Editor::dopo() const {
  std::vector<StazioneModificata> out;
  std::size_t i = 0;
  for (const Record& r : ril_.rec)
    if (r.stazione())
      out.push_back({r.nome, origine_.at(i++)});
  return out;
}

void Editor::stazioni() {
  for (;;) {
    titolo(fmt::format("GESTIONE RILIEVO  -  LAV.: {}  data: {}", ril_.nome,
                       ril_.data_estesa()));
    const auto [n_stazioni, n_punti] = ril_.conta();
    std::cout << fmt::format(
        "- N. stazioni inserite : {:>4}           - N. punti di dettaglio : "
        "{:>5}\n",
        n_stazioni, n_punti);
    std::cout << "Stazioni: ";
    bool primo = true;
    for (const Record& r : ril_.rec) {
      if (!r.stazione())
        continue;
      std::cout << (primo ? "" : " ") << r.nome;
      primo = false;
    }
    std::cout << "\n\nINVIO = esci   N = nuova stazione in fondo\n";

    const std::string risposta = chiedi("Stazione");
    if (risposta.empty())
      return;
    if (risposta == "N" || risposta == "n") {
      Record nuova('S', "");
      modifica_record(nuova, tip_, true);
      if (!nuova.nome.empty()) {
        ril_.rec.push_back(std::move(nuova));
        origine_.push_back(-1);
        modificato_ = true;
      }
      continue;
    }
    std::size_t pos = 0;
    while (pos < ril_.rec.size() &&
           !(ril_.rec[pos].stazione() && ril_.rec[pos].nome == risposta))
      ++pos;
    if (pos == ril_.rec.size()) {
      std::cout << "ERRORE - STAZIONE NON TROVATA\n";
      attendi();
      continue;
    }
    schermo_stazione(pos);
  }
}

void Editor::schermo_stazione(std::size_t pos) {
  std::vector<Record>& rec = ril_.rec;
  for (;;) {
    std::size_t fine = pos + 1;
    while (fine < rec.size() && !rec[fine].stazione())
      ++fine;
    const std::size_t n_oss = fine - pos - 1;
    Record& st = rec[pos];

    titolo(fmt::format("GESTIONE RILIEVO  -  LAV.: {}", ril_.nome));
    std::cout << fmt::format(
        "Codice Stazione : {:<6} Altezza strumentale : {:.3f}   Tipologia "
        "stazione : {} {}\n",
        st.nome, st.h, st.cod, st.desc);
    std::cout << '\n' << testata_editor(orizz_) << '\n';
    for (std::size_t i = 1; i <= n_oss; ++i)
      std::cout << riga_editor(i, rec[pos + i], tip_, orizz_) << '\n';
    std::cout << "\nM n = modifica   C n = cancella   I n = inserisci dopo n "
                 "(0 = in testa)\n"
                 "S = dati stazione   K = cancella stazione   D = dist. "
                 "orizz./incl.   INVIO = torna\n";

    const ComandoStazione c = leggi_comando(chiedi("Comando"));
    if (c.parola.empty())
      return;
    const auto ptr = [&](std::size_t n) {
      return rec.begin() + static_cast<std::ptrdiff_t>(pos + n);
    };
    if (c.parola == "D") {
      orizz_ = !orizz_;
    } else if (c.parola == "S") {
      // Changed from the first answer on, should an interrupt come halfway.
      modificato_ = true;
      modifica_record(st, tip_, true);
    } else if (c.parola == "K") {
      if (si_no(fmt::format("Cancello la stazione {} e i suoi {} punti?",
                            st.nome, n_oss))) {
        const auto prima_di = std::count_if(
            rec.begin(), ptr(0), [](const Record& r) { return r.stazione(); });
        origine_.erase(origine_.begin() + prima_di);
        rec.erase(ptr(0), ptr(n_oss + 1));
        modificato_ = true;
        return;
      }
    } else if (c.parola == "M" && c.n && *c.n >= 1 && *c.n <= n_oss) {
      modificato_ = true;
      modifica_record(rec[pos + *c.n], tip_, false);
    } else if (c.parola == "C" && c.n && *c.n >= 1 && *c.n <= n_oss) {
      if (si_no(fmt::format("Cancello il punto {}?", rec[pos + *c.n].nome)))
        rec.erase(ptr(*c.n));
      modificato_ = true;
    } else if (c.parola == "I" && c.n && *c.n <= n_oss) {
      Record nuovo('.', "");
      modifica_record(nuovo, tip_, false);
      if (!nuovo.nome.empty()) {
        rec.insert(ptr(*c.n + 1), std::move(nuovo));
        modificato_ = true;
      }
    }
  }
}

// Before the first save over a file whose header counts other than the
// records it holds, the file as it was is kept beside it (JOB.BAK), once:
// whatever the editor loaded, no record of it goes without a trace.
void copia_se_incoerente(const Rilievo& ril) {
  fs::path bak = base_rilievo(ril);
  bak += ".BAK";
  std::error_code ec;
  if (fs::exists(bak, ec) || !fs::is_regular_file(file_rilievo(ril), ec))
    return;
  const auto dati = piattaforma::leggi_file(file_rilievo(ril));
  const auto [testata, interi] =
      Rilievo::conteggi_byte(dati, file_rilievo(ril).string());
  if (testata >= 0 && static_cast<std::size_t>(testata) == interi)
    return;
  piattaforma::scrivi_atomico(bak, dati);
}

// Saves the edited survey.  When the save fails the session stays: the
// reason is shown and the editor comes back with every change, so that the
// user can free space or mend the cause and save again.  Once nobody can
// answer any more (the input has ended), the session goes to the rescue
// folder before the command ends.  True once the survey is saved.
bool salva_modifiche(Rilievo& ril) {
  if (!data_scrivibile(ril)) {
    const std::string oggi = data_odierna();
    if (!si_no(fmt::format("La data del rilievo ({}) non è valida: la "
                           "sostituisco con quella di oggi ({}/{}/{})?",
                           ril.data_estesa(), oggi.substr(4, 2),
                           oggi.substr(2, 2), oggi.substr(0, 2)),
               "S")) {
      if (input_finito())
        throw Errore("data del rilievo non valida: modifiche non salvate");
      std::cout << "Senza una data valida il rilievo non si può salvare.\n";
      attendi();
      return false;
    }
    ril.data = oggi;
  }
  try {
    copia_se_incoerente(ril);
    salva_rilievo(ril);
    return true;
  } catch (const std::exception& e) {
    std::cout << "SALVATAGGIO NON RIUSCITO: " << e.what() << '\n';
  }
  if (input_finito()) {
    const std::vector<std::uint8_t> immagine = ril.a_byte();
    const fs::path dove =
        recupera(ril.nome, {{ril.nome + ".RIC", immagine}});
    throw Errore(fmt::format("modifiche salvate solo in {}",
                             (dove / (ril.nome + ".RIC")).string()));
  }
  std::cout << "Le modifiche sono ancora tutte qui: rimuovi la causa e "
               "salva di nuovo uscendo dal rilievo.\n";
  attendi();
  return false;
}

}  // namespace

void modifica_record(Record& r, const Tipologie& tip, bool stazione) {
  if (stazione) {
    r.nome = primi(chiedi("Codice Stazione", r.nome), 5);
    r.h = chiedi_valore("Altezza strumentale", r.h);
    r.cod = chiedi_int16("Tipologia stazione", r.cod);
    r.desc = primi(chiedi("Descrizione", r.desc), 20);
    return;
  }
  chiedi_tipo(r);
  r.nome = primi(chiedi("Punto", r.nome), 5);
  r.cod = chiedi_int16("Codice tipologia", r.cod);
  if (const std::string d = tip.descr(r.cod); !d.empty())
    std::cout << "   = " << d << '\n';
  r.desc = primi(chiedi("Descrizione", r.desc), 20);
  r.az = chiedi_valore("Azimut (gon)", r.az);
  r.zen = chiedi_valore("Zenit (gon)", r.zen);
  r.dist = chiedi_valore("Dist. inclinata", r.dist);
  r.h = chiedi_valore("H rif. (prisma)", r.h);
}

void gestione_rilievo(Cfg&) {
  titolo("GESTIONE RILIEVO");
  std::optional<Rilievo> ril = apri_rilievo();
  if (!ril)
    return;
  const Tipologie tip = carica_tipologie();
  // The recorded orientations are read before any question: a file that
  // cannot be read stops the command, as it stops the computation.
  const std::optional<std::vector<OrientamentoNoto>> orientamenti =
      carica_orientamenti(*ril);
  Editor editor(*ril, tip);
  const bool salvato = sessione_editor(
      [&] {
        do {
          editor.stazioni();
          if (!editor.modificato() ||
              !si_no(fmt::format("Salvo le modifiche in {}?",
                                 file_rilievo(*ril).string()),
                     "S"))
            return false;
        } while (!salva_modifiche(*ril));
        // The recorded orientations follow the set-ups they belong to.
        if (orientamenti)
          salva_orientamenti(*ril,
                             orientamenti_riportati(*orientamenti,
                                                    editor.prima(),
                                                    editor.dopo()));
        return true;
      },
      [&] { return editor.modificato(); },
      [&] {
        const std::vector<std::uint8_t> immagine = ril->a_byte();
        const std::string nome = ril->nome + ".RIC";
        return recupera(ril->nome, {{nome, immagine}}) / nome;
      });
  if (!salvato)
    return;
  std::cout << "Salvato.\n";
  attendi();
}

void inizializza_lavoro(Cfg&) {
  titolo("INIZIALIZZA LAVORO");
  const std::string nome = nome_lavoro();
  if (nome.empty())
    return;
  if (!scarichi(nome).empty() &&
      !si_no(nome + ".RIC > Esistente - Confermi"))
    return;
  const std::string ver = nuova_cartella(nome, "Ver");
  const std::string elab = nuova_cartella(fs::path(nome) / ver, "ElabVer");
  const Rilievo ril(nome, data_odierna(), ver, elab);
  salva_rilievo(ril);
  std::cout << fmt::format(
      "Creato rilievo vuoto {}: inserisci stazioni e punti da Gestione "
      "Rilievo (4).\n",
      file_rilievo(ril).string());
  attendi();
}

}  // namespace zor
