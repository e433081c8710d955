/*
 * Builds a house level in an engine driven by a simulated 1/60 s clock, plays it frame by frame
 * and reports how much work was done. The constructor loads the static boxes, runs one frame to
 * get the navigation mesh, then adds the player, guards, cameras and triggers. Their components
 * share one Tally owned by the workload and add to it only after ResetCounters has turned counting
 * on. counters() copies that tally and adds figures read from the mesh and the scene, and
 * StatsLine formats the result.
 */
#include "stealth/stealth_workload.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_builder.h"

namespace StealthBench {

using namespace Platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// About 0.163 m/s. It is a fixed amount per Update, so it holds only while a frame lasts kFrame.
constexpr float kGravityStep = 9.8f / 60.0f;  // m/s lost to gravity each frame
// Layers: the house, the player, the guards, the trigger volumes.
constexpr int kWorldLayer = 0;
constexpr int kPlayerLayer = 8;
constexpr int kGuardLayer = 10;
constexpr int kTriggerLayer = 11;

glm::vec3 Vec(const glm::dvec3& v) {
  return glm::vec3(v);
}
// Leaves out height, so a guard whose centre is near y 0.95 can be compared with a waypoint at y
// 0.
float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
// `speed` toward `to` in the horizontal plane, keeping v.y.
void Steer(glm::vec3& v, const glm::vec3& from, const glm::vec3& to, float speed) {
  const glm::vec2 flat(to.x - from.x, to.z - from.z);
  const float length = glm::length(flat);
  // A target at the same spot, or straight above or below, stops the body instead of dividing by
  // zero. Otherwise an offset of (3, 4) at speed 2.5 is scaled by 2.5 / 5 to (1.5, 2).
  const glm::vec2 xz = length > 1e-6f ? flat * (speed / length) : glm::vec2(0.0f);
  v.x = xz.x;
  v.z = xz.y;
}

// The capsule every body of the workload has: radius 0.4, 1.8 m tall, centred on its object.
CharacterController& AddCapsule(GameObject& object) {
  auto& mover = object.AddComponent<CharacterController>();
  mover.radius = 0.4f;
  mover.height = 1.8f;
  mover.stepOffset = 0.0f;  // furniture is not climbed
  mover.slopeLimit = 45.0f;
  mover.skinWidth = 0.002f;
  mover.minMoveDistance = 0.0f;
  return mover;
}

// Moves by v for one frame and keeps the slid velocity (no fall on the floor).
void MoveAndSlide(CharacterController& mover, glm::vec3& v) {
  // Move takes a displacement, so 3 m/s becomes 0.05 m.
  mover.Move(v * static_cast<float>(kFrame));
  v = mover.velocity();
  // Without this, gravity would add up for as long as the body stands. With it, a grounded body
  // starts each frame at zero and gets one gravity step, which presses it to the floor.
  if (mover.isGrounded()) v.y = 0.0f;
}

}  // namespace

struct StealthWorkload::Tally {
  // False through set-up and warm-up, so those frames leave the counters at zero.
  bool counting = false;
  WorkloadCounters counters;
  double lastAngle = 0.0;
};

namespace {

// Counts the frames that ran scripts and the fixed steps.
class FrameCounter final : public Component {
  COMPONENT(FrameCounter, Platform::Component)
 public:
  StealthWorkload::Tally* tally = nullptr;

 protected:
  void FixedUpdate() override {
    if (tally->counting) ++tally->counters.physicsFrames;
  }
  void Update() override {
    if (tally->counting) ++tally->counters.idleFrames;
  }
};
void FrameCounter::Reflect(TypeBuilder<FrameCounter>&) {}

// Walks a circle of radius 5 round the origin, counter-clockwise at 3 m/s.
class CirclingPlayer final : public Component {
  COMPONENT(CirclingPlayer, Platform::Component)
 public:
  StealthWorkload::Tally* tally = nullptr;
  Ref<CharacterController> mover;

