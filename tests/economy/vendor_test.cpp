// The vendor booth: the vendor turns to whatever walks up, only the player's interaction opens
// its dialogue or its shop, a story keeps it locked, the shop sells through the game manager at
// both price lists, its message timer, and the revive button's refusal.
#include <gtest/gtest.h>

#include <string>

#include "economy/TriggerArea.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "level_fixture.hpp"

namespace gf::game::test {
namespace {

using VendorTest = LevelTest;
using ShopTest = LevelTest;
using ReviveButtonTest = LevelTest;

// Describes one variant of the booth for booth_scene(). The tests fill it by position, so the
// order of the members matters; the two flags default to an unlocked keyboard booth.
struct Booth {
  const char* left;   // the member on the vendor
  const char* right;  // the member on its right-side child
  bool shop;
  bool movil = false;
  bool locked = false;
};

// The vendor at the origin (areas: its own 1 x 2 box, the child's box 2 to its right), the
// player's interaction area and the things that may walk in.
std::string booth_scene(const Booth& b) {
  // The two kinds of booth have different fields. Even the pause button's field is spelled
  // differently, BotonPause for the shop and BotonPausa for the dialogue, though both refer to
  // object 24.
  const std::string fields =
      b.shop ? R"("MenuCompras": 20, "GridMenuCompras": 21, "HUDHealth": 22, "HUDCoins": 23,
                  "BotonPause": 24)"
             : R"("CanvasDialogos": 25, "Senaletica": 26, "BotonPausa": 24)";
  // These fields go to the component on the vendor and to the one on its child alike, since either
  // area can open the booth by itself.
  const std::string common = std::string(R"(, "EsVersionMovil": )") + (b.movil ? "true" : "false") +
                             R"(, "ControlesMoviles": 27, "Player": 5)";
  // The lock is added to both objects, so each area has its own and has to be released separately.
  const std::string lock = b.locked ? R"(, {"type": "ActDesaBoxs"})" : "";
  // The interaction tag and the body are on the player's child, while the message stub is on the
  // player itself. Moving "Jugador" therefore carries the interaction area along, and the freeze
  // is heard under the name "Jugador". The sprite starts flipped, so the first turn to the drawn
  // direction is a visible change.
  return R"({"id": 5, "name": "Jugador", "position": [-6, 0], "components": [
      {"type": "MessageStub"}]},
    {"id": 6, "name": "AreaInteractuar", "tag": "Interactuar", "parent": 5, "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.4, 0.4]}]},
    {"id": 10, "name": "Vendedor", "components": [
      {"type": "Sprite", "sheet": "vendor", "flip_x": true},
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": ")" +
         std::string(b.left) + R"(", )" + fields + common + "}" + lock + R"(]},
    {"id": 11, "name": "AreaDerecha", "parent": 10, "position": [2, 0], "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": ")" +
         b.right + R"(", )" + fields + common + "}" + lock + R"(]},
    {"id": 20, "name": "MenuCompras", "active": false, "components": [{"type": "UiPanel"}]},
    {"id": 21, "name": "GridMenuCompras", "active": false},
    {"id": 22, "name": "HUDHealth"}, {"id": 23, "name": "HUDCoins"},
    {"id": 24, "name": "BotonPausa"},
    {"id": 25, "name": "CanvasDialogos", "active": false},
    {"id": 26, "name": "Senaletica"},
    {"id": 27, "name": "ControlesMoviles"},
    )" + others_json() +
         R"(,
    {"id": 92, "name": "Bala", "tag": "Big Bullet", "position": [-5, 11], "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "CircleShape", "radius": 0.1}]})";
}

// The booth that opens a dialogue. Tests copy it or reuse its two component names when they need
// another flag.
const Booth kTalking{"VendedorActivaroDeCanvasDialogos", "VendedorActivaroDeCanvasDialogosFlip",
                     false};
// The booth that opens the shop directly; it also stops the clock when it does.
const Booth kDirect{"ActivarRectTransform", "Flip", true};

