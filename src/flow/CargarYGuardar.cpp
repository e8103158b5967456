/*
 * Moves progress between the GameManager statics and one save record on disk. on_create works out
 * the path and loads; Guardar builds a record from the statics and writes it. The two meet in
 * archivoIlegible: a failed read sets it, and the next save then renames the old file before
 * writing.
 */
#include "flow/CargarYGuardar.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "flow/GameManager.hpp"

namespace gf::game {

CargarYGuardar::DatosAGuardar CargarYGuardar::DatosActuales() {
  DatosAGuardar datos;
  datos.nivelesDesbloqueados = GameManager::nivelesDesbloqueados;
  datos.Coins = GameManager::Coins;
  datos.IdiomaSeleccionadoGM = GameManager::IdiomaSeleccionadoGM;
  return datos;
}

void CargarYGuardar::on_create() {
  const Files* files = world().service<Files>();
  // Without a data folder the path stays empty: Cargar then treats the run as a first one, and
  // Guardar fails.
  if (files && !files->data_folder().empty()) rutaArchivo = files->data_path(kArchivo);
  // Once a load has succeeded, later scenes must not read the file over newer progress in the
  // statics. After a failed load the next creation tries again.
  if (primeraVez && Cargar()) primeraVez = false;
}

bool CargarYGuardar::Cargar() {
  const Files* files = world().service<Files>();
  if (!files) return false;
  if (rutaArchivo.empty() || !files->exists(rutaArchivo)) {
    // A first run: nothing finished yet; coins and language keep their starting values.
    GameManager::nivelesDesbloqueados = 0;
    // Counts as a successful load, so primeraVez is cleared here too.
    return true;
  }
  const FileReadResult file = files->read(rutaArchivo, kSaveMaxFileBytes);
  SaveReadResult leido;
  // Skipped when the read fails, so the single test below covers both an unreadable file and a bad
  // record.
  if (file) leido = read_save_record(*file.bytes);
  if (!leido) {
    archivoIlegible = true;
    log_line("Save file not loaded: " + (file ? rutaArchivo + ": " + leido.error : file.error));
    return false;
  }
  if (leido.trailing_bytes > 0)
    log_line("Save file " + rutaArchivo + ": " + std::to_string(leido.trailing_bytes) +
             " extra bytes after the record were ignored; the next save writes the record alone");
  GameManager::nivelesDesbloqueados = leido.record->nivelesDesbloqueados;
  // A count below 0 in the file (hand-edited, or written by another tool) starts at 0.
  GameManager::Coins = GameManager::MonedasSumadas(0, leido.record->Coins);
  GameManager::IdiomaSeleccionadoGM = std::move(leido.record->IdiomaSeleccionadoGM);
  archivoIlegible = false;
  return true;
}

bool CargarYGuardar::Guardar(const GameManager& /*gameManager*/) {
  const Files* files = world().service<Files>();
  if (!files) return false;
  std::string error = files->ensure_data_folder();
  if (error.empty() && rutaArchivo.empty()) error = "no save file path";
  // Whatever the player had in a file that could not be read is kept, not overwritten.
  if (error.empty() && archivoIlegible && files->exists(rutaArchivo)) {
    // If the rename fails, error stays set, nothing is written over the old file, and the flag
    // remains for the next attempt.
    const std::string apartado = rutaArchivo + kApartado;
    error = files->rename_file(rutaArchivo, apartado);
    if (error.empty()) {
      archivoIlegible = false;
      log_line("The unreadable save file was kept as " + apartado);
    }
  }
  if (error.empty()) error = files->write_atomic(rutaArchivo, write_save_record(DatosActuales()));
  if (!error.empty()) {
    log_line("Progress not saved (it is kept in memory for this run): " + error);
    return false;
  }
  return true;
}

}  // namespace gf::game