 protected:
  void Update() override {
    const glm::vec3 p = transform().position();
    const float r = glm::length(glm::vec2(p.x, p.z));
    const glm::vec2 u = glm::vec2(p.x, p.z) / r;
    // The tangent plus a pull back to the circle: at r = 5.2 the second term is 0.2 inward, at r =
    // 4.8 it is 0.2 outward. Normalizing the sum keeps the speed at 3 m/s whatever the correction.
    const glm::vec2 d = glm::vec2(-u.y, u.x) + u * (5.0f - r);
    const glm::vec2 xz = 3.0f * glm::normalize(d);
    velocity_.x = xz.x;
    velocity_.z = xz.y;
    velocity_.y -= kGravityStep;
    MoveAndSlide(*mover, velocity_);
    const glm::vec3 now = transform().position();
    const double angle = std::atan2(now.z, now.x);
    if (tally->counting) {
      // The remainder brings the turn into -pi to pi, so crossing the atan2 seam is no jump: from
      // 3.1 to -3.1 the difference of -6.2 becomes about +0.083 rad, or 0.013 laps. Walking
      // backwards subtracts.
      tally->counters.playerLaps +=
          std::remainder(angle - tally->lastAngle, 2 * std::numbers::pi) / (2 * std::numbers::pi);
    }
    // Updated even when not counting, so the first counted frame adds one frame's turn and not the
    // angle gathered during warm-up.
    tally->lastAngle = angle;
  }

 private:
  glm::vec3 velocity_{0.0f};
};
void CirclingPlayer::Reflect(TypeBuilder<CirclingPlayer>&) {}

// Patrols four waypoints and chases the player within 8 m, re-pathing every frame of a chase.
class PatrolGuard final : public Component {
  COMPONENT(PatrolGuard, Platform::Component)
 public:
  StealthWorkload::Tally* tally = nullptr;
  Ref<CharacterController> mover;
  Ref<NavMeshAgent> agent;
  Ref<Transform> player;
  std::array<glm::vec3, 4> waypoints{};
  // Index of the waypoint being walked to. Guards are placed on waypoint 0, so the first leg leads
  // to 1.
  int target = 1;

  void Repath(const glm::vec3& to) {
    agent->SetDestination(to);
    // Anything short of PathComplete counts, so a partial path is tallied like a missing one.
    if (tally->counting && agent->pathStatus() != NavMeshPathStatus::PathComplete)
      ++tally->counters.pathEmpty;
  }
  float FlatSpeed() const { return glm::length(glm::vec2(velocity_.x, velocity_.z)); }

 protected:
  void Update() override {
    const glm::vec3 pos = transform().position();
    const glm::vec3 p = player->position();
    const float distance = glm::distance(pos, p);
    NavMeshAgent& nav = *agent;
    if (distance < 8.0f) {
      if (tally->counting) ++tally->counters.chaseGuardFrames;
      // Within 1 m the guard stands still and asks for no path, yet the frame still counts as a
      // chase frame.
      if (distance > 1.0f) {
        Repath(p);
        Steer(velocity_, pos, nav.nextCorner(), 2.5f);
      } else {
        velocity_.x = velocity_.z = 0.0f;
      }
      chasing_ = true;
    } else {
      // After a chase the agent still holds the path to the player. It has to be replaced before
      // the corner test below, which would otherwise judge the patrol leg by the chase path. The
      // target is unchanged, so the interrupted leg resumes.
      if (chasing_) Repath(waypoints[target]);
      chasing_ = false;
      // The agent skips corners within its corner distance; when even the last is that near,
      // the path is done.
      const bool passedLast = !nav.hasPath() || Flat(nav.nextCorner(), pos) <= nav.cornerDistance;
      // The leg also ends when the path runs out, so a guard whose path stops short of its
      // waypoint goes on to the next one instead of waiting there. Such a leg is counted too.
      if (passedLast || Flat(waypoints[target], pos) < 0.5f) {
        target = (target + 1) % 4;
        if (tally->counting) ++tally->counters.legs;
        Repath(waypoints[target]);
      }
      // The corner is read again here because a Repath above may have replaced the path.
      Steer(velocity_, pos, nav.nextCorner(), 1.5f);
    }
    velocity_.y -= kGravityStep;
    MoveAndSlide(*mover, velocity_);
  }

