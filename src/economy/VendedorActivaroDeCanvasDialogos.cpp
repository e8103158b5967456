#include "economy/VendedorActivaroDeCanvasDialogos.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void AreaDelVendedor::on_create() {
  if (miembro_.en_el_vendedor) sprite_ = object().get<Sprite>();
}

void AreaDelVendedor::on_trigger_enter(Shape& other) {
  // Whatever walks in turns the vendor, an enemy or a cube as well as the player.
  if (miembro_.en_el_vendedor) {
    if (sprite_) sprite_->flip_x = false;
  } else {
    send_upward(msg::flipDerecha);
  }
  if (other.tag() != tag::Interactuar) return;
  if (miembro_.abre_la_tienda)
    AbrirTienda();
  else
    AbrirDialogo();
}

void AreaDelVendedor::flipDerecha() {
  if (sprite_) sprite_->flip_x = true;
}

void AreaDelVendedor::AbrirDialogo() {
  set_active(CanvasDialogos, true);
  set_active(Senaletica, false);
  set_active(BotonPausa, false);
  gf::send(Player.get(), msg::PlayerFreezeEnDialogos);
  SoltarControlesMoviles();
}

void AreaDelVendedor::AbrirTienda() {
  // No freeze: the stopped clock holds the player until the shop's close control resumes.
  world().set_time_scale(0);
  set_active(MenuCompras, true);
  set_active(GridMenuCompras, true);
  set_active(HUDCoins, false);
  set_active(BotonPause, false);
  set_active(HUDHealth, false);
  SoltarControlesMoviles();
}

void AreaDelVendedor::SoltarControlesMoviles() {
  if (!EsVersionMovil) return;
  gf::send(Player.get(), msg::InteractuarTouchUp);
  set_active(ControlesMoviles, false);
}

}  // namespace gf::game
