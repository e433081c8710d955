/*
 * Turns the JSON text of a bot plan into a list of checked steps, and a step back into a short
 * description. LoadBotPlan reads the file and hands its text to ParseBotPlan, which runs ReadStep
 * on each entry and stops at the first problem, so a caller gets a whole plan or an error. The
 * inner readers report a problem as text, empty for success, and ParseBotPlan adds the file
 * position and step number. FillInLevel is a separate pass that changes an already parsed plan in
 * place.
 */
#include "bot/bot_plan.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/json/json_locator.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/json.h"
#include "platform/storage/atomic_file.h"

namespace Bot {

namespace {

using Platform::Error;
using Platform::Json;

// The size is written out, so a removed row must lower it: a leftover entry would hold a null
// name, which ReadStep compares with a string. A new action also needs a case in ReadStep's
// switch, one in BotStep::Describe and a word in the "has no action" message.
constexpr std::array<std::pair<const char*, StepKind>, 16> kActions{{
    {"tap", StepKind::Tap},
    {"waitScene", StepKind::WaitScene},
    {"wait", StepKind::Wait},
    {"waitFor", StepKind::WaitFor},
    {"walk", StepKind::Walk},
    {"lookAt", StepKind::LookAt},
    {"press", StepKind::Press},
    {"hold", StepKind::Hold},
    {"holdOn", StepKind::HoldOn},
    {"answer", StepKind::Answer},
    {"dial", StepKind::Dial},
    {"keypad", StepKind::Keypad},
    {"waitAway", StepKind::WaitAway},
    {"getIn", StepKind::GetIn},
    {"drive", StepKind::Drive},
    {"getOut", StepKind::GetOut},
}};
// Keys that may stand beside the action. ReadStep passes over them while it looks for the action,
// and refuses a key found in neither table.
constexpr std::array kOptions{"within", "sprint",   "timeout", "seconds",
                              "code",   "optional", "beyond"};
// Plans are written by hand; a larger file is not a plan.
constexpr std::size_t kMaxPlanBytes = 1024 * 1024;

// "%g" keeps six significant digits and drops trailing zeros, so 2.50 reads "2.5".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool IsOption(const std::string& key) {
  for (const char* option : kOptions) {
    if (key == option) return true;
  }
  return false;
}

// Reads a place; an empty string on success, else why not.
std::string ReadPlace(const Json& j, Place& place) {
  if (j.is_string()) {
    place.object = j.get<std::string>();
    return place.object.empty() ? "an object name is empty" : "";
  }
  // The length is settled here, so the loop below can't write past the three coordinates.
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) {
    return "a place is an object name, [x, z] or [x, y, z]";
  }
  float coordinates[3]{};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return "a place's coordinates are numbers";
    const std::optional<float> value = Platform::JsonToFloat(j[i]);
    if (!value) return "a place's coordinate " + j[i].dump() + " is out of range";
    coordinates[i] = *value;
  }
  // Two numbers are x and z: [3, 7] becomes the point (3, 0, 7). The 0 only fills the gap, and
  // hasHeight stays unset to tell it from a height that was given.
  if (j.size() == 2) {
    place.point = {coordinates[0], 0.0f, coordinates[1]};
  } else {
    place.point = {coordinates[0], coordinates[1], coordinates[2]};
    place.hasHeight = true;
  }
  return "";
}

// Writes `out` only on success. The message has no subject because ReadStep puts the action's name
// in front of it.
std::string NonEmptyName(const Json& j, std::string& out) {
  if (!j.is_string() || j.get<std::string>().empty()) return "expects a name";
  out = j.get<std::string>();
  return "";
}

