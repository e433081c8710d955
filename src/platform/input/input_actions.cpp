/*
 * Turns keyboard, mouse and on-screen control readings into named actions with values and events.
 * FromJson builds an asset of maps, each map owns its actions, and AddBinding turns each binding
 * into a source that an action can read. Enable registers an action with InputActionSystem, whose
 * frame update calls Update: it picks the strongest source, stores the value, records press and
 * release frames, and raises events according to the action's type. A non-null system_ is what
 * marks an action as registered, and Disable clears it.
 */
#include "platform/input/input_actions.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_action_system.h"
#include "platform/json/json_locator.h"

namespace Platform {

namespace {

// Compared with the length of the value, so both axes count: (0.6, 0) is pressed, while (0.3, 0.3)
// has length 0.42 and is not.
constexpr float kPressPoint = 0.5f;

std::optional<InputActionType> ActionTypeNamed(std::string_view name) {
  if (name == "Button") return InputActionType::Button;
  if (name == "Value") return InputActionType::Value;
  if (name == "PassThrough") return InputActionType::PassThrough;
  return std::nullopt;
}

}  // namespace

// ---- InputAction ----

InputAction::InputAction(InputActionMap& map, std::string name, std::string id,
                         InputActionType type)
    : map_(map), name_(std::move(name)), id_(std::move(id)), type_(type) {}

// Only leaves the system's list, so that no dangling pointer stays there. Unlike Disable, it
// raises no canceled event.
InputAction::~InputAction() {
  if (system_) system_->Remove(*this);
}

template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const {
  return value_;
}

// Single controls read as a number and 1DAxis composites carry their value in x; for a
// two-dimensional value the y part is dropped.
template <>
float InputAction::ReadValue<float>() const {
  return value_.x;
}

bool InputAction::IsPressed() const {
  return enabled() && glm::length(value_) >= kPressPoint;
}

bool InputAction::WasPressedThisFrame() const {
  // Without an engine Frame() is -1, and the >= 0 test keeps a negative stored frame from matching
  // it.
  return enabled() && pressedFrame_ >= 0 && pressedFrame_ == Frame();
}

bool InputAction::WasReleasedThisFrame() const {
  return enabled() && releasedFrame_ >= 0 && releasedFrame_ == Frame();
}

std::int64_t InputAction::Frame() const {
  return engine_ ? engine_->time().frameCount : -1;
}

void InputAction::Enable() {
  if (system_) return;
  Engine& engine = Engine::Current();
  engine_ = &engine;
  system_ = &engine.System<InputActionSystem>();
  system_->Add(*this);
  phase_ = InputActionPhase::Waiting;
  // Starting from zero means that a control already held while enabling counts as a new press at
  // the next Update.
  value_ = glm::vec2(0.0f);
}

void InputAction::Disable() {
  if (!system_) return;
  if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
    // Cleared before the event is raised, so a canceled listener reads zero and not the last
    // value.
    value_ = glm::vec2(0.0f);
    Raise(canceled, InputActionPhase::Canceled);
  }
  system_->Remove(*this);
  system_ = nullptr;
  phase_ = InputActionPhase::Disabled;
  value_ = glm::vec2(0.0f);
}

