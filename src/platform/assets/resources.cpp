/*
 * Loads assets by a path without extension below the Resources folder, adding ".json" or ".png"
 * itself. Failures come back as an empty result, not as an exception raised here. Typed files are
 * checked against the expected "$type" before their content is used, and prefabs go through the
 * library of the current SceneManager.
 */
#include "platform/assets/resources.h"

#include <filesystem>

#include "platform/assets/asset_file.h"
#include "platform/assets/png_file.h"
#include "platform/assets/prefab.h"
#include "platform/assets/scene_manager.h"
#include "platform/assets/texture.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform {

namespace {

void LogOutside(std::string_view path) {
  LogError("Resource path '" + std::string(path) +
           "' leads outside the assets folder; not loaded.");
}

}  // namespace

std::filesystem::path Resources::Root() {
  return Engine::Current().assetsFolder() / "Resources";
}

std::shared_ptr<const AssetFile> Resources::ReadTypedFile(std::string_view path,
                                                          std::string_view type) {
  const AssetRead read = ReadAssetFile(Root(), std::string(path) + ".json", "Resources/");
  // Only Outside is reported here: Unreadable was logged during the read, and a missing file
  // returns null without a message from this function.
  if (read.status == AssetStatus::Outside) LogOutside(path);
  if (read.status != AssetStatus::Loaded) return nullptr;
  const std::string actual = AssetTypeOf(*read.file);
  if (actual != type) {
    LogWarning(read.file->name + ": its \"$type\" is '" + actual + "', not '" + std::string(type) +
               "'; not loaded.");
    return nullptr;
  }
  return read.file;
}

std::optional<Json> Resources::LoadAssetJson(std::string_view path, std::string_view type) {
  const std::shared_ptr<const AssetFile> file = ReadTypedFile(path, type);
  if (!file) return std::nullopt;
  // Copies the whole tree, so the caller's value does not depend on the file staying loaded.
  return file->root;
}

void Resources::ReadRecord(const std::shared_ptr<const AssetFile>& file, const TypeInfo& type,
                           void* record) {
  // `record` must point to an object of exactly the given type, since fields are written through
  // the untyped pointer. Fields the file does not name keep their values.
  const Located top{file, &file->root, ""};
  for (auto it = top->begin(); it != top->end(); ++it) {
    if (it.key() == "$type") continue;
    const Located value = top.At(it.value());
    const FieldInfo* field = type.FindField(it.key());
    if (!field) {
      LogAt(LogLevel::Warning, value, type.name + " has no field '" + it.key() + "'; ignored.");
      continue;
    }
    // A fresh context per field, so the errors of one are not logged again under the next.
    ReadContext context;
    ReadFieldKeepingValue(*field, record, *value, context);
    if (!context.ok()) LogFieldErrors(value, type.name + "." + field->name, "", context);
  }
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) {
  const std::string relative = std::string(path) + ".png";
  const std::optional<std::filesystem::path> file = PathInside(Root(), relative);
  if (!file) {
    LogOutside(path);
    return nullptr;
  }
  std::error_code error;
  // The overload with an error code does not throw on a file system error. A missing file or a
  // folder gives null without a message.
  if (!std::filesystem::is_regular_file(*file, error)) return nullptr;
  const std::string name = "Resources/" + relative;
  Result<PngImage> image = ReadPngFile(*file);
  if (!image.ok()) {
    LogWarning(name + ": not a readable image (" + image.error() + "); not loaded.");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width = image->width;
  texture->height = image->height;
  // Moved, not copied: an image of the largest size, 8192 x 8192, holds 256 MiB.
  texture->rgba = std::move(image->rgba);
  texture->path = std::string(path);
  return texture;
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view path) {
  // No chain is passed, so the requested prefab itself cannot come back as Cycle or TooDeep;
  // either can only concern a prefab nested in it, and the planner logs that where it is named.
  const PrefabLoad load = SceneManager::Current().prefabs().Load(path);
  switch (load.status) {
    case PrefabStatus::Loaded:
      return load.prefab;
    case PrefabStatus::Outside:
      LogOutside(path);
      break;
    case PrefabStatus::NotAPrefab:
      LogWarning("Resources/" + std::string(path) + ".json: not a prefab; not loaded.");
      break;
    case PrefabStatus::Missing:
    case PrefabStatus::Unreadable:  // already logged with its place
    case PrefabStatus::Empty:
    case PrefabStatus::Cycle:
    case PrefabStatus::TooDeep:
      break;
  }
  return nullptr;
}

}  // namespace Platform