// Reads one step; an empty string on success, else why not.
std::string ReadStep(const Json& j, BotStep& step) {
  if (!j.is_object()) return "a step is an object with one action";
  // Points into `j`, so the action's value is read below without a second lookup.
  const Json* action = nullptr;
  std::string actionName;
  for (const auto& [key, value] : j.items()) {
    // Options wait until the action is known, because whether one is allowed depends on the step's
    // kind and the keys may come in any order.
    if (IsOption(key)) continue;
    bool known = false;
    for (const auto& [name, kind] : kActions) {
      if (key != name) continue;
      known = true;
      if (action) return "has two actions, '" + actionName + "' and '" + key + "'";
      action = &value;
      actionName = key;
      step.kind = kind;
    }
    if (!known) return "unknown key '" + key + "'";
  }
  if (!action) {
    return "has no action (tap, waitScene, wait, waitFor, walk, lookAt, press, hold, holdOn, "
           "answer, dial, keypad, waitAway, getIn, drive, getOut)";
  }

  if (j.contains("timeout")) {
    if (!j["timeout"].is_number() || j["timeout"].get<double>() <= 0) {
      return "'timeout' is a positive number of seconds";
    }
    step.timeout = j["timeout"].get<double>();
  }
  if (j.contains("optional")) {
    if (!j["optional"].is_boolean()) return "'optional' is true or false";
    step.optional = j["optional"].get<bool>();
  }
  // Set before "within" is read, so that a distance in the plan replaces the drive's default.
  if (step.kind == StepKind::Drive) step.within = BotStep::kDriveWithin;
  if (j.contains("within")) {
    if (step.kind != StepKind::Walk && step.kind != StepKind::Drive) {
      return "'within' belongs to a walk or a drive";
    }
    const std::optional<float> within =
        j["within"].is_number() ? Platform::JsonToFloat(j["within"]) : std::nullopt;
    if (!within || *within <= 0) return "'within' is a positive distance";
    step.within = *within;
  }
  if (j.contains("sprint")) {
    if (step.kind != StepKind::Walk) return "'sprint' belongs to a walk";
    if (!j["sprint"].is_boolean()) return "'sprint' is true or false";
    step.sprint = j["sprint"].get<bool>();
  }
  // Only checks that the key belongs here; the hold cases below read its value. A wait carries its
  // time as the action's own value, so {"wait": 2, "seconds": 3} is refused.
  if (j.contains("seconds") && step.kind != StepKind::Hold && step.kind != StepKind::HoldOn) {
    return "'seconds' belongs to a hold";
  }
  if (j.contains("code") && step.kind != StepKind::Keypad) return "'code' belongs to a keypad";
  if (j.contains("beyond")) {
    if (step.kind != StepKind::WaitAway) return "'beyond' belongs to a waitAway";
    const std::optional<float> beyond =
        j["beyond"].is_number() ? Platform::JsonToFloat(j["beyond"]) : std::nullopt;
    if (!beyond || *beyond <= 0) return "'beyond' is a positive distance";
    step.beyond = *beyond;
  }

  std::string problem;
  switch (step.kind) {
    case StepKind::Tap:
    case StepKind::WaitScene:
    case StepKind::WaitFor:
    case StepKind::Press:
    case StepKind::Answer:
    case StepKind::Dial:
    case StepKind::WaitAway:
    case StepKind::GetIn:
    case StepKind::GetOut:
      problem = NonEmptyName(*action, step.name);
      break;
    case StepKind::Keypad:
      problem = NonEmptyName(*action, step.name);
      // The test for "code" comes first because looking up a key in a const JSON object requires
      // that it exists. A missing, empty or non-text code all give the same message.
      if (problem.empty() && (!j.contains("code") || NonEmptyName(j["code"], step.code) != "")) {
        problem = "needs 'code', the name of the object whose text shows the code";
      }
      break;
    case StepKind::Hold:
    case StepKind::HoldOn:
      problem = NonEmptyName(*action, step.name);
      if (problem.empty()) {
        if (!j.contains("seconds") || !j["seconds"].is_number() ||
            j["seconds"].get<double>() <= 0) {
          problem = "needs 'seconds', a positive number";
        } else {
          step.seconds = j["seconds"].get<double>();
        }
      }
      break;
    case StepKind::Wait:
      // Zero is accepted here, while a hold needs more than zero.
      if (!action->is_number() || action->get<double>() < 0) {
        problem = "expects seconds, a number not below 0";
      } else {
        step.seconds = action->get<double>();
      }
      break;
    case StepKind::Walk:
    case StepKind::Drive: {
      // One place, or a list of places; [x, z] alone is one point, not two places.
      const bool onePoint = action->is_array() && !action->empty() && (*action)[0].is_number();
      // The first element decides: [4, 9] is one point, while [[4, 9], "Door"] is a path of two
      // places. A single place still becomes a path of one entry.
      if (action->is_string() || onePoint) {
        step.path.emplace_back();
        problem = ReadPlace(*action, step.path.back());
      } else if (action->is_array() && !action->empty()) {
        for (const Json& place : *action) {
          step.path.emplace_back();
          problem = ReadPlace(place, step.path.back());
          if (!problem.empty()) break;
        }
      } else {
        problem = "expects a place or a list of places";
      }
      break;
    }
    case StepKind::LookAt:
      problem = ReadPlace(*action, step.target);
      break;
  }
  // Problems found in the switch get the action's name here: {"walk": []} gives "'walk' expects a
  // place or a list of places". The option checks above return early, without it.
  return problem.empty() ? "" : "'" + actionName + "' " + problem;
}

}  // namespace

// An object name wins over the point. A point without a height shows just x and z, so the filler 0
// is not mistaken for a real height.
std::string Place::Describe() const {
  if (!object.empty()) return object;
  if (hasHeight)
    return "(" + Number(point.x) + ", " + Number(point.y) + ", " + Number(point.z) + ")";
  return "(" + Number(point.x) + ", " + Number(point.z) + ")";
}

