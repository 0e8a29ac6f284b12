// What the level's physics costs: all-hits rays through our layer against the same rays on Bullet
// directly, one step of 200 bodies on the terrain, and sampling the animation of 60 animals.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"

namespace {

using namespace engine;

constexpr int kRays = 1000;
constexpr float kRayLength = 2000;
constexpr float kLand = 1000;

struct Level {
  Level() : engine(std::make_unique<NullDevice>(), PrefsDatabase::OpenInMemory()) {
    Log::SetEcho(false);
    GameObject& ground = engine.CreateObject("Terrain");
    ground.transform().setPosition({-kLand / 2, 0, -kLand / 2});
    terrain = &ground.AddComponent<Terrain>();
    TerrainSettings s;
    s.seed = 4;
    s.width = s.length = kLand;
    s.hillHeight = 30;
    s.ridgeHeight = 10;
    terrain->Generate(s);
    ground.AddComponent<TerrainCollider>();
  }
  ~Level() { Log::SetEcho(true); }
  Engine engine;
  Terrain* terrain = nullptr;
};

// The herd: 60 animal-sized boxes standing on the ground, some on layers the bullet skips; and
// 1,000 rays from the player, half aimed at animals, half out over the land.
struct RayScene : Level {
  RayScene() {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> spread(-120, 120);
    const int layers[] = {0, 0, 0, 8, 2, 26};
    for (int i = 0; i < 60; ++i) {
      Vector3 p{spread(rng), 0, spread(rng)};
      p.y = terrain->SampleHeight(p) + 0.7f;
      GameObject& animal = engine.CreateObject("Animal");
      animal.setLayer(layers[i % 6]);
      animal.transform().setPosition(p);
      animal.transform().setRotation(Quaternion::Euler(0, float(i * 37 % 360), 0));
      animal.AddComponent<BoxCollider>().setSize({0.7f, 1.3f, 1.8f});
      animals.push_back(p);
    }
    Vector3 player{0, terrain->SampleHeight({0, 0, 0}) + 1.8f, 0};
    std::uniform_real_distribution<float> angle(0, 360), dip(-8, 1), jitter(-0.3f, 0.3f);
    for (int i = 0; i < kRays; ++i) {
      Vector3 dir;
      if (i % 2 == 0) {
        Vector3 target = animals[std::size_t(i / 2) % animals.size()] + Vector3{jitter(rng), jitter(rng), jitter(rng)};
        dir = (target - player).normalized();
      } else {
        dir = Quaternion::Euler(-dip(rng), angle(rng), 0) * Vector3::forward();
      }
      origins.push_back(player);
      directions.push_back(dir);
    }
    mask = LayerMask::AllExcept({2, 4, 26, 27, 29});
    PhysicsWorld::Get().SyncTransforms();
  }
  std::vector<Vector3> animals, origins, directions;
  int mask = 0;
};

void BM_RaycastAll_Engine(benchmark::State& state) {
  RayScene scene;
  std::size_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; ++i) {
      auto all =
          Physics::RaycastAll(scene.origins[std::size_t(i)], scene.directions[std::size_t(i)], kRayLength, scene.mask);
      hits += all.size();
      benchmark::DoNotOptimize(all.data());
    }
  }
  state.counters["hits/ray"] = double(hits) / double(state.iterations() * kRays);
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastAll_Engine)->Unit(benchmark::kMillisecond);

// Bullet's ray callback doing what the engine's does: the same layers skipped, and each object's
// nearest hit only (the ground's heightfield reports every triangle it crosses), so both find the
// same hits per ray.
class LayerFilteredHits : public btCollisionWorld::RayResultCallback {
 public:
  explicit LayerFilteredHits(int mask) : mask_(mask) { m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != physics::kKindCollider) return RayResultCallback::needsCollision(proxy);
    const auto* entry = static_cast<const physics::ColliderEntry*>(object->getUserPointer());
    return LayerMask(mask_).Contains(entry->collider->gameObject().layer()) && RayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.object == r.m_collisionObject; });
    if (it == hits.end())
      hits.push_back({r.m_collisionObject, r.m_hitFraction});
    else
      it->fraction = std::min(it->fraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
  };
  std::vector<Hit> hits;

 private:
  int mask_;
};

// Where a ray leaves the box around the world, as the engine shortens its rays before casting.
float ClippedLength(const btDiscreteDynamicsWorld& world, Vector3 o, Vector3 d) {
  btVector3 lo, hi;
  world.getBroadphase()->getBroadphaseAabb(lo, hi);
  float tNear = 0, tFar = kRayLength;
  for (int axis = 0; axis < 3; ++axis) {
    const float oa = (&o.x)[axis], da = (&d.x)[axis];
    if (std::fabs(da) < 1e-12f) continue;
    float t0 = (lo[axis] - 1 - oa) / da, t1 = (hi[axis] + 1 - oa) / da;
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
  }
  return std::max(tFar, 0.0f);
}

