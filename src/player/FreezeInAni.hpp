// Stops the hero and lets it go again around camera cinematics, dialogues, the shop, teleports
// and the level's end, and makes the carried key or cube vanish and reappear at a teleport.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class Body;
class Sprite;
}  // namespace gf

namespace gf::game {

class PlayerController;

// On the player's object. Each message runs its own routine; the freezes are not tracked, so
// overlapping ones end when the later of their resume steps has run.
class FreezeInAni : public Component {
 public:
  // The level's key or cube; when unset, the object named "KeyNone" stands in.
  ObjectRef Key;
  std::string MateIce;  // the body's material during play, by name

  static void describe(TypeBuilder<FreezeInAni>& t);
  void on_create() override;
  void on_frame() override;
  // A hero who dies frozen is switched off with the freeze's routine cut short, before its
  // resume step. Revival restores the controller and the animator but not the body, so the
  // resume the death cut off comes with it: after the health's revival steps, the body is freed
  // and the sprite shown.
  void on_disable() override;

  // ---- named messages
  void PlayerFreezeCinematicas();
  void FreezeAniLLAve();
  void FreezeAni();
  void PlayerNivel3PalancaBisagra();
  void PlayerFreezeEnDialogos();
  void FinalizaDialogoPlayer();
  void PlayerFreezeGeneral();
  void PlayerFreezeGeneralReanudar();
  void PlayerPortal();
  void PlayerPortalCubo();
  void DesactivaPlayerController();
  void ActivaPlayerController();
  void RevivirPlayer();

 private:
  Routine Cinematica(double delay, double hold);
  Routine Palanca();
  Routine Dialogo();
  Routine General();
  Routine Reanudar();
  Routine Portal();
  Routine PortalCubo();

  // The body static (held in place) or dynamic again.
  void freeze_body(bool frozen);
  void controller_on(bool on);
  void animator_on(bool on);
  void sprite_shown(bool shown);
  void controller_values(float speed, float jump_force);

  PlayerController* _controller = nullptr;
  Animator* _animator = nullptr;
  Body* _rigidbody = nullptr;
  Sprite* _spriteRenderer = nullptr;
  bool cut_short_ = false;  // switched off static or hidden
};

}  // namespace gf::game
