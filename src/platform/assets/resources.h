#pragma once
// Design assets loaded by resource path: "MirelGames/Briskwork/BriskSettings" is the file
// <assets>/Resources/MirelGames/Briskwork/BriskSettings.json, whose "$type" names its record.
// Resource paths stay inside the assets folder: an absolute path or a ".." step is refused.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/json.h"
#include "platform/reflect/type_info.h"

namespace Platform {

struct AssetFile;
struct Texture;
class Prefab;

class Resources {
 public:
  // <assets folder of the running engine>/Resources
  static std::filesystem::path Root();

  // The asset's JSON when the file exists and its "$type" is `type`; nothing otherwise. A file
  // that is not valid JSON is logged as an error with its file, line and column.
  static std::optional<Json> LoadAssetJson(std::string_view path, std::string_view type);

  // A record asset read with exact keys. Nothing when absent or of another type; a field of
  // the wrong type is logged with file, line, column and field name and left at its default.
  template <ReflectedType T>
  static std::unique_ptr<T> Load(std::string_view path);

  // <path>.png under Resources; nothing when absent or not a readable image.
  static std::shared_ptr<const Texture> LoadTexture(std::string_view path);

  // An object template ("$type": "Prefab"), read once per engine; nothing when absent or not
  // readable (the file's problems are logged). Instantiate it with Platform::Instantiate.
  static std::shared_ptr<const Prefab> LoadPrefab(std::string_view path);

 private:
  static std::shared_ptr<const AssetFile> ReadTypedFile(std::string_view path,
                                                        std::string_view type);
  static void ReadRecord(const std::shared_ptr<const AssetFile>& file, const TypeInfo& type,
                         void* record);
};

template <ReflectedType T>
std::unique_ptr<T> Resources::Load(std::string_view path) {
  static_assert(!ComponentType<T>, "components come from scenes and prefabs");
  const std::shared_ptr<const AssetFile> file = ReadTypedFile(path, T::TypeName);
  if (!file) return nullptr;
  auto record = std::make_unique<T>();
  ReadRecord(file, TypeOf<T>(), record.get());
  return record;
}

}  // namespace Platform