 private:
  glm::vec3 velocity_{0.0f};
  bool chasing_ = false;
};
void PatrolGuard::Reflect(TypeBuilder<PatrolGuard>&) {}

// The security cameras: each casts one ray at a player inside its 12 m, 30 degree view cone.
class CameraWatch final : public Component {
  COMPONENT(CameraWatch, Platform::Component)
 public:
  StealthWorkload::Tally* tally = nullptr;
  Ref<Transform> player;
  std::vector<SecurityCamera> cameras;

 protected:
  void Update() override {
    const glm::vec3 p = player->position();
    // The 30 degrees run from the facing axis to the edge, so the cone is 60 degrees wide in all.
    const float cosHalfAngle = std::cos(glm::radians(30.0f));
    for (const SecurityCamera& camera : cameras) {
      const glm::vec3 from = Vec(camera.position);
      const glm::vec3 d = p - from;
      const float length = glm::length(d);
      // With a facing of length 1, the dot product is length times the cosine of the angle: at 10
      // m it must exceed about 8.66. A player exactly at the camera gives 0 <= 0 and is skipped,
      // so the division below never sees a zero length.
      if (!(length < 12.0f) || glm::dot(d, Vec(camera.facing)) <= cosHalfAngle * length) continue;
      // Guards are not in the mask and so cannot block the view. The ray reaches as far as the
      // player's centre, and the house can stop it earlier.
      const auto hit =
          Physics::Raycast(from, d / length, length, LayerBit(kWorldLayer) | LayerBit(kPlayerLayer),
                           QueryTriggerInteraction::Ignore);
      // Tested after the cast, so warm-up frames do the same ray work as counted ones.
      if (!tally->counting) continue;
      ++tally->counters.rays;
      if (hit && &hit->gameObject->transform() == player.Get()) ++tally->counters.los;
    }
  }
};
void CameraWatch::Reflect(TypeBuilder<CameraWatch>&) {}

// A trigger volume that counts the player coming and going.
class TriggerCounter final : public Component {
  COMPONENT(TriggerCounter, Platform::Component)
 public:
  StealthWorkload::Tally* tally = nullptr;
  Ref<Transform> player;

 protected:
  // Events before the reset are dropped, so a player already inside a volume at that moment adds
  // an exit without an enter.
  void OnTriggerEnter(Collider& other) override {
    if (tally->counting && &other.transform() == player.Get()) ++tally->counters.triggerEnters;
  }
  void OnTriggerExit(Collider& other) override {
    if (tally->counting && &other.transform() == player.Get()) ++tally->counters.triggerExits;
  }
};
void TriggerCounter::Reflect(TypeBuilder<TriggerCounter>&) {}

EngineSettings Settings() {
  EngineSettings settings;
  settings.clock = std::make_unique<SimulatedClock>(kFrame);
  return settings;
}

void AddStaticBox(Engine& engine, const Box& box, const char* name) {
  GameObject& object = engine.CreateObject(name);
  object.layer = kWorldLayer;
  object.transform().localPosition = Vec(box.centre);
  // Box stores half extents and the collider takes the full size: a half of 1.5 gives 3.
  object.AddComponent<BoxCollider>().size = Vec(box.half * 2.0);
}

}  // namespace

