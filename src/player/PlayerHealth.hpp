// The hero's hearts: damage and healing by message, the heart strip, the red flash, death and the
// game-over panel, and revival at the last checkpoint after the game manager has been paid.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/input/input.hpp"

namespace gf {
class Animator;
class Body;
class Sprite;
class UiRect;
}  // namespace gf

namespace gf::game {

class GameManager;
class PlayerController;

// On the player's object (tagged "Player").
class PlayerHealth : public Component {
 public:
  static constexpr int kMaxHealth = 6;

  // ---- scene fields
  ObjectRef OriginPoint;  // the spawn point, moved by checkpoints
  int totalHealth = kMaxHealth;
  Ref<UiRect> heartUI;  // the heart strip: heartSize wide per heart
  ObjectRef DificultadDinamica;
  ObjectRef HUD;
  ObjectRef ConvasGameOverMenu, GridGameOverMenu;
  bool EsVersionMovil = false;
  ObjectRef ControlesMoviles;
  Template HurtSound;
  ObjectRef HurtBox;
  Ref<GameManager> gameManager;
  std::string MateIce;  // the body's material during play, by name
  ObjectRef Key;
  bool HayCofreConLlaveEnNivel = false;
  ObjectRef KeyCofre, KeyCofre2;
  bool ReviveConLLave = false;
  ObjectRef LuzPlayer;

  // Current hearts, 0 to totalHealth.
  int Health = kMaxHealth;

  static void describe(TypeBuilder<PlayerHealth>& t);

  void on_create() override;
  void on_enable() override;
  void on_first_frame() override;
  void on_frame() override;
  // The object going off (the end of the dying routine): the game-over panel and a fresh start
  // at the spawn point.
  void on_disable() override;
  void on_trigger_stay(Shape& other) override;

  // ---- named messages
  void AddDamage(int hearts);
  void AddHealth(int hearts);
  void RevivirPlayer();

  float heart_size() const { return heartSize; }

 private:
  Routine Flash();
  Routine Morir();
  void resize_strip();

  float heartSize = 16;
  Sprite* _renderer = nullptr;
  Animator* _animator = nullptr;
  PlayerController* _controller = nullptr;
  Body* _rigidbody = nullptr;
  ButtonId tecla_;
};

}  // namespace gf::game
