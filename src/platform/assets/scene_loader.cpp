/*
 * Gathers a scene file and its includes into one plan, then hands that plan to a SceneBuilder.
 * Each ReadNext call takes one file: the scene file first, then whatever is on top of the pending_
 * stack, which the file just read may have added to. A bad scene file fails the whole load, while
 * a bad include is logged and skipped. The include chain finds cycles, and seen_ stops a file from
 * adding its objects twice.
 */
#include "platform/assets/scene_loader.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/prefab.h"
#include "platform/assets/scene_builder.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/reflect/codec.h"

namespace Platform {

namespace {

std::string ScenePath(std::string_view sceneName) {
  return "Scenes/" + std::string(sceneName) + ".json";
}

// Gives one spelling to each path, so that seen_ and the chains can compare plain strings:
// "Scenes/../Common/Lights.json" becomes "Common/Lights.json". This works on the text alone and
// does not look at the disk.
std::string Normal(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine, std::string sceneName)
    : engine_(engine), planner_(engine.sceneManager().prefabs(), {}) {
  plan_.name = std::move(sceneName);
}

// An empty name is refused first, as it would otherwise ask for "Scenes/.json". The error_code
// form makes a file system error count as absent instead of throwing.
bool SceneLoader::Exists(const Engine& engine, std::string_view sceneName) {
  if (sceneName.empty()) return false;
  const auto path = PathInside(engine.assetsFolder(), ScenePath(sceneName));
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

// True means a file was taken, even if it turned out bad. After a bad scene file done() is true as
// well, because nothing is pending, so callers have to check failed() before building.
bool SceneLoader::ReadNext() {
  if (failed_ || done()) return false;
  if (!started_) {
    started_ = true;
    ReadSceneFile();
  } else {
    // Moved out and popped before reading, because ReadInclude may push onto pending_, which would
    // move or bury the entry.
    const PendingFile include = std::move(pending_.back());
    pending_.pop_back();
    ReadInclude(include);
  }
  ++filesRead_;
  // The 1 stands for building, so reading alone never reaches 1. A scene with three includes gives
  // 1/(1+3+1) = 0.2 after its first file. If the next file queues ten more, the share falls to
  // 2/(2+12+1) = 0.13 and the max below keeps 0.2.
  const float share =
      static_cast<float>(filesRead_) / static_cast<float>(filesRead_ + pending_.size() + 1);
  progress_ = std::max(progress_, share);
  return true;
}

void SceneLoader::ReadAll() {
  while (ReadNext()) {
  }
}

void SceneLoader::Build(Scene& scene) {
  SceneBuilder builder(engine_, scene);
  builder.Build(plan_.objects);
}

void SceneLoader::ReadSceneFile() {
  const std::string path = Normal(ScenePath(plan_.name));
  const AssetRead read = ReadAssetFile(engine_.assetsFolder(), path);
  if (read.status != AssetStatus::Loaded) {
    // An unreadable file does exist, so this message would not fit it; the load fails all the
    // same.
    if (read.status != AssetStatus::Unreadable) {
      LogError(path + ": no such scene file inside the assets folder; not loaded.");
    }
    failed_ = true;
    return;
  }
  const Located top{read.file, &read.file->root, ""};
  const std::string type = AssetTypeOf(*read.file);
  if (type != "Scene") {
    LogAt(LogLevel::Error, top,
          "not a scene (its \"$type\" is '" + type + "', not 'Scene'); not loaded.");
    failed_ = true;
    return;
  }
  // The scene file is both seen and the head of every chain, so an include that names it is
  // reported as a cycle.
  seen_.insert(path);
  ReadContents(top, {path});
}

void SceneLoader::ReadInclude(const PendingFile& include) {
  const Located& namedAt = include.namedAt;
  if (!PathInside(engine_.assetsFolder(), include.path)) {
    LogAt(LogLevel::Error, namedAt,
          "include '" + include.path + "' is outside the assets folder; skipped.");
    return;
  }
  const std::string path = Normal(include.path);
  // Checked before seen_, because files in the chain are in seen_ too and a cycle would be
  // reported as a mere repeat. If A includes B and B includes A, the message reads "A -> B -> A".
  if (std::find(include.chain.begin(), include.chain.end(), path) != include.chain.end()) {
    std::string cycle;
    for (auto it = std::find(include.chain.begin(), include.chain.end(), path);
         it != include.chain.end(); ++it) {
      cycle += *it + " -> ";
    }
    LogAt(LogLevel::Error, namedAt, "include cycle " + cycle + path + "; skipped.");
    return;
  }
  if (seen_.count(path)) {
    LogAt(LogLevel::Warning, namedAt, "'" + path + "' is already included; skipped.");
    return;
  }
  // The chain counts the scene file, so with a limit of 16 the file refused here would be the 17th
  // in line.
  if (include.chain.size() >= kMaxIncludeNesting) {
    LogAt(LogLevel::Error, namedAt,
          "includes nest more than " + std::to_string(kMaxIncludeNesting) + " levels deep; '" +
              path + "' skipped.");
    return;
  }
  const AssetRead read = ReadAssetFile(engine_.assetsFolder(), path);
  switch (read.status) {
    case AssetStatus::Loaded:
      break;
    case AssetStatus::Outside:
      LogAt(LogLevel::Error, namedAt,
            "include '" + path + "' is outside the assets folder; skipped.");
      return;
    case AssetStatus::Missing:
      LogAt(LogLevel::Error, namedAt, "include '" + path + "' not found; skipped.");
      return;
    case AssetStatus::Unreadable:
      LogAt(LogLevel::Error, namedAt, "include '" + path + "' couldn't be read; skipped.");
      return;
  }
  const std::string type = AssetTypeOf(*read.file);
  if (type != "SceneInclude") {
    LogAt(LogLevel::Error, namedAt,
          "'" + path + "' is not a scene include (its \"$type\" is '" + type + "'); skipped.");
    return;
  }
  // Marked only once accepted: a missing or wrong file that is named again is tried and reported
  // again.
  seen_.insert(path);
  std::vector<std::string> chain = include.chain;
  chain.push_back(path);
  ReadContents(Located{read.file, &read.file->root, ""}, chain);
}

// Includes are only queued here while objects are planned at once, so a file's own objects come
// before those of its includes, whatever the order of its keys.
void SceneLoader::ReadContents(const Located& top, const std::vector<std::string>& chain) {
  for (auto it = top->begin(); it != top->end(); ++it) {
    const std::string& key = it.key();
    const Located value = top.At(it.value());
    if (key == "$type") continue;
    if (key == "include") {
      QueueIncludes(value, chain);
    } else if (key == "objects") {
      planner_.PlanList(value, plan_.objects);
    } else {
      LogAt(LogLevel::Warning, value, "unknown key '" + key + "'; ignored.");
    }
  }
}

// A faulty entry costs only itself. For the list [B, C] where B includes D, the files are read in
// the order B, D, C, since D lands on top of C.
void SceneLoader::QueueIncludes(const Located& list, const std::vector<std::string>& chain) {
  if (!list->is_array()) {
    LogAt(LogLevel::Error, list,
          "\"include\" must be a list of file paths, found " + JsonTypeName(*list) + "; ignored.");
    return;
  }
  std::vector<PendingFile> includes;
  for (const Json& item : *list) {
    const Located entry = list.At(item);
    if (!entry->is_string()) {
      LogAt(LogLevel::Error, entry,
            "an include must be a file path, found " + JsonTypeName(*entry) + "; skipped.");
      continue;
    }
    includes.push_back({entry->get<std::string>(), chain, entry});
  }
  // A stack: pushed last to first, so the first include is read next.
  for (auto it = includes.rbegin(); it != includes.rend(); ++it) pending_.push_back(*it);
}

}  // namespace Platform