std::string BotStep::Describe() const {
  switch (kind) {
    case StepKind::Tap:
      return "tap " + name;
    case StepKind::WaitScene:
      return "wait for the scene " + name;
    case StepKind::Wait:
      return "wait " + Number(seconds) + " s";
    case StepKind::WaitFor:
      return "wait for " + name;
    case StepKind::Walk: {
      std::string text = sprint ? "run to " : "walk to ";
      for (std::size_t i = 0; i < path.size(); ++i) {
        text += (i ? ", " : "") + path[i].Describe();
      }
      return text;
    }
    case StepKind::LookAt:
      return "look at " + target.Describe();
    case StepKind::Press:
      return "press " + name;
    case StepKind::Hold:
      return "hold " + name + " for " + Number(seconds) + " s";
    case StepKind::HoldOn:
      return "hold a finger on " + name + " for " + Number(seconds) + " s";
    case StepKind::Answer:
      return "answer the dialogue with " + name;
    case StepKind::Dial:
      return "solve the dial lock " + name;
    case StepKind::Keypad:
      return "type the code of " + code + " into " + name;
    case StepKind::WaitAway:
      return "wait until " + name + " walks away beyond " + Number(beyond) + " m";
    case StepKind::GetIn:
      return "get in with " + name;
    case StepKind::Drive: {
      std::string text = "drive to ";
      for (std::size_t i = 0; i < path.size(); ++i) {
        text += (i ? ", " : "") + path[i].Describe();
      }
      return text;
    }
    case StepKind::GetOut:
      return "get out with " + name;
  }
  // Reached only by a kind that has no case above.
  return "";
}

Platform::Result<BotPlan> ParseBotPlan(std::string_view text, std::string_view fileName) {
  const std::string file(fileName);
  auto parsed = Platform::ParseJsonWithLocation(text, fileName);
  if (!parsed.ok()) return Error{parsed.error()};  // "<file>:<line>:<column>: <why>"
  const Json& j = *parsed;
  // "Plans/Level1.json:12:3", where the value at `pointer` starts; the file alone if unknown.
  auto where = [&](const std::string& pointer) {
    // Searches the original text again, which happens only while an error is being built. The
    // pointer "" means the whole document and "/steps/2" the third step.
    const auto at = Platform::LocateJsonPointer(text, Json::json_pointer(pointer));
    if (!at) return file;
    return file + ":" + std::to_string(at->line) + ":" + std::to_string(at->column);
  };
  if (!j.is_object()) return Error{where("") + ": a plan is an object with \"steps\""};
  BotPlan plan;
  if (j.contains("name")) {
    if (!j["name"].is_string()) return Error{where("/name") + ": \"name\" is a text"};
    plan.name = j["name"].get<std::string>();
  }
  if (!j.contains("steps") || !j["steps"].is_array() || j["steps"].empty()) {
    // A missing "steps" has no value to point at, so the error then gives the position of the
    // whole document.
    return Error{where(j.contains("steps") ? "/steps" : "") +
                 ": \"steps\" is a list of at least one step"};
  }
  for (std::size_t i = 0; i < j["steps"].size(); ++i) {
    BotStep step;
    const std::string problem = ReadStep(j["steps"][i], step);
    if (!problem.empty()) {
      // The pointer counts from 0 and the message from 1: with i = 2 the place is looked up at
      // "/steps/2" and the text says "step 3".
      return Error{where("/steps/" + std::to_string(i)) + ": step " + std::to_string(i + 1) + ": " +
                   problem};
    }
    plan.steps.push_back(std::move(step));
  }
  return plan;
}

// Only a step's name is filled in; the code, the path and the target keep "{level}" as written.
void FillInLevel(BotPlan& plan, int level) {
  static constexpr std::string_view kKey = "{level}";
  const std::string number = std::to_string(level);
  for (BotStep& step : plan.steps) {
    // The search goes on behind the inserted number. With level 12, "Level{level}" matches at 5,
    // becomes "Level12", and the next search starts at 7.
    for (auto at = step.name.find(kKey); at != std::string::npos;
         at = step.name.find(kKey, at + number.size())) {
      step.name.replace(at, kKey.size(), number);
    }
  }
}

Platform::Result<BotPlan> LoadBotPlan(const std::filesystem::path& file) {
  const Platform::Result<std::string> text = Platform::ReadFile(file, kMaxPlanBytes);
  // Only a read failure needs the file name added here, since ParseBotPlan is given the name and
  // puts it in its own errors.
  if (!text.ok()) return Error{file.string() + ": can't be read: " + text.error()};
  return ParseBotPlan(*text, file.string());
}

}  // namespace Bot
