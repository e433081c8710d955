/*
 * Steers an object along a list of corners taken from the navigation mesh. Repath fills corners_
 * and status_ in one search, and next_ is a cursor into that list which only moves forward until
 * the next search or reset. Update first retries a search that is due, then drops the corners
 * reached, bends velocity_ toward the desired velocity and lastly moves and turns the object. The
 * last corner is not dropped, so hasPath stays true after arrival until ResetPath or a new search
 * clears the list.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/navigation.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {

// Height is left out: (0, 0, 0) to (3, 5, 4) gives 5.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
  type.Field("speed", &NavMeshAgent::speed);
  type.Field("acceleration", &NavMeshAgent::acceleration);
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  type.Field("cornerDistance", &NavMeshAgent::cornerDistance);
  type.Field("updatePosition", &NavMeshAgent::updatePosition);
  type.Field("updateRotation", &NavMeshAgent::updateRotation);
  type.Field("isStopped", &NavMeshAgent::isStopped);
  type.Operation("ResetPath", &NavMeshAgent::ResetPath);
}

// Looked up on each call and not kept, because the mesh in Navigation can be replaced or
// withdrawn. Null when none is set.
NavMesh* NavMeshAgent::Mesh() const {
  return gameObject().engine().System<Navigation>().mesh();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  destination_ = target;
  // Set before the time check, so that an agent without a path is served by Update once the wait
  // is over.
  wantsPath_ = true;
  // After a search that found no full path, the next one waits for its turn.
  if (gameObject().engine().time().time < nextRetryTime_) return false;
  return Repath();
}

bool NavMeshAgent::Repath() {
  NavMesh* mesh = Mesh();
  // The old corners go first: when the search fails, the agent must not keep walking to the former
  // destination.
  corners_.clear();
  next_ = 0;
  status_ = NavMeshPathStatus::PathInvalid;
  if (mesh) {
    const NavMeshPolygonPath path = mesh->FindPath(transform().position(), destination_);
    status_ = path.status;
    if (path.status != NavMeshPathStatus::PathInvalid) corners_ = mesh->FindStraightPath(path);
  }
  // Keeps status_ and corners_ in step: after a search, a status other than PathInvalid means
  // there is at least one corner.
  if (corners_.empty()) status_ = NavMeshPathStatus::PathInvalid;
  if (status_ == NavMeshPathStatus::PathComplete) {
    wantsPath_ = false;
    nextRetryTime_ = 0.0;
  } else {
    // A partial path also lands here. Its corners are followed, but a search at 10.0 s holds back
    // the next SetDestination query until 10.5 s.
    nextRetryTime_ = gameObject().engine().time().time + kRetryInterval;
  }
  // The list begins with the path's own start, so this usually moves next_ on to the first corner
  // worth walking to.
  DropReachedCorners(transform().position());
  return hasPath();
}

void NavMeshAgent::ResetPath() {
  corners_.clear();
  next_ = 0;
  wantsPath_ = false;
  nextRetryTime_ = 0.0;
  status_ = NavMeshPathStatus::PathInvalid;
  // Halts at once, without the braking that Update would apply.
  velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  NavMesh* mesh = Mesh();
  // The lookup comes before the reset, so a failed warp leaves path, velocity and position as they
  // were.
  const std::optional<glm::vec3> onMesh = mesh ? mesh->FindNearestPoint(position) : std::nullopt;
  if (!onMesh) return false;
  ResetPath();
  transform().SetPosition(*onMesh);
  return true;
}

// A loop, so several corners close together are passed in one call. Writing the test as next_ + 1
// also keeps an empty list out of the body.
void NavMeshAgent::DropReachedCorners(const glm::vec3& position) {
  // The last corner is the end: it stays, and the agent stops there.
  while (next_ + 1 < corners_.size() && FlatDistance(corners_[next_], position) <= cornerDistance)
    ++next_;
}

glm::vec3 NavMeshAgent::nextCorner() const {
  if (!hasPath()) return transform().position();
  const glm::vec3 position = transform().position();
  // Skips reached corners in a local index: the object may have been moved since the last Update,
  // and this const query must leave next_ alone.
  std::size_t i = next_;
  while (i + 1 < corners_.size() && FlatDistance(corners_[i], position) <= cornerDistance) ++i;
  return corners_[i];
}

std::vector<glm::vec3> NavMeshAgent::corners() const {
  if (!hasPath()) return {};
  return {corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end()};
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return 0.0f;
  const glm::vec3 position = transform().position();
  // The first leg is horizontal and the later ones are full 3D lengths: a corner 3 m ahead
  // followed by a 4 m leg gives 7.
  float distance = FlatDistance(corners_[next_], position);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i)
    distance += glm::distance(corners_[i - 1], corners_[i]);
  return distance;
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath() || isStopped) return glm::vec3(0.0f);
  const float remaining = remainingDistance();
  // Past this line remaining is greater than stoppingDistance, which keeps the square root below
  // from getting a negative value.
  if (remaining <= std::max(stoppingDistance, 1e-3f)) return glm::vec3(0.0f);
  const glm::vec3 toward = nextCorner() - transform().position();
  const glm::vec2 flat(toward.x, toward.z);
  const float length = glm::length(flat);
  if (length < 1e-6f) return glm::vec3(0.0f);
  // Brakes so that it can stop at the end.
  const float brake = std::sqrt(2.0f * acceleration * (remaining - stoppingDistance));
  // The speed from which a distance d can be braked away is sqrt(2 * a * d). At 8 m/s², 1 m left
  // allows 4 m/s, so a speed of 3.5 still rules; 0.25 m left allows only 2 m/s.
  const float pace = std::min(speed, brake);
  return glm::vec3(flat.x, 0.0f, flat.y) * (pace / length);
}

void NavMeshAgent::Update() {
  const float dt = static_cast<float>(gameObject().engine().time().deltaTime);
  // Searches only while there are no corners, so a partial path is walked to its end without
  // further queries from here.
  if (wantsPath_ && !hasPath() && gameObject().engine().time().time >= nextRetryTime_) Repath();
  DropReachedCorners(transform().position());

  const glm::vec3 desired = desiredVelocity();
  glm::vec3 change = desired - velocity_;
  // The limit holds for speeding up, braking and turning alike: 8 m/s² over 0.02 s lets the
  // velocity change by 0.16 m/s.
  const float most = acceleration * dt;
  if (const float length = glm::length(change); length > most && length > 0.0f)
    change *= most / length;
  velocity_ += change;
  // velocity_ is already up to date here, so a caller that moves the object itself can still read
  // it.
  if (!updatePosition || dt <= 0.0f || velocity_ == glm::vec3(0.0f)) return;

  glm::vec3 position = transform().position() + velocity_ * dt;
  if (hasPath()) {
    // Keeps to the height of the path between the corners it walks from and to.
    const glm::vec3 to = corners_[next_];
    // At the first corner there is none behind; from equals to, the span is 0 and the height
    // becomes that of the corner.
    const glm::vec3 from = next_ > 0 ? corners_[next_ - 1] : to;
    const float span = FlatDistance(from, to);
    // With a 4 m span and 1 m left, done is 0.75, so a climb from 0 to 2 m gives 1.5 m. The min
    // stops done going below 0 when the object is farther from the corner than the span is long.
    const float done =
        span > 1e-6f ? 1.0f - std::min(FlatDistance(position, to) / span, 1.0f) : 1.0f;
    position.y = from.y + (to.y - from.y) * done;
  }
  transform().SetPosition(position);
  if (updateRotation && glm::length(glm::vec2(velocity_.x, velocity_.z)) > 1e-3f) {
    const float current = transform().eulerAngles().y;
    const float wanted = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    // Folds the difference into -180..180 to turn the short way: from 170 to -170 it is -340,
    // which becomes 20.
    float turn = std::remainder(wanted - current, 360.0f);
    const float step = angularSpeed * dt;
    turn = std::clamp(turn, -step, step);
    // Pitch and roll are set to zero, so the object stays upright.
    transform().SetEulerAngles({0.0f, current + turn, 0.0f});
  }
}

}  // namespace Platform