// Each visitor crosses both areas of both kinds of booth. The first right-side check could pass on
// the sprite's starting value, but the later visitors find it unflipped and so prove the turn.
TEST_F(VendorTest, AnythingThatWalksInTurnsTheVendorOnlyTheInteractionOpens) {
  for (const Booth& booth : {kTalking, kDirect}) {
    SCOPED_TRACE(booth.left);
    SetUp();
    gf::test::MessageStub::answer({msg::PlayerFreezeEnDialogos, msg::InteractuarTouchUp});
    load(booth_scene(booth));
    step();
    const Sprite& vendedor = get<Sprite>("Vendedor");
    for (const char* visitor : {"Enemigo", "Cubo", "Bala"}) {
      SCOPED_TRACE(visitor);
      move(visitor, {2, 0});  // the right side: the vendor faces right (mirrored)
      step();
      EXPECT_TRUE(vendedor.flip_x);
      move(visitor, {0, 0});  // the vendor's own area: its drawn direction
      step();
      EXPECT_FALSE(vendedor.flip_x);
      // Taken far away before the next visitor, so that one body at a time stands in the areas.
      move(visitor, {-5, 20});
      step();
    }
    EXPECT_FALSE(active("CanvasDialogos"));
    EXPECT_FALSE(active("MenuCompras"));
    // A shop that had opened would have stopped the clock, so the time scale is a second sign
    // beside the hidden menu.
    EXPECT_EQ(world().time_scale(), 1.0);
    EXPECT_EQ(count("PlayerFreezeEnDialogos"), 0);
  }
}

// Four cases cover both kinds of booth, each once in the keyboard build and once in the touch
// build, and each once from either side.
TEST_F(VendorTest, TheInteractionOpensTheDialogueOrTheShopFromEitherSide) {
  struct Case {
    Booth booth;
    Vec2 at;
  } cases[] = {
      {kTalking, {0, 0}},
      {{kTalking.left, kTalking.right, false, true}, {2, 0}},
      {kDirect, {2, 0}},
      {{kDirect.left, kDirect.right, true, true}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.booth.left) + (c.booth.movil ? " touch" : " keyboard") + " at x " +
                 std::to_string(c.at.x));
    SetUp();
    gf::test::MessageStub::answer({msg::PlayerFreezeEnDialogos, msg::InteractuarTouchUp});
    load(booth_scene(c.booth));
    step();
    move("Jugador", c.at);
    step();
    // Only the areas' positions matter here: x 2 is the right side and leaves the sprite flipped,
    // x 0 is the vendor's own area and does not.
    EXPECT_EQ(get<Sprite>("Vendedor").flip_x, c.at.x > 1);
    if (c.booth.shop) {
      EXPECT_EQ(world().time_scale(), 0.0);
      EXPECT_TRUE(active("MenuCompras"));
      EXPECT_TRUE(active("GridMenuCompras"));
      EXPECT_FALSE(active("HUDHealth"));
      EXPECT_FALSE(active("HUDCoins"));
      EXPECT_EQ(count("PlayerFreezeEnDialogos"), 0);  // the stopped clock holds the player
    } else {
      EXPECT_EQ(world().time_scale(), 1.0);
      EXPECT_TRUE(active("CanvasDialogos"));
      EXPECT_FALSE(active("Senaletica"));
      // One entry must send one freeze, and it must go to the player the booth refers to.
      EXPECT_EQ(heard("PlayerFreezeEnDialogos", "Jugador").size(), 1u);
    }
    EXPECT_FALSE(active("BotonPausa"));
    // The touch build lets go of the interact button and hides the controls; the keyboard
    // build leaves them alone.
    EXPECT_EQ(count("InteractuarTouchUp"), c.booth.movil ? 1 : 0);
    EXPECT_EQ(active("ControlesMoviles"), !c.booth.movil);
  }
}

