// Scripted lights: dark zones and the animated lights they tell, the part-by-part light sets of
// the castle's fifth level, the way out of its seventh, proximity lights and the rising light.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/light.hpp"
#include "presentation_fixture.hpp"

namespace gf::game::test {
namespace {

using LucesTest = PresentationTest;

// Every "Dark" restarts a state whose first moment calls "Oscurecio" on the light's own object,
// so the tap counts the animations played.
constexpr const char* kCountingController = R"({
  "parameters": [{"name": "Dark", "type": "trigger"}],
  "states": [{"name": "Quieta", "clip": {"length": 1, "loop": true}},
             {"name": "Oscura", "clip": {"length": 1, "loop": true,
               "events": [{"time": 0, "call": "Oscurecio"}]}}],
  "transitions": [{"from": "any", "to": "Oscura", "to_self": true,
                   "conditions": [{"param": "Dark"}]}]})";

// The result is one object with no comma after it, so callers join these with ", ". The
// MessageStub is there to answer "Oscurecio", which the clip event calls on this same object;
// without it the tap would have no delivery to count.
std::string animated_light(int id, const char* name, bool active) {
  return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "active": )" +
         (active ? "true" : "false") + R"(, "components": [{"type": "Light", "radius": 2},
           {"type": "Animator", "controller": "CuentaOscuro"}, {"type": "GlobalLightUpScript"},
           {"type": "MessageStub"}]})";
}

