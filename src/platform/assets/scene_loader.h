#pragma once
// Loads a scene file, <assets>/Scenes/<Name>.json, with the files it includes and the prefabs it
// places. Reading goes a file at a time so that an asynchronous load can spread it over frames;
// building makes every object in one load batch.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/object_planner.h"
#include "platform/assets/scene_plan.h"

namespace Platform {

class Engine;
class Scene;

class SceneLoader {
 public:
  static constexpr std::size_t kMaxIncludeNesting = 16;

  SceneLoader(Engine& engine, std::string sceneName);

  // Whether Scenes/<name>.json exists inside the assets folder.
  static bool Exists(const Engine& engine, std::string_view sceneName);

  // Reads the next file (the scene file first, then its includes depth first). False when
  // nothing was left to read.
  bool ReadNext();
  void ReadAll();
  bool done() const { return started_ && pending_.empty(); }
  // The scene file itself was missing, not valid JSON or not a scene (logged); nothing to build.
  bool failed() const { return failed_; }
  // The share of the load that reading has done, 0..1; building is the last share. Never
  // goes back.
  float progress() const { return progress_; }
  // What has been read so far, for tools and tests.
  const ScenePlan& plan() const { return plan_; }

  // Builds the objects read into `scene`. Call once, when done() and not failed().
  void Build(Scene& scene);

 private:
  struct PendingFile {
    std::string path;                // relative to the assets folder
    std::vector<std::string> chain;  // the files including it, outermost first
    Located namedAt;                 // the include entry that named it
  };

  void ReadSceneFile();
  void ReadInclude(const PendingFile& include);
  // Takes the file's "include" and "objects"; warns about other keys.
  void ReadContents(const Located& top, const std::vector<std::string>& chain);
  void QueueIncludes(const Located& list, const std::vector<std::string>& chain);

  Engine& engine_;
  ScenePlan plan_;
  ObjectPlanner planner_;
  std::vector<PendingFile> pending_;  // a stack: the next file to read is at the back
  std::set<std::string> seen_;
  std::size_t filesRead_ = 0;
  float progress_ = 0.0f;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace Platform