TEST_F(VendorTest, AStoryKeepsTheVendorLockedUntilItsDialogueEnds) {
  gf::test::MessageStub::answer({msg::PlayerFreezeEnDialogos, msg::InteractuarTouchUp});
  // A copy, so that the shared constant stays unlocked for the other tests.
  Booth locked = kTalking;
  locked.locked = true;
  load(booth_scene(locked));
  step();
  // Both areas are tried while locked, and the player leaves after each try. The visit after the
  // unlocking is then a fresh entry.
  for (Vec2 at : {Vec2{0, 0}, Vec2{2, 0}}) {
    move("Jugador", at);
    step(2);
    move("Jugador", {-6, 0});
    step();
  }
  EXPECT_FALSE(active("CanvasDialogos"));
  EXPECT_EQ(count("PlayerFreezeEnDialogos"), 0);
  // The end of the story unlocks both areas.
  gf::send(&obj("Vendedor"), msg::ActivaElBoxVendedor);
  // Sent to the child as well, because unlocking the vendor's own area does not stand for the one
  // on the right, which is the one entered next.
  gf::send(&obj("AreaDerecha"), msg::ActivaElBoxVendedor);
  move("Jugador", {2, 0});
  step();
  EXPECT_TRUE(active("CanvasDialogos"));
  // Counted over the whole test, so it also confirms that the two locked visits sent nothing.
  EXPECT_EQ(count("PlayerFreezeEnDialogos"), 1);
}

// The game manager and the shop panel: a button per purchase operation, the four messages (the
// no-coins one carries the timer) and the two sounds.
std::string shop_scene() {
  // One button per operation, with ids from 80 to 86. Each button is named after the operation it
  // calls, which lets the price table use one string for both. A new operation takes the next id,
  // so 87 and up must stay free until then.
  std::string buttons;
  int id = 80;
  for (const char* op :
       {"Agregar1Corazon", "Agregar2Corazon", "Agregar3Corazon", "Agregar1CorazonRuinas",
        "Agregar2CorazonRuinas", "Agregar3CorazonRuinas", "CerrarMenuVendedor"}) {
    buttons += R"(, {"id": )" + std::to_string(id++) + R"(, "name": ")" + op +
               R"(", "parent": 70, "components": [{"type": "UiRect"}, {"type": "UiButton",
               "target": 1, "component": "GameManager", "operation": ")" +
               op + R"("}]})";
  }
  // The default message starts active and the other three start hidden. The timer sits on the
  // no-coins message itself and refers both to that message and to the default one. The player
  // carries a recorder, so a sale can be read from the AddHealth it receives.
  return R"({"id": 1, "name": "GameManager", "components": [{"type": "GameManager",
      "Player": 2, "CorazonesComprado": 71, "GastaTusMoendas": 72, "NoQuedanMonedas": 73,
      "VidaLlena": 74, "SonidoHeartComprado": 75, "NoSound": 76}]},
    {"id": 2, "name": "Player", "components": [{"type": "LevelTestRecorder"}]},
    {"id": 70, "name": "MenuCompras", "components": [{"type": "UiRect"}, {"type": "UiPanel"}]},
    {"id": 71, "name": "CorazonesComprado", "parent": 70, "active": false},
    {"id": 72, "name": "GastaTusMoendas", "parent": 70},
    {"id": 73, "name": "NoQuedanMonedas", "parent": 70, "active": false, "components": [
      {"type": "DesactivarTextosWaitHudVendedor", "TextoGastarMonedas": 72,
       "TextoNoQuedanMonedas": 73, "EsNoyHayMonedas": true}]},
    {"id": 74, "name": "VidaLlena", "parent": 70, "active": false},
    {"id": 75, "name": "SonidoCompra", "active": false},
    {"id": 76, "name": "SonidoNo", "active": false})" +
         buttons;
}

