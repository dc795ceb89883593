// Printing on Windows: "print /D:" with arguments of their own, found on
// PATH but never in the jobs folder; the shell's print action.
#include "platform/stampa.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// A jobs folder, a stand-in print.exe in a folder of its own first on PATH,
// and the file where it records its arguments.
class StampaWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory("bin");
    fs::copy_file(ZOR_PRINT_FINTO, "bin/print.exe");
    registro_ = fs::absolute("argomenti.txt");
    std::wstring vecchio(32768, L'\0');
    vecchio.resize(GetEnvironmentVariableW(L"PATH", vecchio.data(), 32768));
    path_ = vecchio;
    imposta_path(fs::absolute("bin").wstring() + L";" + path_);
    SetEnvironmentVariableW(L"ZOR_STAMPA_REGISTRO", registro_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"PATH", path_.c_str());
    SetEnvironmentVariableW(L"ZOR_STAMPA_REGISTRO", nullptr);
  }
  static void imposta_path(const std::wstring& p) {
    SetEnvironmentVariableW(L"PATH", p.c_str());
  }
  std::string argomenti() const {
    return fs::exists(registro_) ? test::leggi(registro_) : "";
  }

  test::CartellaLavori dir_;
  fs::path registro_;
  std::wstring path_;
};

TEST_F(StampaWindows, StampanteEFileSonoArgomentiInteri) {
  fs::create_directories("LAV/Ver0001/Elab 1");
  test::scrivi("LAV/Ver0001/Elab 1/LAV.PRN", "x\r\n\x1a");
  const std::string casi[] = {
      "HP",
      "HP LaserJet 4",            // blanks
      "\\\\server\\HP 4",         // a shared printer, a blank in the name
      "Ufficio \"A\" & B|C",      // quotes, and what a shell would read
      "Citt\xc3\xa0 \\",          // not ASCII; a trailing backslash
  };
  for (const auto& stampante : casi) {
    SCOPED_TRACE(stampante);
    fs::remove(registro_);
    piattaforma::stampa("LAV/Ver0001/Elab 1/LAV.PRN", stampante);
    EXPECT_EQ(argomenti(),
              "/D:" + stampante + "\nLAV/Ver0001/Elab 1/LAV.PRN\n");
  }
}

TEST_F(StampaWindows, PrintNellaCartellaLavoriNonParte) {
  // Only an empty folder and relative entries on PATH: the print.exe lying
  // in the working folder must not be taken for the system's command.
  fs::create_directory("vuota");
  fs::copy_file(ZOR_PRINT_FINTO, "print.exe");
  imposta_path(fs::absolute("vuota").wstring() + L";.;;bin");
  test::scrivi("LAV.PRN", "x\r\n\x1a");
  try {
    piattaforma::stampa("LAV.PRN", "HP");
    FAIL() << "no print command, yet no failure";
  } catch (const Errore& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("print: ")) << e.what();
  }
  EXPECT_EQ(argomenti(), "");
}

TEST_F(StampaWindows, AzioneDellaShellSenzaApplicazioneFallisce) {
  // No application is registered for this type anywhere, so the shell's
  // print action cannot start: a failure, never a silent success.
  test::scrivi("LAV.ZORNESSUNO", "x\r\n\x1a");
  EXPECT_THROW(piattaforma::stampa("LAV.ZORNESSUNO", ""), Errore);
  EXPECT_EQ(argomenti(), "");
}

}  // namespace
}  // namespace zor
