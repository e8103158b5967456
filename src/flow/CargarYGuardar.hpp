// The save file: loads the player's progress once per program run into the game manager's
// statics, and writes the statics back whenever the game manager asks.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/save/nrbf.hpp"
#include "flow/Statics.hpp"

namespace gf::game {

class GameManager;

// Beside the GameManager on the object named "GameManager" of every scene. The file is
// data folder + "/datos.dat", one record in the MS-NRBF format; the folder comes from the
// Files service (a world without one neither loads nor saves).
class CargarYGuardar : public Component {
 public:
  // The record the file holds: nivelesDesbloqueados, Coins, IdiomaSeleccionadoGM, in this order.
  using DatosAGuardar = SaveRecord;

  static constexpr const char* kArchivo = "datos.dat";
  // Beside the save file, where a file that could not be read is kept when a save replaces it.
  static constexpr const char* kApartado = ".unreadable";

  static void describe(TypeBuilder<CargarYGuardar>&) {}
  // Loads the file the first time in the run, before any component's first frame.
  void on_create() override;

  // Writes the game manager's statics (the argument only names the caller). Returns false, with
  // one log line, when the file could not be written; the progress stays in the statics.
  bool Guardar(const GameManager& gameManager);
  // Reads the file into the statics. With no file, only nivelesDesbloqueados is set (to 0).
  // Returns false, with one log line and the statics untouched, when the file holds no readable
  // record; that file is set aside as datos.dat.unreadable by the next save.
  bool Cargar();

  // A record of the statics as they are now.
  static DatosAGuardar DatosActuales();
  const std::string& ruta_archivo() const { return rutaArchivo; }

  // True until a load in this run has succeeded.
  static bool primera_vez() { return primeraVez; }

 private:
  static inline bool& primeraVez = statics.primeraVez;
  // The file at the path could not be read in this run and has not been set aside yet.
  static inline bool& archivoIlegible = statics.archivoIlegible;

  std::string rutaArchivo;
};

}  // namespace gf::game
