#pragma once
// A loaded scene: the objects it owns, in creation order.

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

class Scene {
 public:
  Scene(std::string sceneName, bool persistent)
      : name_(std::move(sceneName)), persistent_(persistent) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // The scene of objects kept across scene loads.
  bool isPersistent() const { return persistent_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // Every live object, in creation order.
  std::vector<GameObject*> objects() const;
  // Includes objects destroyed this frame, until the frame ends.
  std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace Platform
