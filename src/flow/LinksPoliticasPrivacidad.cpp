/*
 * Copies the two privacy page addresses from the settings at creation; each button operation then
 * hands its own copy to one shared helper that asks the platform to open it.
 */
#include "flow/LinksPoliticasPrivacidad.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/settings/settings.hpp"

namespace gf::game {

void LinksPoliticasPrivacidad::describe(TypeBuilder<LinksPoliticasPrivacidad>& t) {
  t.op<&LinksPoliticasPrivacidad::IrAPoliticasEspanol>("IrAPoliticasEspanol")
      .op<&LinksPoliticasPrivacidad::IrAPoliticasIngles>("IrAPoliticasIngles");
}

void LinksPoliticasPrivacidad::on_create() {
  // Fallback for a world without a settings service; it must stay alive while the reference to its
  // pages below is used.
  const Settings defaults;
  const Settings* settings = world().service<Settings>();
  const Settings::PrivacyPages& pages = settings ? settings->privacy_pages : defaults.privacy_pages;
  PoliticaEspanol = pages.spanish;
  PoliticaIngles = pages.english;
}

void LinksPoliticasPrivacidad::IrAPoliticasEspanol() {
  Abrir(PoliticaEspanol);
}

void LinksPoliticasPrivacidad::IrAPoliticasIngles() {
  Abrir(PoliticaIngles);
}

void LinksPoliticasPrivacidad::Abrir(const std::string& url) {
  AppServices* app = world().service<AppServices>();
  // Without the platform service the press does nothing.
  if (!app) return;
  // The settings check the addresses at start; a refusal here would be a broken build.
  if (const std::string error = app->open_url(url); !error.empty()) log_line(error);
}

}  // namespace gf::game
