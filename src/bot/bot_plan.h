#pragma once
// A plan the player bot follows: a list of steps, each an object with one action key.
//
//   {"name": "Level 1", "steps": [
//     {"waitScene": "GamePlay"},
//     {"tap": "StartButton"},                       // a UI button, by object name
//     {"walk": [[0, -6], "BackDoor"], "within": 1.3, "sprint": false},
//     {"lookAt": "BackDoor"},
//     {"press": "Interact"},                         // an on-screen touch button, one tap
//     {"hold": "Jump", "seconds": 0.5},
//     {"holdOn": "GreenButton", "seconds": 2.5},     // a finger on a 3D object on screen
//     {"wait": 1.0},
//     {"waitFor": "LevelComplete"},                  // an active object of that name
//     {"waitAway": "Guard", "beyond": 7},            // it walks away, farther than 7 m
//     {"answer": "DialogueOkButton"},                // the dialogue's OK, once it is over
//     {"dial": "DialLockPanel"},                     // repeat the lit sequences until solved
//     {"keypad": "KeypadPanel", "code": "CodeText"},  // type the code a text shows, then Enter
//     {"getIn": "SitInCarButton"},                   // tap it until the thief is driving
//     {"drive": [[5, -6], "Destination"], "within": 3},  // steer and pedal along the points
//     {"getOut": "GetOutButton"}]}                   // tap it until the thief is on foot
//
// Places are an object's name or world coordinates, [x, z] on the floor or [x, y, z]. Every
// step may carry "timeout" (seconds of real time, default 30) and "optional" (true: at the
// timeout the plan goes on with the next step). docs/bot-plans.md has the rest.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/result.h"

namespace Bot {

// A place in the level: an object found by name, or a fixed point.
struct Place {
  std::string object;  // empty: `point` is used
  glm::vec3 point{0.0f};
  bool hasHeight = false;  // [x, y, z] rather than [x, z]

  std::string Describe() const;
};

enum class StepKind {
  Tap,
  WaitScene,
  Wait,
  WaitFor,
  Walk,
  LookAt,
  Press,
  Hold,
  HoldOn,
  Answer,
  Dial,
  Keypad,
  WaitAway,
  GetIn,
  Drive,
  GetOut
};

struct BotStep {
  static constexpr float kDriveWithin = 3.0f;  // a drive's default arrival distance, metres
  StepKind kind = StepKind::Wait;
  std::string name;         // Tap, WaitScene, WaitFor, Press, Hold, HoldOn, Answer, Dial, Keypad,
                            // WaitAway, GetIn, GetOut: the button, scene, object or panel
  std::string code;         // Keypad: the object whose text holds the code
  std::vector<Place> path;  // Walk, Drive: the waypoints in order
  Place target;             // LookAt
  double seconds = 0.0;     // Wait, Hold, HoldOn
  float within = 0.5f;      // Walk, Drive: arrival distance at the last waypoint, metres
  bool sprint = false;      // Walk: hold the sprint button on the way
  float beyond = 6.0f;      // WaitAway: metres between the player and the object on the floor
  double timeout = 30.0;    // seconds of real time before the step fails
  bool optional = false;    // at the timeout the plan goes on instead of failing

  // "walk to BackDoor", "tap StartButton": for the bot's progress lines.
  std::string Describe() const;
};

struct BotPlan {
  std::string name;
  std::vector<BotStep> steps;
};

// Reads a plan; errors say where and why ("Plans/Level1.json:5:3: step 3: 'walk' ...").
Platform::Result<BotPlan> ParseBotPlan(std::string_view text, std::string_view fileName);
Platform::Result<BotPlan> LoadBotPlan(const std::filesystem::path& file);
// Writes `level` for every "{level}" in the steps' names (a menu plan's level button).
void FillInLevel(BotPlan& plan, int level);

}  // namespace Bot