// The order matters: collision rules come before any body, the mesh needs the static boxes, the
// guards' first paths need the mesh, and guards, cameras and triggers need the player's transform.
StealthWorkload::StealthWorkload(const WorkloadOptions& options)
    : engine_(Settings()), tally_(std::make_unique<Tally>()) {
  // One fixed step per frame: a step a hair shorter than the frame keeps the clock's rounding
  // from ever adding up to a second step.
  engine_.time().fixedDeltaTime = kFrame * (1.0 - 1e-6);
  engine_.SetActiveScene(engine_.CreateScene("Stealth"));
  const StealthLayout layout = GenerateLayout(options.guards, options.cameras, options.triggers);
  PhysicsWorld& physics = engine_.System<PhysicsWorld>();
  // Guards and the player meet the house only (guards each other on request); the triggers
  // watch the player only.
  physics.IgnoreLayerCollision(kGuardLayer, kPlayerLayer);
  // The last argument says whether to ignore the pair, hence the negation.
  physics.IgnoreLayerCollision(kGuardLayer, kGuardLayer, !options.guardsCollide);
  physics.IgnoreLayerCollision(kTriggerLayer, kGuardLayer);
  physics.IgnoreLayerCollision(kTriggerLayer, kWorldLayer);
  physics.IgnoreLayerCollision(kTriggerLayer, kTriggerLayer);

  {
    Engine::LoadBatch batch(engine_);
    engine_.CreateObject("Frames").AddComponent<FrameCounter>().tally = tally_.get();
    AddStaticBox(engine_, layout.floor, "Floor");
    for (const Box& wall : layout.walls) AddStaticBox(engine_, wall, "Wall");
    for (const Box& item : layout.furniture) AddStaticBox(engine_, item, "Furniture");
    // The navigation mesh is made from the static boxes when the level starts.
    engine_.CreateObject("Navigation").AddComponent<NavMeshSurface>();
  }
  engine_.Frame();  // the surface builds the mesh

  GameObject& player = [&]() -> GameObject& {
    Engine::LoadBatch batch(engine_);
    GameObject& object = engine_.CreateObject("Player");
    object.layer = kPlayerLayer;
    // On the circle at angle 0. Half the 1.8 m capsule is 0.9, so its foot starts at y 0.05.
    object.transform().localPosition = {5.0f, 0.95f, 0.0f};
    auto& circling = object.AddComponent<CirclingPlayer>();
    circling.mover = &AddCapsule(object);
    circling.tally = tally_.get();
    return object;
  }();
  Ref<Transform> playerTransform(&player.transform());
  tally_->lastAngle = std::atan2(player.transform().position().z, player.transform().position().x);

  {
    Engine::LoadBatch batch(engine_);
    for (int g = 0; g < options.guards; ++g) {
      GameObject& object = engine_.CreateObject("Guard");
      object.layer = kGuardLayer;
      const auto& points = layout.waypoints[g];
      object.transform().localPosition = {static_cast<float>(points[0].x), 0.95f,
                                          static_cast<float>(points[0].y)};
      auto& agent = object.AddComponent<NavMeshAgent>();
      // The agent only plans. PatrolGuard moves the object through its CharacterController, and a
      // second writer of the position would work against it.
      agent.updatePosition = false;
      agent.updateRotation = false;
      agent.cornerDistance = 0.25f;
      auto& guard = object.AddComponent<PatrolGuard>();
      guard.tally = tally_.get();
      guard.agent = &agent;
      guard.mover = &AddCapsule(object);
      guard.player = playerTransform;
      for (int w = 0; w < 4; ++w) {
        // Layout points are two-dimensional; their y is the world's z.
        guard.waypoints[w] = {static_cast<float>(points[w].x), 0.0f,
                              static_cast<float>(points[w].y)};
      }
    }
    auto& watch = engine_.CreateObject("Cameras").AddComponent<CameraWatch>();
    watch.tally = tally_.get();
    watch.player = playerTransform;
    // A copy, since the layout ends with the constructor.
    watch.cameras = layout.cameras;
    for (const Box& box : layout.triggers) {
      GameObject& object = engine_.CreateObject("Trigger");
      object.layer = kTriggerLayer;
      object.transform().localPosition = Vec(box.centre);
      auto& trigger = object.AddComponent<BoxCollider>();
      trigger.size = Vec(box.half * 2.0);
      trigger.isTrigger = true;
      auto& counter = object.AddComponent<TriggerCounter>();
      counter.tally = tally_.get();
      counter.player = playerTransform;
    }
  }
  // Each guard's first patrol path, before any frame of the run.
  for (PatrolGuard* guard : engine_.FindObjectsOfType<PatrolGuard>())
    guard->Repath(guard->waypoints[guard->target]);
}