// A composite comes as a run of bindings: first the composite itself, then its parts, which fill
// the source added last. The order of calls therefore matters. A binding that fails leaves both
// sources_ and bindings_ unchanged.
Status InputAction::AddBinding(InputBinding binding) {
  const auto fail = [&](const std::string& why) {
    return Error{"action '" + map_.name() + "/" + name_ + "': " + why};
  };
  if (binding.isComposite) {
    Source source;
    // For a composite the path names its kind and not a control, so it is not parsed as a control
    // path.
    if (binding.path == "2DVector") {
      source.kind = Source::Kind::Vector2;
    } else if (binding.path == "1DAxis") {
      source.kind = Source::Kind::Axis1;
    } else {
      return fail("unknown composite '" + binding.path + "' (2DVector or 1DAxis)");
    }
    sources_.push_back(std::move(source));
  } else {
    Result<InputControlPath> path = InputControlPath::Parse(binding.path);
    if (!path.ok()) return fail(path.error());
    if (binding.isPartOfComposite) {
      // A plain binding adds a Control source, which ends the composite before it: a part that
      // follows has nothing to join.
      if (sources_.empty() || sources_.back().kind == Source::Kind::Control) {
        return fail("composite part '" + binding.name + "' has no composite before it");
      }
      Source& composite = sources_.back();
      const bool vector = composite.kind == Source::Kind::Vector2;
      // An axis shares the fields of a vector: "negative" is kept in left and "positive" in right,
      // and "up" or "down" is refused. A part named twice keeps the later path.
      InputControlPath* part = nullptr;
      if (vector && binding.name == "up") part = &composite.up;
      if (vector && binding.name == "down") part = &composite.down;
      if (binding.name == (vector ? "left" : "negative")) part = &composite.left;
      if (binding.name == (vector ? "right" : "positive")) part = &composite.right;
      if (!part) return fail("unknown composite part '" + binding.name + "'");
      *part = std::move(path).value();
    } else {
      Source source;
      source.control = std::move(path).value();
      sources_.push_back(std::move(source));
    }
  }
  bindings_.push_back(std::move(binding));
  return {};
}

glm::vec2 InputAction::ReadSource(const Source& source, const Engine& engine,
                                  const InputState* input) const {
  switch (source.kind) {
    case Source::Kind::Control:
      return source.control.Read(engine, input);
    case Source::Kind::Vector2: {
      const auto part = [&](const InputControlPath& p) { return p.Read(engine, input).x; };
      // Opposite parts cancel out. Up and right together give (1, 1), of length 1.41, which is cut
      // to about (0.71, 0.71) so that diagonals are no stronger than straight directions. Shorter
      // values keep their length.
      glm::vec2 v{part(source.right) - part(source.left), part(source.up) - part(source.down)};
      if (glm::length(v) > 1.0f) v = glm::normalize(v);
      return v;
    }
    case Source::Kind::Axis1:
      return {source.right.Read(engine, input).x - source.left.Read(engine, input).x, 0.0f};
  }
  return glm::vec2(0.0f);
}

void InputAction::Update(const Engine& engine, const InputState* input) {
  if (!system_) return;
  engine_ = &engine;
  // The binding pushed furthest wins.
  glm::vec2 value{0.0f};
  for (const Source& source : sources_) {
    const glm::vec2 v = ReadSource(source, engine, input);
    // The strict comparison lets the earlier source win a tie. With a stick at (0.4, 0) and a key
    // at (0, 1), the key's value is taken whole; sources are not added up.
    if (glm::length(v) > glm::length(value)) value = v;
  }
  const glm::vec2 before = value_;
  const bool wasPressed = glm::length(before) >= kPressPoint;
  // Stored before any event is raised, so listeners that call ReadValue get this frame's value.
  // The old one is kept in before for the comparisons below.
  value_ = value;
  const bool pressed = glm::length(value) >= kPressPoint;
  // Recorded for every action type, whatever events it raises, and ahead of them, so a listener
  // can already ask WasPressedThisFrame.
  if (pressed && !wasPressed) pressedFrame_ = Frame();
  if (!pressed && wasPressed) releasedFrame_ = Frame();

  const bool active = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  switch (type_) {
    case InputActionType::Button:
      // Readings of 0.2, 0.6, 0.7 and 0.3 raise nothing, then started and performed together, then
      // nothing, then canceled.
      if (pressed && !active) {
        Raise(started, InputActionPhase::Started);
        Raise(performed, InputActionPhase::Performed);
      } else if (!pressed && active) {
        Raise(canceled, InputActionPhase::Canceled);
        // A canceled listener may have disabled the action; its Disabled phase must not be
        // overwritten with Waiting.
        if (system_) phase_ = InputActionPhase::Waiting;
      }
      break;
    case InputActionType::Value: {
      // Any value other than zero counts here, without the press point: 0.2 starts the action
      // although IsPressed stays false. Readings of 0.2, 0.2, 0.6 and 0 raise started and
      // performed, nothing, performed, and canceled.
      const bool actuated = value != glm::vec2(0.0f);
      if (actuated && !active) {
        Raise(started, InputActionPhase::Started);
        Raise(performed, InputActionPhase::Performed);
      } else if (actuated && value != before) {
        Raise(performed, InputActionPhase::Performed);
      } else if (!actuated && active) {
        Raise(canceled, InputActionPhase::Canceled);
        if (system_) phase_ = InputActionPhase::Waiting;
      }
      break;
    }
    case InputActionType::PassThrough:
      // Every change is reported, the return to zero included, and started is not raised. The
      // phase stays Performed at rest, so a later Disable raises canceled.
      if (value != before) Raise(performed, InputActionPhase::Performed);
      break;
  }
}

