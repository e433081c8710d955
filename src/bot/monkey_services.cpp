/*
 * Builds one random services script as JSON. RandomServiceProfile fills a section for each service
 * with the help of small functions, which draw from the monkey's generator. Each script takes
 * exactly 35 draws whatever comes out, so one more random key would shift the later choices of a
 * seeded run.
 */
#include "bot/monkey_services.h"

#include <string>

namespace Bot {

namespace {

using nlohmann::json;

// Times come from a few steps, from at once to longer than a person waits.
double Latency(MonkeyRandom& random) {
  return random.Pick({0.0, 0.25, 1.0, 3.0, 10.0});
}

json AdLoad(MonkeyRandom& random) {
  json format = json::object();
  // Filling half the time keeps ads on screen often enough to be tapped.
  format["load"] = random.Pick<std::string>({"fill", "fill", "fill", "noFill", "error", "empty"});
  format["latency"] = Latency(random);
  // Only an "error" load carries a message. Each of the three outcomes other than "fill" comes up
  // one time in six.
  if (format["load"] == "error") format["errorMessage"] = "Network error.";
  return format;
}

json FullScreenAd(MonkeyRandom& random, bool rewarded) {
  json format = AdLoad(random);
  format["show"] = random.Chance(0.2) ? "fail" : "ok";
  format["user"] = random.Chance(0.4) ? "wait" : "script";
  format["closeAfter"] = random.Pick({0.0, 0.5, 3.0, 10.0});
  format["click"] = random.Chance(0.2);
  // Only rewarded ads get these keys, and the others make no draws for them. closeEarlyAfter is
  // set even when watch is "full".
  if (rewarded) {
    format["watch"] = random.Chance(0.3) ? "early" : "full";
    format["videoLength"] = random.Pick({0.0, 1.0, 5.0, 30.0});
    format["closeEarlyAfter"] = random.Pick({0.0, 1.0, 2.0});
  }
  return format;
}

}  // namespace

json RandomServiceProfile(MonkeyRandom& random) {
  json admob = json::object();
  admob["initLatency"] = Latency(random);
  admob["appOpen"] = FullScreenAd(random, false);
  admob["interstitial"] = FullScreenAd(random, false);
  admob["rewarded"] = FullScreenAd(random, true);
  admob["banner"] = AdLoad(random);
  admob["mrec"] = AdLoad(random);

  json consent = json::object();
  consent["required"] = random.Chance(0.5);
  consent["latency"] = Latency(random);
  // The key is left out three times in four; an answer is drawn below in either case.
  if (random.Chance(0.25)) consent["failLoad"] = "The network connection was lost.";
  consent["answer"] = random.Pick<std::string>({"accept", "reject", "dismiss", "ccpa", "wait"});
  consent["answerDelay"] = random.Pick({0.0, 1.0, 5.0});

  json tracking = json::object();
  tracking["answer"] =
      random.Pick<std::string>({"authorized", "denied", "restricted", "notDetermined"});
  tracking["latency"] = Latency(random);

  json analytics = json::object();
  analytics["latency"] = Latency(random);
  analytics["failInitialize"] = random.Chance(0.25);

  return json{
      {"admob", admob}, {"consent", consent}, {"tracking", tracking}, {"analytics", analytics}};
}

}  // namespace Bot
