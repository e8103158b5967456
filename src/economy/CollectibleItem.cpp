/*
 * Gives health to the player who touches it, then leaves the object hidden for a while before
 * removal. Everything happens in one trigger call, with the parts looked up at creation and
 * skipped when absent.
 */
#include "economy/CollectibleItem.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr double kRemoveAfter = 2.0;  // the burst and the sound play out

}  // namespace

void CollectibleItem::describe(TypeBuilder<CollectibleItem>& t) {
  t.field<&CollectibleItem::healthRestored>("healthRestored")
      .field<&CollectibleItem::lightingParticles>("lightingParticles")
      .field<&CollectibleItem::burstParticles>("burstParticles")
      .field<&CollectibleItem::Box>("Box")
      .field<&CollectibleItem::Padre>("Padre");
}

void CollectibleItem::on_create() {
  sprite_ = object().get<Sprite>();
  area_ = own_trigger_area(object());
  sound_ = object().get<SoundSource>();
}

void CollectibleItem::on_trigger_enter(Shape& other) {
  // Other shapes neither use up the item nor change it.
  if (other.tag() != tag::Player) return;
  gf::send(Padre.get(), msg::CambiarElRB2D);
  set_active(Box, false);
  // Upward from the touching shape, so the health on the player's root hears it.
  gf::send_upward(&other.object(), msg::AddHealth, healthRestored);
  // Without this the area would stay live during the two seconds before removal, and a second
  // touch could send the health again.
  if (area_) area_->set_enabled(false);
  if (sprite_) sprite_->visible = false;
  set_active(lightingParticles, false);
  set_active(burstParticles, true);
  if (sound_) sound_->play();
  // Removal is delayed because the sound source sits on this same object.
  world().remove(object(), kRemoveAfter);
}

}  // namespace gf::game