// The same rays on Bullet directly, over the same shortened length, with the same hits: unsorted and
// without our records and checks, the cost our layer adds on top.
void BM_RaycastAll_Bullet(benchmark::State& state) {
  RayScene scene;
  btDiscreteDynamicsWorld& world = *PhysicsWorld::Get().bulletWorld();
  std::vector<btVector3> from, to;
  for (int i = 0; i < kRays; ++i) {
    const Vector3 o = scene.origins[std::size_t(i)], d = scene.directions[std::size_t(i)];
    const Vector3 t = o + d * ClippedLength(world, o, d);
    from.emplace_back(o.x, o.y, o.z);
    to.emplace_back(t.x, t.y, t.z);
  }
  std::size_t hits = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < std::size_t(kRays); ++i) {
      LayerFilteredHits cb(scene.mask);
      world.rayTest(from[i], to[i], cb);
      hits += cb.hits.size();
      benchmark::DoNotOptimize(cb.hits.data());
    }
  }
  state.counters["hits/ray"] = double(hits) / double(state.iterations() * kRays);
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastAll_Bullet)->Unit(benchmark::kMillisecond);

// 200 crates and balls resting on the hills, kept awake: one engine physics step (sync, Bullet
// step, write-back, contact callbacks).
void BM_PhysicsStep200(benchmark::State& state) {
  Level level;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 200; ++i) {
    Vector3 p{float(i % 20) * 3.0f - 30.0f, 0, float(i / 20) * 3.0f - 15.0f};
    p.y = level.terrain->SampleHeight(p) + 2.0f;
    GameObject& obj = level.engine.CreateObject("Body");
    obj.transform().setPosition(p);
    if (i % 2 == 0)
      obj.AddComponent<BoxCollider>().setSize({0.8f, 0.8f, 0.8f});
    else
      obj.AddComponent<SphereCollider>().setRadius(0.4f);
    bodies.push_back(&obj.AddComponent<Rigidbody>());
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  for (int i = 0; i < 150; ++i) world.FixedStep(level.engine, 0.02f);  // land and settle
  for (auto _ : state) {
    state.PauseTiming();
    for (Rigidbody* rb : bodies) rb->WakeUp();
    state.ResumeTiming();
    world.FixedStep(level.engine, 0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PhysicsStep200)->Unit(benchmark::kMillisecond);

// 60 animals of 14 parts each walking, half of them in a cross-fade to a run.
void BM_AnimationSample60(benchmark::State& state) {
  Level level;
  const char* parts[] = {"Body",
                         "Body/Neck",
                         "Body/Neck/Head",
                         "Body/Tail",
                         "Body/LegFL",
                         "Body/LegFL/Shin",
                         "Body/LegFR",
                         "Body/LegFR/Shin",
                         "Body/LegBL",
                         "Body/LegBL/Shin",
                         "Body/LegBR",
                         "Body/LegBR/Shin",
                         "Body/Neck/Head/EarL",
                         "Body/Neck/Head/EarR"};
  auto makeClip = [&](const char* name, float length, float swing) {
    auto clip = std::make_shared<AnimationClip>(name, length, WrapMode::Loop);
    clip->Position("Body", {{0, {0, 0, 0}}, {length / 2, {0, 0.1f, 0}}, {length, {0, 0, 0}}}, Interpolation::Smooth);
    for (const char* p : parts)
      clip->EulerRotation(p, {{0, {swing, 0, 0}}, {length / 2, {-swing, 0, 0}}, {length, {swing, 0, 0}}},
                          Interpolation::Smooth);
    return clip;
  };
  auto walk = makeClip("walk", 1.2f, 20);
  auto run = makeClip("run", 0.6f, 35);
  std::vector<Animation*> animals;
  for (int i = 0; i < 60; ++i) {
    GameObject& root = level.engine.CreateObject("Stag");
    for (const char* path : parts) {
      std::string p = path;
      auto slash = p.rfind('/');
      Transform* parent = slash == std::string::npos ? &root.transform() : root.transform().Find(p.substr(0, slash));
      level.engine.CreateObject(p.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    auto& anim = root.AddComponent<Animation>();
    anim.AddClip(walk);
    anim.AddClip(run);
    anim.Play("walk");
    if (i % 2) anim.CrossFade("run", 1e6f);  // a fade that never ends: both clips sampled
    animals.push_back(&anim);
  }
  for (auto _ : state)
    for (Animation* a : animals) a->Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_AnimationSample60)->Unit(benchmark::kMicrosecond);

}  // namespace
