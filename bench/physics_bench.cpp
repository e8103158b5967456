// Physics layer cost: one physics step of a level-sized world (300 bodies, 150 trigger areas,
// 50 ray casts per step) through our layer against a bare Box2D step of the same world, and the
// cost of trigger reports as overlaps grow.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"

namespace {

using gf::Vec2;

// ---------------------------------------------------------------- the level, as data

enum class Kind { Geometry, Dynamic, Kinematic, StaticBody, Coin };

// Both constructors, Ours and Bare, build from this one description, so a new kind or flag has to
// be handled in both or the two worlds stop matching.
struct Piece {
  Kind kind;
  Vec2 position;
  Vec2 size;  // box; x alone is a circle's radius when round
  bool round = false;
  bool detector = false;  // carries a trigger area on a child (an enemy's view)
};

struct Level {
  std::vector<Piece> pieces;
  // Holds indices into pieces, which go stale if pieces is reordered or something is inserted
  // ahead of a walker.
  std::vector<int> walkers;  // dynamic pieces whose velocity is written every step
};

// The order of the groups is relied on elsewhere: pieces 0-49 are floor, 50-59 walls, 60-279
// dynamic, 280-319 kinematic, 320-359 static and 360-459 coins. The ray probes start at index 60,
// so adding pieces before the dynamic ones would shift them onto other kinds.
Level make_level() {
  Level l;
  // Slabs 2 wide centred at 1, 3, ... 99 make a gapless floor from x = 0 to 100, with its top at y
  // = 0.25, where the walls below begin.
  for (int i = 0; i < 50; ++i)
    l.pieces.push_back({Kind::Geometry, {i * 2.f + 1, 0}, {2, 0.5f}});
  for (int i = 0; i < 10; ++i)
    l.pieces.push_back({Kind::Geometry, {i * 10.f + 0.1f, 1.5f}, {0.2f, 2.5f}});
  for (int i = 0; i < 220; ++i) {
    // Five rows of 44, each row shifted by 0.3 and raised by 0.6. Piece i = 45 is column 1 of row
    // 1, so it starts at x = 1 + 2.2 + 0.3 = 3.5 and y = 1.6.
    const float x = 1.f + (i % 44) * 2.2f + (i / 44) * 0.3f;
    const float y = 1.f + (i / 44) * 0.6f;
    Piece p{Kind::Dynamic, {x, y}, {0.3f, 0.3f}, i % 2 == 1, i < 50};
    // For a round piece x is a radius, so 0.15 gives a ball as wide as the 0.3 boxes.
    if (p.round) p.size = {0.15f, 0.15f};
    // Taken before the push, the size is the index this piece is about to get: i = 0 records 60
    // and i = 11 records 71. This yields 20 walkers.
    if (i % 11 == 0) l.walkers.push_back(static_cast<int>(l.pieces.size()));
    l.pieces.push_back(p);
  }
  for (int i = 0; i < 40; ++i)
    l.pieces.push_back({Kind::Kinematic, {i * 2.5f + 1, 4.5f}, {1.5f, 0.2f}});
  for (int i = 0; i < 40; ++i)
    l.pieces.push_back({Kind::StaticBody, {i * 2.5f + 2, 6.5f}, {1.f, 0.2f}});
  for (int i = 0; i < 100; ++i)
    l.pieces.push_back({Kind::Coin, {i * 1.f + 0.5f, 0.6f + (i % 4) * 0.4f}, {0.2f, 0.2f}, true});
  return l;
}

constexpr float kStep = 0.02f;
constexpr int kRays = 50;
// Both constructors run these steps, 3 simulated seconds, so the drop from the starting grid is
// not timed.
constexpr int kSettleSteps = 150;

// The integer division flips the direction every 100 steps (2 s), and adding n makes neighbouring
// walkers go opposite ways. At step 0 walker 0 moves at -1.2 and walker 1 at 1.2; at step 100 they
// swap.
Vec2 walker_velocity(int step, int n) {
  return {((step / 100 + n) % 2) ? 1.2f : -1.2f, 0};
}
// Each 100-step leg covers 0.5 * 2 s = 1 unit, so a platform shuttles back and forth instead of
// drifting away.
Vec2 platform_velocity(int step) {
  return {(step / 100) % 2 ? 0.5f : -0.5f, 0};
}

// ---------------------------------------------------------------- our layer

class Counter : public gf::Component {
 public:
  void on_trigger_enter(gf::Shape&) override { ++enters; }
  void on_trigger_stay(gf::Shape&) override { ++stays; }
  long enters = 0, stays = 0;
};

struct Ours {
  gf::World world;
  // Constructed from world, so it has to stay declared after it.
  gf::PhysicsWorld physics{world};
  // Filled during construction and used on every step, so these components must stay alive as long
  // as this struct.
  std::vector<gf::Body*> walkers, platforms;
  std::vector<gf::Object*> probes;
  int steps = 0;

