#pragma once
// The services script the monkey plays against: each call draws a new one, so ads fill or
// fail, load slowly or at once, fail to show, wait for a tap on Close or close themselves; the
// consent platform fails to load or gets any answer; tracking and analytics succeed or fail.
// Keys and values are those of docs/services-profile.md.

#include <nlohmann/json.hpp>

#include "bot/monkey_random.h"

namespace Bot {

nlohmann::json RandomServiceProfile(MonkeyRandom& random);

}  // namespace Bot