// Defined here because unique_ptr needs the complete Tally to delete it, and the header only
// declares it.
StealthWorkload::~StealthWorkload() = default;

void StealthWorkload::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Frame();
}

void StealthWorkload::ResetCounters() {
  tally_->counters = {};
  tally_->counting = true;
  // The mesh's query count also covers set-up and warm-up, so its value now is kept and subtracted
  // in counters().
  if (NavMesh* mesh = engine_.System<Navigation>().mesh()) pathsAtReset_ = mesh->pathQueries();
}

WorkloadCounters StealthWorkload::counters() const {
  // Works on a copy, so a call leaves the running tally as it was.
  WorkloadCounters c = tally_->counters;
  Engine& engine = const_cast<Engine&>(engine_);
  if (NavMesh* mesh = engine.System<Navigation>().mesh()) {
    c.paths = mesh->pathQueries() - pathsAtReset_;
    c.navDetourPolys = mesh->polygonCount();
    c.navPolys = static_cast<int>(mesh->DetailTriangles().size() / 3);
  }
  c.movingAtEnd = 0;
  // Uses the velocity left after sliding, so a guard held by a wall does not count as moving.
  for (PatrolGuard* guard : engine.FindObjectsOfType<PatrolGuard>())
    c.movingAtEnd += guard->FlatSpeed() > 0.1f ? 1 : 0;
  if (GameObject* player = engine.Find("Player")) {
    const glm::vec3 p = player->transform().position();
    c.playerRadius = glm::length(glm::vec2(p.x, p.z));
    c.playerHeight = p.y;
  }
  return c;
}

std::string StatsLine(const WorkloadOptions& options, const WorkloadCounters& c, int frames,
                      double microsecondsPerFrame) {
  // snprintf cuts the line at 1023 characters rather than overrun the buffer. The fps value is
  // derived from the time: 250 microseconds a frame gives 4000, and a time of zero gives 0.
  char line[1024];
  std::snprintf(line, sizeof line,
                "stealth-stats guards=%d cameras=%d triggers=%d frames=%d idle_frames=%lld "
                "physics_frames=%lld nav_polys=%d nav_detour_polys=%d paths=%lld path_empty=%lld "
                "legs=%lld chase_guard_frames=%lld moving_at_end=%d rays=%lld los=%lld "
                "trig_enter=%lld trig_exit=%lld player_laps=%.3f player_r=%.3f player_y=%.3f "
                "cpus=%u us_per_frame=%.2f fps=%.1f",
                options.guards, options.cameras, options.triggers, frames,
                static_cast<long long>(c.idleFrames), static_cast<long long>(c.physicsFrames),
                c.navPolys, c.navDetourPolys, static_cast<long long>(c.paths),
                static_cast<long long>(c.pathEmpty), static_cast<long long>(c.legs),
                static_cast<long long>(c.chaseGuardFrames), c.movingAtEnd,
                static_cast<long long>(c.rays), static_cast<long long>(c.los),
                static_cast<long long>(c.triggerEnters), static_cast<long long>(c.triggerExits),
                c.playerLaps, c.playerRadius, c.playerHeight, std::thread::hardware_concurrency(),
                microsecondsPerFrame, microsecondsPerFrame > 0 ? 1e6 / microsecondsPerFrame : 0.0);
  return line;
}

}  // namespace StealthBench