  explicit Ours(const Level& level) {
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
      const Piece& p = level.pieces[i];
      gf::Object& o = world.create_object("piece");
      o.set_position(p.position);
      // Geometry and coins get a shape without a Body; the StaticBody kind covers the case of a
      // static Body component.
      if (p.kind != Kind::Geometry && p.kind != Kind::Coin) {
        auto& b = o.add<gf::Body>();
        if (p.kind == Kind::Kinematic) b.set_body_type(gf::BodyType::Kinematic);
        if (p.kind == Kind::StaticBody) b.set_body_type(gf::BodyType::Static);
        if (p.kind == Kind::Kinematic) platforms.push_back(&b);
      }
      if (p.round) {
        auto& c = o.add<gf::CircleShape>();
        c.set_radius(p.size.x);
        c.set_trigger(p.kind == Kind::Coin);
      } else {
        o.add<gf::BoxShape>().set_size(p.size);
      }
      if (p.kind == Kind::Coin) o.add<Counter>();
      if (p.detector) {
        // Parented to the piece, so it follows the body and does not take a place among the roots,
        // which are indexed by piece number below.
        gf::Object& view = world.create_object("view", &o);
        view.set_local_position({0.6f, 0});
        auto& s = view.add<gf::BoxShape>();
        s.set_size({1.f, 0.6f});
        s.set_trigger(true);
        view.add<Counter>();
      }
    }
    // Piece numbers serve as root numbers here, which holds only while every piece creates exactly
    // one root, in list order.
    for (int w : level.walkers)
      walkers.push_back(world.roots()[w]->get<gf::Body>());
    // Picks roots 60, 64, ... 256, all of them dynamic pieces.
    for (int i = 0; i < kRays; ++i)
      probes.push_back(world.roots()[60 + i * 4]);
    for (int i = 0; i < kSettleSteps; ++i)
      step();
  }

  int step() {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const Vec2 v = walker_velocity(steps, static_cast<int>(i));
      // Only x is imposed; keeping the current y lets gravity and landings act on a walker.
      walkers[i]->set_velocity({v.x, walkers[i]->velocity().y});
    }
    for (gf::Body* p : platforms)
      p->set_velocity(platform_velocity(steps));
    // Velocities are written before the step so that it moves the bodies by them, and the rays
    // below start from the positions it produced.
    physics.on_physics_step(world, kStep);
    int hits = 0;
    for (gf::Object* o : probes)
      hits += physics.raycast(o->position(), {1, 0}, 0.5f).has_value() ? 1 : 0;
    ++steps;
    return hits;
  }
};

// ---------------------------------------------------------------- bare Box2D

struct SensorListener final : b2ContactListener {
  long begins = 0, ends = 0;
  void BeginContact(b2Contact* c) override {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++begins;
  }
  void EndContact(b2Contact* c) override {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++ends;
  }
};

struct ClosestRay final : b2RayCastCallback {
  b2Fixture* hit = nullptr;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float t) override {
    // Returning t clips the ray to this hit, so later reports can only be nearer and the last
    // fixture stored is the closest. Returning 1 would leave whichever came last.
    hit = f;
    return t;
  }
};

struct Bare {
  b2World world{b2Vec2(0, -9.81f)};
  SensorListener listener;
  std::vector<b2Body*> walkers, platforms, probes;
  int steps = 0;

