// The options panel's privacy-policy link: opens the Spanish or the English page in the
// player's web browser.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class LinksPoliticasPrivacidad : public Component {
 public:
  // From the game's settings, at creation.
  std::string PoliticaEspanol, PoliticaIngles;

  static void describe(TypeBuilder<LinksPoliticasPrivacidad>& t);
  void on_create() override;

  void IrAPoliticasEspanol();
  void IrAPoliticasIngles();

 private:
  void Abrir(const std::string& url);
};

}  // namespace gf::game