// For each zone type the player enters twice. Two things are compared per entry: which lights were
// told, in order, and which really played the dark state. A light that is told nothing must count
// zero plays.
TEST_F(LucesTest, DarkZonesLightThePlayerAndPlayDarkOnEveryEntry) {
  gf::test::MessageStub::answer({"Oscurecio"});
  write_data("animators/CuentaOscuro.json", kCountingController);
  struct Case {
    const char* type;
    const char* key_field;
    std::vector<std::string> told;  // receivers of "ActivaElAnimator", in order
  } cases[] = {
      {"ActivadorAnimatorGlobal",
       R"(, "LuzDeLLave": 12)",
       {"LuzGlobal", "LuzDelPlayer", "LuzDeLaLlave"}},
      {"ActivadorAnimatorGlobalM1N5", "", {"LuzGlobal", "LuzDelPlayer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The zone covers x from 4.5 to 5.5 and the player, 0.5 wide, starts at 0, so it begins
    // outside. The zone's fields name the lights by id, and LuzDelPlayer is loaded inactive so
    // that the entry has something to switch on.
    load(R"({"id": 20, "name": "ZonaOscura", "position": [5, 0], "components": [
           {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
           {"type": ")" +
         std::string(c.type) + R"(", "GlobalLight": 10, "LuzDelPlayer": 11)" + c.key_field +
         "}]}, " + animated_light(10, "LuzGlobal", true) + ", " +
         animated_light(11, "LuzDelPlayer", false) + ", " +
         animated_light(12, "LuzDeLaLlave", true) + ", " + stand_in(1, {0, 0}));
    // The second entry finds LuzDelPlayer already active and the dark state already playing, so it
    // checks that the animation starts over and not just that it starts. The record is emptied
    // first, which makes the counts belong to one entry.
    for (int entry = 1; entry <= 2; ++entry) {
      SCOPED_TRACE(entry);
      clear_heard();
      move("Player", {5, 0});
      step();
      EXPECT_TRUE(active("LuzDelPlayer"));
      std::vector<std::string> told;
      // The stub on each light answers "ActivaElAnimator" as well, so the receiver's type is
      // needed to keep one record per light.
      for (const auto& h : heard("ActivaElAnimator"))
        if (h.receiver_type == "GlobalLightUpScript") told.push_back(h.receiver);
      EXPECT_EQ(told, c.told);
      // The event sits at time 0 of the state, so a couple of frames are enough to reach it. The
      // count of one holds only while an entry stays shorter than the clip's 1 s loop, which would
      // fire the event again.
      frames(2);
      for (const std::string light : {"LuzGlobal", "LuzDelPlayer", "LuzDeLaLlave"}) {
        const bool told_it = std::find(c.told.begin(), c.told.end(), light) != c.told.end();
        EXPECT_EQ(received(light).count("Oscurecio"), told_it ? 1 : 0) << light;
      }
      // Back outside the zone, with a physics step to report it, so that the next move to 5 is a
      // new entry.
      move("Player", {0, 0});
      step();
    }
  }
  // The level-5 zone has no key light to set.
  EXPECT_EQ(registry().find("ActivadorAnimatorGlobalM1N5")->field("LuzDeLLave"), nullptr);
}

// The same fall is run with and without the flag. The checks at 3.9 s and 4.1 s bracket the
// four-second mark, and a last one at 7.1 s shows whether the intensity is still moving.
TEST_F(LucesTest, ALightStoppedAfterFourSecondsKeepsTheLookItReached) {
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stopped after the fall" : "left running");
    load(R"({"id": 10, "name": "LuzGlobal", "components": [
        {"type": "Light", "global": true, "intensity": 1},
        {"type": "Animator", "controller": "LuzGlobalOscura"},
        {"type": "GlobalLightUpScript", "DesactivarLuegoDeCaerNivel5": )" +
         std::string(stop ? "true" : "false") + "}]}");
    // This frame comes before the message, so the intensity of 1 is that of a light not yet told
    // to fall.
    frames(1);
    auto& light = get<Light>("LuzGlobal");
    auto& animator = get<Animator>("LuzGlobal");
    EXPECT_FLOAT_EQ(light.intensity, 1);
    send(obj("LuzGlobal"), msg::ActivaElAnimator);
    seconds(3.9);
    EXPECT_TRUE(animator.enabled());
    EXPECT_LT(light.intensity, 0.35f);  // the scene has gone dark
    seconds(0.2);
    EXPECT_EQ(animator.enabled(), !stop);
    // Taken at 4.1 s, part-way through the fall: the run without the flag has to drop below this
    // value later, which proves that the stopped light was held and had not simply finished.
    const float at_four = light.intensity;
    seconds(3);
    if (stop) {
      EXPECT_FLOAT_EQ(light.intensity, at_four);
    } else {
      EXPECT_LT(light.intensity, at_four);
    }
  }
}

// The level-5 sets, each an inactive parent named after its field; the shared set and the set of
// parts one and two start lit.
const char* const kParte1[] = {"AcidoParte1", "SimplesCandlesParte1", "ChandeliersParte1",
                               "AdornosParte1"};
const char* const kParte2[] = {"AcidoParte2", "SimplesCandlesParte2", "ChandeliersParte2",
                               "AdornosParte2"};
const char* const kParte3[] = {"AcidoParte3", "SimplesCandlesParte3", "ChandeliersParte3",
                               "AdornosParte3"};
const char* const kSeguTer[] = {"AcidoSeguTer", "SimplesCandlesSeguTer", "ChandeliersSeguTer",
                                "AdornosSeguTer"};
// Three names where the other sets have four, so code that walks the sets has to take the length
// from the array.
const char* const kPriSegu[] = {"SimplesCandlesPriSegu", "ChandeliersPriSegu", "AdornosPriSegu"};

// Off is an object that exists but is inactive and can be lit again; Gone is one that has been
// removed from the scene.
enum class Set { Off, On, Gone };

// Builds the lights, one zone for each entry of `zones`, and the player at x = 0. Lights take ids
// from 100, clear of the zones' 20 and up and the player's 1. Zone i stands at 5 * (i + 1), so
// four zones stand at 5, 10, 15 and 20.
std::string level5_scene(const std::vector<std::string>& zones) {
  std::string s, refs;
  int id = 100;
  auto add = [&](const char* name, bool on) {
    s += R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "active": )" +
         (on ? "true" : "false") + R"(, "components": [{"type": "Light", "radius": 1}]}, )";
    // The id moves on here, after the object text above has used it, so both texts carry the same
    // number: "AcidoParte1" is object 100 and its reference reads "AcidoParte1": 100.
    refs += std::string(refs.empty() ? "" : ", ") + "\"" + name + "\": " + std::to_string(id++);
  };
  for (const char* n : kParte1)
    add(n, false);
  for (const char* n : kParte2)
    add(n, false);
  for (const char* n : kParte3)
    add(n, false);
  for (const char* n : kSeguTer)
    add(n, true);
  for (const char* n : kPriSegu)
    add(n, true);
  // Zones come after the lights because each one carries the whole of `refs`, which is complete
  // only now. What sets one zone apart from another is its flags and its position.
  for (std::size_t i = 0; i < zones.size(); ++i)
    s += R"({"id": )" + std::to_string(20 + i) + R"(, "name": "Zona)" + std::to_string(i) +
         R"(", "position": [)" + std::to_string(5 * (i + 1)) + R"(, 0], "components": [
         {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
         {"type": "LightManagerM1N5", )" +
         zones[i] + ", " + refs + "}]}, ";
  // The pieces before this all end in a comma, so the player has to come last to close the list.
  return s + PresentationTest::stand_in(1, {0, 0});
}

// Each case loads a new scene, since an entry can destroy lights that the next case needs.
TEST_F(LucesTest, TheLevel5ManagerLightsThePartAheadAndDestroysThePartsPassed) {
  struct Case {
    const char* flags;
    // The state wanted after one entry. Some values are simply the one loaded: under
    // "EsCuartaParte" the pri_segu set is On as it began, and parte1 is Off as it began.
    Set parte1, parte2, parte3, segu_ter, pri_segu;
  } cases[] = {
      {R"("EsPrimeraParte": true)", Set::On, Set::Off, Set::Off, Set::On, Set::On},
      {R"("EsSegundaParte": true)", Set::Gone, Set::On, Set::Off, Set::On, Set::On},
      {R"("EsTerceraParte": true)", Set::Off, Set::Gone, Set::On, Set::On, Set::Gone},
      {R"("EsCuartaParte": true)", Set::Off, Set::Off, Set::Off, Set::Off, Set::On},
      // Two flags in one entry: parts one and two both gone, the shared set and part three lit.
      {R"("EsSegundaParte": true, "EsTerceraParte": true)", Set::Gone, Set::Gone, Set::On, Set::On,
       Set::Gone},
  };
  // Existence is asked first because active() is false for a missing object too, which would make
  // Gone look like Off.
  auto state = [&](const char* name) {
    if (!exists(name)) return Set::Gone;
    return active(name) ? Set::On : Set::Off;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    load(level5_scene({c.flags}));
    step();
    move("Player", {5, 0});
    step();
    frames(1);  // removals happen at the end of a frame
    // Generic, because the arrays differ in length and the loop needs the real array type.
    auto expect = [&](const auto& set, Set want) {
      for (const char* n : set)
        EXPECT_EQ(state(n), want) << n;
    };
    expect(kParte1, c.parte1);
    expect(kParte2, c.parte2);
    expect(kParte3, c.parte3);
    expect(kSeguTer, c.segu_ter);
    expect(kPriSegu, c.pri_segu);
  }
}

TEST_F(LucesTest, TheLevel5ZonesCrossedInOrderAndBackSkipWhatIsGone) {
  load(level5_scene({R"("EsPrimeraParte": true)", R"("EsSegundaParte": true)",
                     R"("EsTerceraParte": true)", R"("EsCuartaParte": true)"}));
  step();
  // The zones are 1 wide and 5 apart, so each move leaves one and enters the next. The extra frame
  // lets removals finish before the next zone is met, so zones on the way back work with
  // references to lights that no longer exist.
  for (float x : {5.f, 10.f, 15.f, 20.f, 15.f, 10.f, 5.f}) {
    move("Player", {x, 0});
    step();
    frames(1);
  }
  // Walking back brings nothing back; the first zone's part one is gone for good.
  for (const auto* set : {&kParte1, &kParte2})
    for (const char* n : *set)
      EXPECT_FALSE(exists(n)) << n;
  // The third zone lights part three, so for it to end lit neither the second nor the first zone,
  // crossed later, may put it out.
  for (const char* n : kParte3)
    EXPECT_TRUE(active(n)) << n;
  // The second zone, crossed last on the way back, lit the shared set again.
  for (const char* n : kSeguTer)
    EXPECT_TRUE(active(n)) << n;
}

TEST_F(LucesTest, LeavingTheLevel7CastlePutsTheLightsOutAndTheSunInASecondLater) {
  load(R"({"id": 20, "name": "Salida", "position": [5, 0], "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": "DesactivadorDeLucesM1N7", "Chandeliers": 10, "SimplesCandles": 11,
       "Adornos": 12, "Acido": 13, "RayosDeSol1": 14, "RayosDeSol2": 15}]},
    {"id": 10, "name": "Chandeliers"}, {"id": 11, "name": "SimplesCandles"},
    {"id": 12, "name": "Adornos"}, {"id": 13, "name": "Acido"},
    {"id": 14, "name": "RayosDeSol1", "active": false},
    {"id": 15, "name": "RayosDeSol2", "active": false}, )" +
       stand_in(1, {0, 0}));
  const char* const indoor[] = {"Chandeliers", "SimplesCandles", "Adornos", "Acido"};
  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(entry);
    step();
    move("Player", {5, 0});
    step();
    for (const char* n : indoor)
      EXPECT_FALSE(active(n)) << n;
    // The watch starts in the frame where the entry was reported, so its clock is close to the
    // time since the entry. Its 1.5 s leave half a second beyond the expected moment.
    const Span sun = watch([&] { return active("RayosDeSol1") && active("RayosDeSol2"); }, 1.5);
    if (entry == 1) {
      EXPECT_NEAR(sun.on, 1.0, 2 * kFrame);
    } else {
      // watch() looks only after running a frame, so something that already held is noted at
      // kFrame and not at 0.
      EXPECT_NEAR(sun.on, kFrame, 1e-6);  // still on from the first time
    }
    // Lit again by some other means, then out again on the next entry: the area stays armed.
    for (const char* n : indoor)
      obj(n).set_active(true);
    move("Player", {0, 0});
    step();
  }
}

