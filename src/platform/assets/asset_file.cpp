/*
 * Reads JSON assets from below a folder and reports problems in them by file, line and column.
 * ReadAssetFile resolves the path, checks size and nesting, and only then parses; it keeps the
 * text next to the parsed tree. The log functions use both: they find a value in the tree by its
 * address, turn that into a JSON pointer and look the pointer up in the text. The field helpers at
 * the end build on this to keep old values and to name the faulty part of a field.
 */
#include "platform/assets/asset_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/assets/valid_json.h"
#include "platform/json/json_locator.h"

namespace Platform {

namespace {

// Deeper files are refused before anything walks them recursively (copies, the loader).
constexpr int kMaxNesting = 256;
// 33554432 bytes, compared before the buffer for the text is allocated.
constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;

// Searches depth first for the node at this very address, not for an equal value. On success path
// holds the way to it; on failure each pushed step has been popped again.
bool FindPointer(const Json& node, const Json* target, Json::json_pointer& path) {
  if (&node == target) return true;
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      path.push_back(it.key());
      if (FindPointer(it.value(), target, path)) return true;
      path.pop_back();
    }
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) {
      path.push_back(std::to_string(i));
      if (FindPointer(node[i], target, path)) return true;
      path.pop_back();
    }
  }
  return false;
}

