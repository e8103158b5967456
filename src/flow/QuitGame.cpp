/*
 * Forwards the button press to the platform service as a quit request; the log line is written
 * even without that service.
 */
#include "flow/QuitGame.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"

namespace gf::game {

void QuitGame::describe(TypeBuilder<QuitGame>& t) {
  t.op<&QuitGame::Quit>("Quit");
}

void QuitGame::Quit() {
  if (AppServices* app = world().service<AppServices>()) app->request_quit();
  log_line("Sali");
}

}  // namespace gf::game
