// What the menu remembers across scene loads: whether the logo intro is still to come, and the
// world of the last level played, so that the level selector reopens on it.
#pragma once

namespace gf::game {

// The program-start values are the initialisers below; reset_menu_statics() restores them.
struct MenuStatics {
  // SceneFader::EsElMenu: cleared during the first menu fade-in of the run.
  bool EsElMenu = true;
  // The last-world restorer's flags: set while a level of that world runs, cleared in the menu.
  bool Mundo1Static = false;
  bool Mundo2Static = false;
  bool Mundo3Static = false;
};

inline MenuStatics menu_statics;

inline void reset_menu_statics() {
  menu_statics = MenuStatics{};
}

}  // namespace gf::game
