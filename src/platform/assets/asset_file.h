#pragma once
// Files of design data under the assets folder, kept whole so that every problem found in them
// can name its file, line and column.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_info.h"

namespace Platform {

struct AssetFile {
  std::string name;  // relative to the assets folder, as messages show it
  std::string text;
  Json root;
  mutable int messages = 0;  // logged about this file so far
};

// Finding a place costs a walk through the file: a file with a problem on every line must not
// make loading quadratic, so only this many messages per file are shown.
constexpr int kMaxMessagesPerFile = 100;

// A value inside a loaded file, and the id scope its references resolve in (the prefix that
// prefab instances put before the ids of their objects).
struct Located {
  std::shared_ptr<const AssetFile> file;
  const Json* value = nullptr;
  std::string scope;

  const Json& operator*() const { return *value; }
  const Json* operator->() const { return value; }
  // A value inside this one, from the same file and scope.
  Located At(const Json& inner) const { return {file, &inner, scope}; }
};

// "Scenes/Main.json:4:12", where the value (or the part `inside` it) starts; the file's name
// alone when the place cannot be found.
std::string PlaceOf(const Located& at, const Json::json_pointer& inside = Json::json_pointer());
// Logs "<place>: <message>"; past kMaxMessagesPerFile for the file, one last line says that
// the rest are not shown.
void LogAt(LogLevel level, const Located& at, std::string_view message);
void LogAt(LogLevel level, const Located& at, const Json::json_pointer& inside,
           std::string_view message);

// The full path of `relative` inside `folder`; nothing when it would lead outside: an absolute
// path, a ".." step, a backslash, or a link that points out of the folder.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                std::string_view relative);

enum class AssetStatus { Loaded, Outside, Missing, Unreadable };

struct AssetRead {
  AssetStatus status = AssetStatus::Missing;
  std::shared_ptr<const AssetFile> file;
};

// Reads and parses <folder>/<relative>, named "<namePrefix><relative>" in messages. A file that
// is not valid JSON, nests too deeply or is too large is logged as an error with its place and
// reads as Unreadable.
AssetRead ReadAssetFile(const std::filesystem::path& folder, std::string_view relative,
                        std::string_view namePrefix = {});

// The "$type" of an asset's top object, or "" when it has none.
std::string AssetTypeOf(const AssetFile& file);

// Reads one serialized field of design data into `instance`. When the value as a whole has the
// wrong type the field keeps the value it had (a codec may have half-written it) and true is
// returned; an error inside a list or record leaves only that element at its default.
bool ReadFieldKeepingValue(const FieldInfo& field, void* instance, const Json& value,
                           ReadContext& context);

// Logs each error of `context` as "<place>: <field><pointer><owner>: <message>; left at its
// default." ("LoaderProbe.Items/2 on 'Door': ..."), the errors' pointers being relative to `at`.
void LogFieldErrors(const Located& at, std::string_view field, std::string_view owner,
                    const ReadContext& context);

}  // namespace Platform