  explicit Bare(const Level& level) {
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    for (const Piece& p : level.pieces) {
      b2BodyDef def;
      def.position.Set(p.position.x, p.position.y);
      // Box2D bodies are static by default, which is what geometry, static bodies and coins keep.
      if (p.kind == Kind::Dynamic) def.type = b2_dynamicBody;
      if (p.kind == Kind::Kinematic) def.type = b2_kinematicBody;
      b2Body* b = world.CreateBody(&def);
      bodies.push_back(b);
      b2FixtureDef fd;
      b2PolygonShape box;
      b2CircleShape circle;
      if (p.round) {
        circle.m_radius = p.size.x;
        fd.shape = &circle;
      } else {
        // SetAsBox takes half extents, while Piece holds full sizes.
        box.SetAsBox(p.size.x / 2, p.size.y / 2);
        fd.shape = &box;
      }
      // As our layer builds them: friction 0.4, trigger areas weigh nothing.
      fd.friction = 0.4f;
      fd.isSensor = p.kind == Kind::Coin;
      // Reads isSensor, so it must follow the line that sets it.
      fd.density = fd.isSensor ? 0.f : 1.f;
      b->CreateFixture(&fd);
      if (p.detector) {
        b2PolygonShape view;
        // Half extents of 0.5 by 0.3 centred 0.6 ahead: the same area as the 1 by 0.6 child box in
        // Ours, here a second fixture on the body itself.
        view.SetAsBox(0.5f, 0.3f, b2Vec2(0.6f, 0), 0);
        b2FixtureDef vd;
        vd.shape = &view;
        vd.isSensor = true;
        vd.density = 0;
        vd.friction = 0.4f;
        b->CreateFixture(&vd);
      }
      if (p.kind == Kind::Dynamic) {  // every body weighs 1, as our bodies do by default
        b2MassData md;
        b->GetMassData(&md);
        // Inertia is scaled along with the mass to keep the body's resistance to turning in
        // proportion. A 0.3 box has mass 0.09 and inertia 0.00135, which becomes 0.015 at mass 1.
        // This comes after the fixtures because creating one with density recomputes the mass.
        md.I /= md.mass;
        md.mass = 1;
        b->SetMassData(&md);
      }
      if (p.kind == Kind::Kinematic) platforms.push_back(b);
    }
    // bodies has one entry per piece in the same order, so the indices select the same pieces as
    // in Ours.
    for (int w : level.walkers)
      walkers.push_back(bodies[w]);
    for (int i = 0; i < kRays; ++i)
      probes.push_back(bodies[60 + i * 4]);
    for (int i = 0; i < kSettleSteps; ++i)
      step();
  }

  int step() {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const Vec2 v = walker_velocity(steps, static_cast<int>(i));
      walkers[i]->SetLinearVelocity(b2Vec2(v.x, walkers[i]->GetLinearVelocity().y));
    }
    for (b2Body* p : platforms) {
      const Vec2 v = platform_velocity(steps);
      p->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    // 8 velocity and 3 position iterations.
    world.Step(kStep, 8, 3);
    int hits = 0;
    for (b2Body* b : probes) {
      ClosestRay r;
      const b2Vec2 from = b->GetPosition();
      world.RayCast(&r, from, from + b2Vec2(0.5f, 0));
      hits += r.hit ? 1 : 0;
    }
    ++steps;
    return hits;
  }
};

// ---------------------------------------------------------------- benchmarks

void BM_LevelStepOurs(benchmark::State& state) {
  gf::log().set_echo(false);
  const Level level = make_level();
  Ours ours(level);
  for (auto _ : state)
    benchmark::DoNotOptimize(ours.step());
  state.counters["trigger_pairs"] = static_cast<double>(ours.physics.trigger_pair_count());
  state.counters["contact_pairs"] = static_cast<double>(ours.physics.contact_pair_count());
}
BENCHMARK(BM_LevelStepOurs)->Unit(benchmark::kMicrosecond);

void BM_LevelStepBareBox2D(benchmark::State& state) {
  const Level level = make_level();
  Bare bare(level);
  for (auto _ : state)
    benchmark::DoNotOptimize(bare.step());
  state.counters["contacts"] = static_cast<double>(bare.world.GetContactCount());
}
BENCHMARK(BM_LevelStepBareBox2D)->Unit(benchmark::kMicrosecond);

