#pragma once
// What a reader needs while it fills fields from JSON: how keys match, where object references
// are resolved, and where errors go (with the JSON pointer of the offending value).

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/json.h"

namespace Platform {

class GameObject;

// Supplied by the scene loader: references are resolved once every object of the file exists.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  virtual void Defer(std::string id, std::function<void(GameObject*)> assign) = 0;
};

struct FieldError {
  Json::json_pointer where;
  std::string message;
};

struct ReadContext {
  // Server records match keys without regard to case; the engine's own files match exactly.
  bool ignoreKeyCase = false;
  ReferenceResolver* references = nullptr;
  Json::json_pointer where;
  std::vector<FieldError> errors;

  void Error(std::string message) { errors.push_back({where, std::move(message)}); }
  bool ok() const { return errors.empty(); }
  // "SaveData/Level: expected a whole number, found string"
  std::string Describe() const;
};

// Keeps `where` pointing at the value being read.
class ReadScope {
 public:
  ReadScope(ReadContext& context, const std::string& key) : context_(context) {
    context_.where.push_back(key);
  }
  ReadScope(ReadContext& context, std::size_t index) : context_(context) {
    context_.where.push_back(std::to_string(index));
  }
  ~ReadScope() { context_.where.pop_back(); }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  ReadContext& context_;
};

}  // namespace Platform