void InputAction::Raise(Event<const InputActionContext&>& event, InputActionPhase phase) {
  // Set before the listeners run, so they see the new phase on the action, and a phase they cause
  // by disabling it is not overwritten by this call.
  phase_ = phase;
  event.Invoke(InputActionContext{*this, phase});
}

// ---- InputActionMap ----

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
  for (const auto& action : actions_) {
    // The empty check keeps an empty search text from matching an action that has no id.
    if (action->name() == nameOrId || (!action->id().empty() && action->id() == nameOrId)) {
      return action.get();
    }
  }
  return nullptr;
}

// Does not look for duplicates; FromJson does so before calling. Each action is allocated
// separately, so the returned reference stays valid as the list grows.
InputAction& InputActionMap::AddAction(std::string name, std::string id, InputActionType type) {
  actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), std::move(id), type));
  return *actions_.back();
}

void InputActionMap::Enable() {
  // Actions that are already enabled return early and keep their value and phase.
  for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
  for (const auto& action : actions_) action->Disable();
}

bool InputActionMap::enabled() const {
  // all_of is true for an empty list, so a map without actions needs its own test to count as not
  // enabled.
  return !actions_.empty() &&
         std::all_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

// ---- InputActionAsset ----

namespace {

// A string member, or "" when missing; an error when present but not a string.
Result<std::string> StringMember(const nlohmann::ordered_json& object, const char* key,
                                 const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return std::string();
  if (!it->is_string()) return Error{where + ": \"" + key + "\" must be a string"};
  return it->get<std::string>();
}

Result<bool> BoolMember(const nlohmann::ordered_json& object, const char* key,
                        const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) return Error{where + ": \"" + key + "\" must be true or false"};
  return it->get<bool>();
}

Result<const nlohmann::ordered_json*> ArrayMember(const nlohmann::ordered_json& object,
                                                  const char* key, const std::string& where) {
  // A missing list reads as empty, so callers loop without a special case. The pointer must
  // outlive the call, hence the static; otherwise it points into object and is valid only as long
  // as that is.
  static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::array();
  const auto it = object.find(key);
  if (it == object.end()) return &kEmpty;
  if (!it->is_array()) return Error{where + ": \"" + key + "\" must be a list"};
  return &*it;
}

}  // namespace