TEST_F(LucesTest, AProximityLightBurnsOnlyWhileThePlayerIsNear) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "with its flicker" : "a plain light");
    load(R"({"id": 20, "name": "Vela", "position": [5, 0], "components": [
        {"type": "BoxShape", "size": [2, 2], "is_trigger": true},
        {"type": "Animator", "controller": "LuzParpadea"},
        {"type": "LightStayOnOff", "Luz": 21, "TieneAnimator": )" +
         std::string(animated ? "true" : "false") + R"(}]},
      {"id": 21, "name": "Luz", "parent": 20, "active": false,
       "components": [{"type": "Light", "radius": 2}]}, )" +
         stand_in(1, {0, 0}) + ", " + stand_in(2, {0, 0}, "Caja", "Untagged"));
    // The Animator is on the parent, Vela, which stays active while the child light is switched on
    // and off.
    auto& animator = get<Animator>("Vela");
    step();
    move("Player", {5, 0});
    move("Caja", {5, 0});
    step();
    EXPECT_TRUE(active("Luz"));
    // Standing still: no new entry, the stay reports keep it lit.
    const Span lit =
        watch([&] { return active("Luz") && animator.enabled(); }, 3, {{1, [&] {
                                                                          move("Caja", {0, 0});
                                                                        }}});  // others come and go
    EXPECT_NEAR(lit.on, kFrame, 1e-6);
    // An `off` of -1 means the light never failed during the 3 s, including after Caja left at 1
    // s: only the player's leaving may put it out.
    EXPECT_LT(lit.off, 0);
    // Leaving puts it out in the very step the leave is reported.
    move("Player", {0, 0});
    step();
    EXPECT_FALSE(active("Luz"));
    // With "TieneAnimator" false the animator is left alone and stays enabled; with it true, it
    // stops along with the light.
    EXPECT_EQ(animator.enabled(), !animated);
  }
}

