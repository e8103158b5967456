// `gemfall save`: shows a save file as one line of JSON, or writes one with the game's own writer,
// for checking players' files and preparing test saves.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/save/nrbf.hpp"

namespace gf {

// argv[0] is "save". Returns 0 on success, 1 when a file cannot be read or written (one line on
// stderr), 2 on bad arguments (usage on stderr).
int run_save_command(int argc, char** argv);
int run_save_command(int argc, char** argv, std::ostream& out, std::ostream& err);

// {"nivelesDesbloqueados":3,"Coins":125,"IdiomaSeleccionadoGM":"Espanol"}, null for no language.
std::string save_record_json(const SaveRecord& record);

}  // namespace gf