// Stops at the first error and returns no partial asset. Within a map the actions are read before
// the bindings, because each binding looks up its action.
Result<InputActionAsset> InputActionAsset::FromJson(std::string_view text,
                                                    std::string_view fileName) {
  Result<nlohmann::ordered_json> parsed = ParseJsonWithLocation(text, fileName);
  if (!parsed.ok()) return Error{parsed.error()};
  const nlohmann::ordered_json& root = parsed.value();
  const std::string file(fileName);
  if (!root.is_object()) return Error{file + ": the input actions must be a JSON object"};

  InputActionAsset asset;
  Result<std::string> assetName = StringMember(root, "name", file);
  if (!assetName.ok()) return Error{assetName.error()};
  asset.name_ = assetName.value();
  Result<const nlohmann::ordered_json*> maps = ArrayMember(root, "maps", file);
  if (!maps.ok()) return Error{maps.error()};

  for (const nlohmann::ordered_json& mapJson : *maps.value()) {
    if (!mapJson.is_object()) return Error{file + ": each map must be an object"};
    Result<std::string> mapName = StringMember(mapJson, "name", file + ": map");
    if (!mapName.ok()) return Error{mapName.error()};
    const std::string where = file + ": map '" + mapName.value() + "'";
    if (mapName.value().empty()) return Error{file + ": a map has no name"};
    // The lookup also matches ids, so a name equal to an earlier map's id is refused too.
    if (asset.FindActionMap(mapName.value())) return Error{where + " appears twice"};
    Result<std::string> mapId = StringMember(mapJson, "id", where);
    if (!mapId.ok()) return Error{mapId.error()};
    // Actions hold a reference to their map, so the map needs an address that stays the same when
    // maps_ grows or the asset is moved.
    auto map = std::make_unique<InputActionMap>(mapName.value(), mapId.value());

    Result<const nlohmann::ordered_json*> actions = ArrayMember(mapJson, "actions", where);
    if (!actions.ok()) return Error{actions.error()};
    for (const nlohmann::ordered_json& actionJson : *actions.value()) {
      if (!actionJson.is_object()) return Error{where + ": each action must be an object"};
      Result<std::string> name = StringMember(actionJson, "name", where);
      Result<std::string> id = StringMember(actionJson, "id", where);
      Result<std::string> typeName = StringMember(actionJson, "type", where);
      for (const auto* r : {&name, &id, &typeName}) {
        if (!r->ok()) return Error{r->error()};
      }
      if (name.value().empty()) return Error{where + ": an action has no name"};
      if (map->FindAction(name.value())) {
        return Error{where + ": action '" + name.value() + "' appears twice"};
      }
      // A missing or empty type means Button; only an unknown name is an error.
      const std::optional<InputActionType> type =
          typeName.value().empty() ? InputActionType::Button : ActionTypeNamed(typeName.value());
      if (!type) {
        return Error{where + ": action '" + name.value() + "' has unknown type '" +
                     typeName.value() + "' (Button, Value or PassThrough)"};
      }
      map->AddAction(name.value(), id.value(), *type);
    }

    Result<const nlohmann::ordered_json*> bindings = ArrayMember(mapJson, "bindings", where);
    if (!bindings.ok()) return Error{bindings.error()};
    for (const nlohmann::ordered_json& bindingJson : *bindings.value()) {
      if (!bindingJson.is_object()) return Error{where + ": each binding must be an object"};
      InputBinding binding;
      Result<std::string> name = StringMember(bindingJson, "name", where);
      Result<std::string> path = StringMember(bindingJson, "path", where);
      Result<std::string> action = StringMember(bindingJson, "action", where);
      for (const auto* r : {&name, &path, &action}) {
        if (!r->ok()) return Error{r->error()};
      }
      Result<bool> composite = BoolMember(bindingJson, "isComposite", where);
      Result<bool> part = BoolMember(bindingJson, "isPartOfComposite", where);
      for (const auto* r : {&composite, &part}) {
        if (!r->ok()) return Error{r->error()};
      }
      binding.name = name.value();
      binding.path = path.value();
      binding.action = action.value();
      binding.isComposite = composite.value();
      binding.isPartOfComposite = part.value();
      // The binding may give the action's name or its id. A binding without an action fails here
      // as well, since no action has an empty name.
      InputAction* target = map->FindAction(binding.action);
      if (!target) {
        return Error{where + ": binding '" + binding.path + "' names unknown action '" +
                     binding.action + "'"};
      }
      if (Status added = target->AddBinding(std::move(binding)); !added.ok()) {
        // AddBinding's message already names the map and action, so only the file is put in front.
        return Error{file + ": " + added.error()};
      }
    }
    asset.maps_.push_back(std::move(map));
  }
  return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
  for (const auto& map : maps_) {
    if (map->name() == nameOrId || (!map->id().empty() && map->id() == nameOrId)) {
      return map.get();
    }
  }
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path) const {
  // "Player/Jump" searches only the map "Player", with no fallback to other maps. A bare "Jump"
  // goes through the maps in file order and takes the first match.
  if (const std::size_t slash = path.find('/'); slash != std::string_view::npos) {
    const InputActionMap* map = FindActionMap(path.substr(0, slash));
    return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
  }
  for (const auto& map : maps_) {
    if (InputAction* action = map->FindAction(path)) return action;
  }
  return nullptr;
}

void InputActionAsset::Enable() {
  for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
  // Actions in the Started or Performed phase raise canceled on the way, so listeners can run
  // during this loop.
  for (const auto& map : maps_) map->Disable();
}

}  // namespace Platform