TEST_F(LucesTest, TheRisingLightClimbsWithThePlatform) {
  load(R"({"id": 20, "name": "Base", "position": [4, 1]},
    {"id": 21, "name": "LuzPurpura", "parent": 20, "components": [
      {"type": "Light", "color": [0.6, 0.3, 1], "radius": 2},
      {"type": "Animator", "controller": "LuzPurpura"}, {"type": "LuzPurpuraAnim"}]})");
  // A second without the message: the light gives no position of its own, so it must still be at
  // its parent's (4, 1).
  seconds(1);
  EXPECT_EQ(obj("LuzPurpura").position(), (Vec2{4, 1}));
  send(obj("LuzPurpura"), msg::AnimatorSubeySubePlataforma);
  seconds(1.5);
  // The climb goes from y = 1 to y = 4, so 1.5 s after the message it is half-way, at 2.5. At 3.5
  // s it has arrived and stays there.
  EXPECT_NEAR(obj("LuzPurpura").position().y, 2.5f, 0.05f);
  seconds(2);
  EXPECT_NEAR(obj("LuzPurpura").position().y, 4, 1e-4);
  EXPECT_FLOAT_EQ(get<Light>("LuzPurpura").intensity, 1.2f);
}

}  // namespace
}  // namespace gf::game::test