// The byte offset where the nesting first goes deeper than the limit, if it does.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string. Brackets inside strings are
      // not counted.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With the limit at 256, the 257th bracket open at once is the one reported.
      if (++depth > kMaxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

std::string FileLine(std::string_view fileName, std::string_view text, std::size_t offset) {
  const TextPosition at = PositionOfOffset(text, offset);
  return std::string(fileName) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

}  // namespace

std::string PlaceOf(const Located& at, const Json::json_pointer& inside) {
  if (!at.file) return "(unknown file)";
  Json::json_pointer path;
  // Works only when the value points into this file's own tree; for a copy no address matches and
  // just the file name is returned.
  if (at.value && FindPointer(at.file->root, at.value, path)) {
    if (auto position = LocateJsonPointer(at.file->text, path / inside)) {
      return at.file->name + ":" + std::to_string(position->line) + ":" +
             std::to_string(position->column);
    }
  }
  return at.file->name;
}

void LogAt(LogLevel level, const Located& at, std::string_view message) {
  LogAt(level, at, Json::json_pointer(), message);
}

void LogAt(LogLevel level, const Located& at, const Json::json_pointer& inside,
           std::string_view message) {
  if (at.file) {
    // Messages of every level count towards the limit. The one after the last allowed is replaced
    // by a single notice and later ones are dropped, before PlaceOf has to search tree and text.
    const int count = ++at.file->messages;
    if (count > kMaxMessagesPerFile + 1) return;
    if (count == kMaxMessagesPerFile + 1) {
      LogWarning(at.file->name + ": more problems in this file are not shown.");
      return;
    }
  }
  Logger::Instance().Write(level, PlaceOf(at, inside) + ": " + std::string(message));
}

std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                std::string_view relative) {
  namespace fs = std::filesystem;
  if (folder.empty() || relative.empty()) return std::nullopt;
  // A backslash separates folders on Windows but is an ordinary character elsewhere; refusing it
  // gives the same answer on each platform.
  if (relative.find('\\') != std::string_view::npos ||
      relative.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const fs::path rel{std::string(relative)};
  // Joining a rooted path to the folder would replace the folder instead of extending it.
  if (rel.has_root_path()) return std::nullopt;
  for (const fs::path& part : rel) {
    // Refused even where the path would stay inside, as in "a/../b".
    if (part == "..") return std::nullopt;
  }
  std::error_code error;
  fs::path base = fs::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  // A folder given with a trailing slash ends in an empty part, which would match nothing in the
  // comparison below.
  if (!base.has_filename()) base = base.parent_path();
  // The weak form accepts parts that do not exist, so an absent file still gets a path and the
  // caller can report it as missing.
  const fs::path resolved = fs::weakly_canonical(folder / rel, error);
  if (error) return std::nullopt;
  // Links may point anywhere: the resolved path must still lie below the folder.
  auto b = base.begin();
  auto r = resolved.begin();
  // Compared part by part: "/data/assets2" starts with the text "/data/assets" but does not lie in
  // that folder.
  for (; b != base.end(); ++b, ++r) {
    if (r == resolved.end() || *r != *b) return std::nullopt;
  }
  return resolved;
}

// Outside and Missing are returned without a log message, leaving that to the caller; each
// Unreadable result has been logged here.
AssetRead ReadAssetFile(const std::filesystem::path& folder, std::string_view relative,
                        std::string_view namePrefix) {
  namespace fs = std::filesystem;
  const std::optional<fs::path> path = PathInside(folder, relative);
  if (!path) return {AssetStatus::Outside, nullptr};
  std::error_code error;
  if (!fs::is_regular_file(*path, error)) return {AssetStatus::Missing, nullptr};
  const std::string name =
      std::string(namePrefix) + fs::path(std::string(relative)).lexically_normal().generic_string();
  const std::uintmax_t size = fs::file_size(*path, error);
  if (error || size > kMaxFileBytes) {
    LogError(name + ": the file is larger than " + std::to_string(kMaxFileBytes) +
             " bytes; not read.");
    return {AssetStatus::Unreadable, nullptr};
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    LogError(name + ": the file cannot be opened; not read.");
    return {AssetStatus::Unreadable, nullptr};
  }
  auto file = std::make_shared<AssetFile>();
  file->name = name;
  file->text.resize(static_cast<std::size_t>(size));
  in.read(file->text.data(), static_cast<std::streamsize>(size));
  // Cut to what was really read, in case the file became shorter after its size was taken.
  file->text.resize(static_cast<std::size_t>(in.gcount()));
  if (auto deep = TooDeepAt(file->text)) {
    LogError(FileLine(name, file->text, *deep) + ": nested more than " +
             std::to_string(kMaxNesting) + " levels deep; not read.");
    return {AssetStatus::Unreadable, nullptr};
  }
  if (std::optional<Json> valid = ParseValidJson(file->text)) {
    file->root = std::move(*valid);
    return {AssetStatus::Loaded, std::move(file)};
  }
  // Reached only when the first parser gives no value; this one supplies an error message to log.
  // Should it succeed, its tree is used.
  Result<Json> parsed = ParseJsonWithLocation(file->text, name);
  if (!parsed.ok()) {
    LogError(parsed.error());
    return {AssetStatus::Unreadable, nullptr};
  }
  file->root = std::move(parsed).value();
  return {AssetStatus::Loaded, std::move(file)};
}

// An empty result covers a root that is no object, an absent "$type" and one that is not a string.
std::string AssetTypeOf(const AssetFile& file) {
  if (!file.root.is_object()) return "";
  auto it = file.root.find("$type");
  if (it == file.root.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

// Returns true when the new value was rejected as a whole and the old one put back.
bool ReadFieldKeepingValue(const FieldInfo& field, void* instance, const Json& value,
                           ReadContext& context) {
  // Taken before reading, since a failed read may already have changed the field.
  const Json before = field.write(instance);
  const std::size_t errorsBefore = context.errors.size();
  field.read(instance, value, context);
  bool wholeValueWrong = false;
  for (std::size_t i = errorsBefore; i < context.errors.size(); ++i) {
    // An error at the field's own place rejects the whole value. One deeper down, such as in a
    // single array element, leaves the rest as read. Errors from earlier fields are not looked at.
    if (context.errors[i].where == context.where) wholeValueWrong = true;
  }
  if (!wholeValueWrong) return false;
  // A context of its own, so that restoring adds nothing to the caller's errors.
  ReadContext restore;
  field.read(instance, before, restore);
  return true;
}

void LogFieldErrors(const Located& at, std::string_view field, std::string_view owner,
                    const ReadContext& context) {
  for (const FieldError& error : context.errors) {
    // The place inside the value serves twice, to find the line and to extend the name: field
    // "keys" with an error at "/2" is shown as "keys/2".
    LogAt(LogLevel::Error, at, error.where,
          std::string(field) + (error.where.empty() ? "" : error.where.to_string()) +
              std::string(owner) + ": " + error.message + "; left at its default.");
  }
}

}  // namespace Platform
