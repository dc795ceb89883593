// The main menu: its table, its screen and the loop that runs commands.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "archive/config.h"

namespace zor {

struct VoceMenu {
  std::string_view numero;
  std::string_view etichetta;
  void (*comando)(Cfg&);
};

extern const std::array<VoceMenu, 18> MENU;

/// Rows of the two columns that hold the first sixteen commands.
constexpr std::size_t MENU_RIGHE = 8;

/// The rows of the two-column menu, without the blanks around them.
std::vector<std::string> righe_menu();

/// Draws the menu and runs commands until "0" or the end of input.  A
/// command's failure is shown as "ERRORE : {}", Ctrl+C as "Interrotto.".
/// Ctrl+C at the menu prompt itself passes Interrotto on.
void ciclo_menu(Cfg& cfg);

}  // namespace zor