// One to three hearts cost 10, 15 and 20 coins on the first list and 20, 25 and 30 on the Ruinas
// list. Rows one coin short, such as 9, 19 and 29, fix the lower edge of a price. The rows with
// health 6 have enough coins, so it is the full health that refuses them.
TEST_F(ShopTest, TheShopsButtonsSellAtBothPriceLists) {
  struct Case {
    const char* button;
    int coins, health;
    int coins_after, hearts;
    const char* message;
  } cases[] = {
      {"Agregar1Corazon", 10, 5, 0, 1, "CorazonesComprado"},
      {"Agregar1Corazon", 9, 5, 9, 0, "NoQuedanMonedas"},
      {"Agregar2Corazon", 15, 2, 0, 2, "CorazonesComprado"},
      {"Agregar3Corazon", 20, 5, 0, 3, "CorazonesComprado"},
      {"Agregar3Corazon", 100, 6, 100, 0, "VidaLlena"},
      {"Agregar1CorazonRuinas", 19, 1, 19, 0, "NoQuedanMonedas"},
      {"Agregar1CorazonRuinas", 20, 1, 0, 1, "CorazonesComprado"},
      {"Agregar2CorazonRuinas", 25, 4, 0, 2, "CorazonesComprado"},
      {"Agregar3CorazonRuinas", 29, 0, 29, 0, "NoQuedanMonedas"},
      {"Agregar3CorazonRuinas", 30, 6, 30, 0, "VidaLlena"},
      {"Agregar3CorazonRuinas", 30, 5, 0, 3, "CorazonesComprado"},
  };
  const char* const messages[] = {"CorazonesComprado", "GastaTusMoendas", "NoQuedanMonedas",
                                  "VidaLlena"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins) + " coins, health " +
                 std::to_string(c.health));
    SetUp();
    load(shop_scene());
    // Set after SetUp() and load(), since the coins are static and SetUp() resets them.
    GameManager::Coins = c.coins;
    // The game manager learns the health from this message. The recorder's own health stays at its
    // default of 3 and plays no part in whether a sale goes through.
    gf::send(&obj("GameManager"), msg::ContadorDeVida, c.health);
    step();
    press(c.button);
    EXPECT_EQ(GameManager::Coins, c.coins_after);
    const auto healed = heard("AddHealth", "Player");
    EXPECT_EQ(healed.size(), c.hearts ? 1u : 0u);
    if (c.hearts) {
      // The number in the message is checked, not the resulting health. Three hearts bought at
      // health 5 are still sent as 3; limiting them to six is left to the receiver.
      EXPECT_EQ(healed[0].number, c.hearts);
    }
    // Exactly one of the four messages may be up after a press, so each sale or refusal also has
    // to hide the default.
    for (const char* m : messages)
      EXPECT_EQ(active(m), std::string(m) == c.message) << m;
    // A sale and a refusal use different sounds, and each press may start one. A clone carries the
    // name of the object it was made from.
    EXPECT_EQ(clones(c.hearts ? "SonidoCompra" : "SonidoNo"), 1);
    // Closing the shop restores the default message whatever the last purchase left showing, so
    // the next visit starts the same way.
    press("CerrarMenuVendedor");
    for (const char* m : messages)
      EXPECT_EQ(active(m), std::string(m) == "GastaTusMoendas") << m;
    TearDown();
  }
}

TEST_F(ShopTest, TheNoCoinsMessageGoesBackToTheDefaultFourSecondsAfterItShows) {
  load(shop_scene());
  GameManager::Coins = 0;
  // Some time passes first, so that a timer counting from the start of the scene would end too
  // early and fail.
  step(10);
  // No frame runs between this reading and the press, so the four seconds are measured from the
  // press itself.
  const double shown = world().time();
  press("Agregar1Corazon");
  ASSERT_TRUE(active("NoQuedanMonedas"));
  EXPECT_TRUE(logged("No Tienes Monedas Suficientes"));
  run_until(shown, 3.96);
  EXPECT_TRUE(active("NoQuedanMonedas"));
  EXPECT_FALSE(active("GastaTusMoendas"));
  run_until(shown, 4.04);
  EXPECT_FALSE(active("NoQuedanMonedas"));
  EXPECT_TRUE(active("GastaTusMoendas"));
  // One timer at a time, however many frames the message showed: none is left behind.
  EXPECT_EQ(world().task_count(), 0u);

  // A second refusal much later counts its own four seconds.
  step(100);
  // Measured afresh: the first timer has ended, so nothing of it may shorten or lengthen this one.
  // The refusal comes from the other price list but shows the same message.
  const double again = world().time();
  press("Agregar1CorazonRuinas");
  run_until(again, 3.96);
  EXPECT_TRUE(active("NoQuedanMonedas"));
  run_until(again, 4.04);
  EXPECT_TRUE(active("GastaTusMoendas"));
}