// Both worlds stepped alternately in one run, so the ratio does not depend on machine drift;
// first while the pieces still fall and slide, then once they have settled (the argument: steps
// taken before the timing), where Box2D's own step is cheaper and our layer's share larger.
void BM_LevelStepRatio(benchmark::State& state) {
  gf::log().set_echo(false);
  const Level level = make_level();
  Ours ours(level);
  Bare bare(level);
  // The constructors have already taken kSettleSteps, so an argument of 150 adds nothing here and
  // 40000 adds 39850 steps to each world.
  for (auto i = kSettleSteps; i < state.range(0); ++i) {
    ours.step();
    bare.step();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration ours_time{}, bare_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ours.step());
    // One reading ends our interval and starts the bare one, leaving no gap between them.
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(bare.step());
    const auto t2 = Clock::now();
    ours_time += t1 - t0;
    bare_time += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double ours_us = std::chrono::duration<double, std::micro>(ours_time).count() / n;
  const double bare_us = std::chrono::duration<double, std::micro>(bare_time).count() / n;
  state.counters["ours_us"] = ours_us;
  state.counters["bare_us"] = bare_us;
  // Above 1 means our layer takes longer than bare Box2D.
  state.counters["ratio"] = ours_us / bare_us;
}
BENCHMARK(BM_LevelStepRatio)->Arg(kSettleSteps)->Arg(40000)->Unit(benchmark::kMicrosecond);

// N resting balls inside one trigger area: N pairs reporting a stay to both sides every step.
void BM_TriggerReports(benchmark::State& state) {
  gf::log().set_echo(false);
  const int n = static_cast<int>(state.range(0));
  gf::World world;
  gf::PhysicsWorld physics(world);
  physics.set_gravity({0, 0});
  gf::Object& area = world.create_object("area");
  auto& box = area.add<gf::BoxShape>();
  box.set_size({40, 40});
  box.set_trigger(true);
  auto& counter = area.add<Counter>();
  for (int i = 0; i < n; ++i) {
    gf::Object& o = world.create_object("ball");
    // Rows of 32, 1.2 apart. The largest n, 1024, reaches 18.2 on both axes, inside the area's
    // edge at 20, and balls of radius 0.2 never touch each other, so the area is the only partner
    // each one has.
    o.set_position({-19.f + (i % 32) * 1.2f, -19.f + (i / 32) * 1.2f});
    o.add<gf::Body>();
    o.add<gf::CircleShape>().set_radius(0.2f);
    o.add<Counter>();
  }
  // The first step finds the overlaps, so the enter reports fall outside the timing and the loop
  // measures stays.
  physics.on_physics_step(world, kStep);
  for (auto _ : state)
    physics.on_physics_step(world, kStep);
  state.counters["pairs"] = static_cast<double>(physics.trigger_pair_count());
  // Counts the area's side only, averaged over the iterations; the balls keep their own counters.
  state.counters["stays"] =
      benchmark::Counter(static_cast<double>(counter.stays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerReports)
    ->Arg(0)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);

// The same balls as bare Box2D sensor contacts, counting the touching ones every step (what a
// stay report would need at the least).
void BM_TriggerReportsBareBox2D(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  b2World world(b2Vec2(0, 0));
  SensorListener listener;
  world.SetContactListener(&listener);
  b2BodyDef def;
  b2Body* area = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(20, 20);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.isSensor = true;
  area->CreateFixture(&fd);
  for (int i = 0; i < n; ++i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(-19.f + (i % 32) * 1.2f, -19.f + (i / 32) * 1.2f);
    b2CircleShape c;
    c.m_radius = 0.2f;
    b2FixtureDef cf;
    cf.shape = &c;
    cf.density = 1;
    world.CreateBody(&bd)->CreateFixture(&cf);
  }
  // Creates the contacts before timing starts, like the untimed step in BM_TriggerReports.
  world.Step(kStep, 8, 3);
  long touching = 0;
  for (auto _ : state) {
    world.Step(kStep, 8, 3);
    // The list holds pairs whose bounding boxes overlap, touching or not, hence the check on each
    // contact.
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
      touching += c->IsTouching();
  }
  benchmark::DoNotOptimize(touching);
  state.counters["pairs"] = static_cast<double>(world.GetContactCount());
}
BENCHMARK(BM_TriggerReportsBareBox2D)
    ->Arg(0)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