TEST_F(ShopTest, WithTheClockStoppedTheTimerWaitsAndDoesNotPileUp) {
  load(shop_scene());
  GameManager::Coins = 0;
  step();
  press("Agregar1Corazon");
  // Stopped after the press and before the next frame, so the message spends its first frames with
  // no game time passing.
  world().set_time_scale(0);
  // Frames are counted here because run_until() waits for game time, which stands still at scale
  // 0, and would not return.
  step(600);  // ten seconds of a stopped clock
  EXPECT_TRUE(active("NoQuedanMonedas"));
  // At most one task: a message that started a new timer on each frame would have left hundreds by
  // now.
  EXPECT_LE(world().task_count(), 1u);
  world().set_time_scale(1);
  // The four seconds are counted in full from here, since none of the stopped frames used any of
  // them up.
  run_until(world().time(), 4.04);
  EXPECT_TRUE(active("GastaTusMoendas"));
}

TEST_F(ReviveButtonTest, TooFewCoinsPlayTheRefusalForOneSecond) {
  // The player starts inactive, so finding it active at the end proves the revival. The refusal
  // script refers to the button on its own object, and the button's operation belongs to the game
  // manager; one press therefore reaches both.
  load(R"({"id": 1, "name": "GameManager", "components": [{"type": "GameManager",
      "Player": 2, "BotonRevivir": 10}]},
    {"id": 2, "name": "Player", "active": false, "components": [{"type": "LevelTestRecorder"}]},
    {"id": 10, "name": "BotonRevivir", "components": [{"type": "UiRect"},
      {"type": "UiImage", "color": [1, 1, 1, 1]},
      {"type": "UiButton", "target": 1, "component": "GameManager", "operation": "RevivirGM"},
      {"type": "Animator", "controller": "ReviveButton"},
      {"type": "BotonRevivr", "_button": 10, "NoSound": 11}]},
    {"id": 11, "name": "SonidoNo", "active": false})");
  // One coin short of the price of 25.
  GameManager::Coins = 24;
  step();
  const double refused = world().time();  // the press comes before the next frame
  press("BotonRevivir");
  EXPECT_TRUE(logged("Ya no hay money"));
  EXPECT_EQ(clones("SonidoNo"), 1);
  UiButton& boton = get<UiButton>("BotonRevivir");
  // The button is blocked within the press, before a frame has run. The animator's state is read
  // one step later.
  EXPECT_FALSE(boton.can_press());
  step();
  EXPECT_EQ(get<Animator>("BotonRevivir").state_name(), Name::intern("Disabled"));
  // A second press within the second is not taken.
  run_until(refused, 0.5);
  // Pressed through the UI directly because the result is needed: it reports that the press was
  // refused. The sound count stays at 1 to match.
  EXPECT_FALSE(rt().ui().press_button(world(), "BotonRevivir"));
  EXPECT_EQ(clones("SonidoNo"), 1);
  // Bracketed by 0.02 s on each side of one second, slightly more than one step of 1/60 s.
  run_until(refused, 0.98);
  EXPECT_FALSE(boton.can_press());
  run_until(refused, 1.02);
  EXPECT_TRUE(boton.can_press());
  // With the price in hand the same button revives.
  GameManager::Coins = 25;
  // Exactly the price: 25 - 25 leaves 0. The earlier refusal must leave no trace that keeps this
  // press from going through.
  press("BotonRevivir");
  EXPECT_EQ(GameManager::Coins, 0);
  EXPECT_TRUE(active("Player"));
}

}  // namespace
}  // namespace gf::game::test
