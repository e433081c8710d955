/*
 * Simulates a consent platform that loads, asks the player through a form and stores the decision
 * in the preferences. StartChoice leads to FinishLoad after the latency, and from there, or at a
 * caller's request, to ShowForm. A tap or the scripted timer ends in Answer, which closes the form
 * and schedules Decide, where the consent string and the events come from. Reports to the game
 * pass through Schedule and are delivered by OnAfterRoutines. Whether the player has answered is
 * told by the accepted key being present, not by its value.
 */
#include "platform/services/consent_platform.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "platform/log/log.h"
#include "platform/services/consent_form_overlay.h"
#include "platform/services/script_section.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

constexpr std::string_view kService = "consent";
constexpr double kDefaultLatency = 0.5;
constexpr double kDefaultAnswerDelay = 1.0;

// Names the setting for the call log. Disabled leaves the switch and shares the last return with
// any value outside the enum.
const char* GeographyName(ConsentDebugGeography geography) {
  switch (geography) {
    case ConsentDebugGeography::EEA:
      return "EEA";
    case ConsentDebugGeography::NotEEA:
      return "NotEEA";
    case ConsentDebugGeography::Disabled:
      break;
  }
  return "Disabled";
}

// Writes values most significant bit first.
class BitWriter {
 public:
  // Put(2, 6) appends 000010. Bits of the value above the given width are dropped without notice,
  // so the width must be large enough.
  void Put(std::uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
  }
  void PutBit(bool bit) { bits_.push_back(bit); }
  // Base64url without padding, the bits padded with zeros to whole bytes.
  std::string ToBase64Url() {
    while (bits_.size() % 8 != 0) bits_.push_back(false);
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // Takes six bits per character and reads zeros past the end: 8 bits give two characters, the
    // second made of the last 2 bits and four zeros.
    for (std::size_t i = 0; i < bits_.size(); i += 6) {
      int index = 0;
      for (std::size_t j = 0; j < 6; ++j) {
        index = (index << 1) | (i + j < bits_.size() && bits_[i + j] ? 1 : 0);
      }
      text.push_back(kAlphabet[index]);
    }
    return text;
  }

 private:
  std::vector<bool> bits_;
};

}  // namespace

std::string ConsentPing::ToString() const {
  return std::string("{gdprApplies: ") + (gdprApplies ? "true" : "false") +
         ", cmpLoaded: " + (cmpLoaded ? "true" : "false") + "}";
}

// Packs the fields in the fixed order and widths of the consent string; a reader finds them by
// position, so a changed width shifts all that follows. The part before the vendors takes 213
// bits. A refusal adds 2 x 17 + 12 for 259 bits, padded to 264, or 44 characters; a consent adds 2
// x 772 + 12 for 1769, padded to 1776, or 296 characters.
std::string ConsentPlatform::BuildTCString(bool accepted, std::int64_t createdDeciseconds) {
  constexpr int kCmpId = 10;
  constexpr int kGoogleVendorId = 755;
  BitWriter bits;
  bits.Put(2, 6);  // version
  bits.Put(static_cast<std::uint64_t>(createdDeciseconds), 36);
  bits.Put(static_cast<std::uint64_t>(createdDeciseconds), 36);  // last updated
  bits.Put(kCmpId, 12);
  bits.Put(1, 12);                                           // CMP version
  bits.Put(1, 6);                                            // consent screen
  // Six bits per letter, counted from A: E is 4 and N is 13, so the field holds 4 x 64 + 13 = 269.
  bits.Put(('E' - 'A') << 6 | ('N' - 'A'), 12);              // language "EN"
  bits.Put(150, 12);                                         // vendor list version
  bits.Put(4, 6);                                            // policy version
  bits.PutBit(true);                                         // service specific
  bits.PutBit(false);                                        // standard texts
  bits.Put(0, 12);                                           // special feature opt-ins
  // Purpose 1 is the highest of the 24 bits. 0xFFC000 is ten ones and fourteen zeros; 0x7FC000
  // below lacks the top one and so leaves out purpose 1.
  const std::uint64_t purposes = accepted ? 0xFFC000u : 0u;  // purposes 1 to 10
  bits.Put(purposes, 24);                                    // purpose consents
  bits.Put(accepted ? 0x7FC000u : 0u, 24);         // legitimate interests, purposes 2 to 10
  bits.PutBit(false);                              // purpose one treatment
  bits.Put(('A' - 'A') << 6 | ('A' - 'A'), 12);    // publisher country "AA"
  for (int section = 0; section < 2; ++section) {  // vendor consents, vendor interests
    if (accepted) {
      // The highest vendor id comes first and tells a reader how many bits follow. Here that is
      // 755 bits with only the last one set; a refusal writes 0 and no vendor bits.
      bits.Put(kGoogleVendorId, 16);
      bits.PutBit(false);  // a bit field
      for (int id = 1; id <= kGoogleVendorId; ++id) bits.PutBit(id == kGoogleVendorId);
    } else {
      bits.Put(0, 16);
      bits.PutBit(false);
    }
  }
  bits.Put(0, 12);  // publisher restrictions
  return bits.ToBase64Url();
}

ConsentPlatform::ConsentPlatform(Engine& engine) : engine_(engine) {}

ConsentPlatform::~ConsentPlatform() = default;

double ConsentPlatform::Latency() const {
  return ScriptSection(kService, engine_.System<ServiceProfile>().Section(kService))
      .Seconds("latency", kDefaultLatency);
}

// Even a delay of 0.0 goes through the queue, so a caller's callback does not run inside the call
// that asked for it.
void ConsentPlatform::Schedule(double delay, std::function<void()> deliver) {
  pending_.Add(engine_.time().unscaledTime + delay, std::move(deliver));
}

void ConsentPlatform::OnAfterRoutines() {
  const double now = engine_.time().unscaledTime;
  pending_.DeliverDue(now);
}

void ConsentPlatform::StartChoice(std::string_view publisherCode,
                                  const ConsentRequestParameters& parameters) {
  engine_.System<ServiceCallLog>().Record(
      kService, "StartChoice",
      {{"pCode", std::string(publisherCode)},
       {"underAge", parameters.tagForUnderAgeOfConsent ? "true" : "false"},
       {"debugGeography", GeographyName(parameters.debugGeography)},
       {"advertisingIdPrompt", parameters.advertisingIdPrompt ? "true" : "false"}});
  // A start is refused while one is under way or after one has succeeded. After a failed load both
  // flags are false, so the game may try again.
  if (starting_ || loaded_) {
    LogWarning("ConsentPlatform: already started; the second start is ignored.");
    return;
  }
  starting_ = true;
  loadFailed_ = false;
  parameters_ = parameters;
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  std::string failure = script.String("failLoad", "");
  // An empty publisher code takes the place of whatever failure the script names.
  if (publisherCode.empty()) failure = "The publisher code is empty.";
  if (!failure.empty()) {
    Schedule(Latency(), [this, failure] {
      starting_ = false;
      loadFailed_ = true;
      OnCmpLoadFailed.Invoke(failure);
    });
    return;
  }
  Schedule(Latency(), [this] { FinishLoad(); });
}

// Settles whether GDPR applies, announces the load, then decides whether to ask. A debug geography
// overrides the script; with Disabled the script's "required" decides, and false is its default.
void ConsentPlatform::FinishLoad() {
  starting_ = false;
  loaded_ = true;
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  switch (parameters_.debugGeography) {
    case ConsentDebugGeography::EEA:
      gdprApplies_ = true;
      break;
    case ConsentDebugGeography::NotEEA:
      gdprApplies_ = false;
      break;
    case ConsentDebugGeography::Disabled:
      gdprApplies_ = script.Bool("required", false);
      break;
  }
  // Stored before the event so that a listener can already read it from the preferences.
  engine_.preferences().SetInt(kGdprAppliesKey, gdprApplies_ ? 1 : 0);
  OnCmpLoaded.Invoke(ConsentPing{gdprApplies_, true});

  const bool answered = engine_.preferences().HasKey(kAcceptedKey);
  if (gdprApplies_ && !answered && parameters_.tagForUnderAgeOfConsent) {
    // A child cannot consent: the platform records a refusal without asking.
    Decide(false);
    return;
  }
  // The form opens if ForceDisplayUI asked for it during the load, or if GDPR applies and no
  // answer is stored.
  if (showAfterLoad_ || (gdprApplies_ && !answered)) {
    showAfterLoad_ = false;
    ShowForm();
  }
}

// True means the form is showing or will open once the load succeeds. Once loaded, it shows the
// form even if GDPR does not apply or an answer is already stored.
bool ConsentPlatform::ForceDisplayUI() {
  engine_.System<ServiceCallLog>().Record(kService, "ForceDisplayUI");
  if (formShowing_) return true;
  if (!loaded_) {
    if (loadFailed_) {
      LogWarning("ConsentPlatform: the form cannot be shown: the platform failed to load.");
      return false;
    }
    if (!starting_) {
      LogWarning("ConsentPlatform: the form cannot be shown before the platform is started.");
      return false;
    }
    showAfterLoad_ = true;
    return true;
  }
  ShowForm();
  return true;
}

void ConsentPlatform::LoadAndShowConsentFormIfRequired(DismissCallback onDismissed) {
  engine_.System<ServiceCallLog>().Record(kService, "LoadAndShowConsentFormIfRequired");
  // Any other status, Unknown before the load included, calls back without an error and without a
  // form.
  if (consentStatus() != ConsentStatus::Required) {
    Schedule(0.0, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(std::nullopt);
    });
    return;
  }
  // Several callers may wait for the same form: they gather in one list and are all called back
  // when it closes.
  if (onDismissed) dismissCallbacks_.push_back(std::move(onDismissed));
  if (!formShowing_) ShowForm();
}

// Unlike the call above it does not look at the status, so a player who has answered can change
// the answer. Before the load it reports an error text instead.
void ConsentPlatform::ShowPrivacyOptionsForm(DismissCallback onDismissed) {
  engine_.System<ServiceCallLog>().Record(kService, "ShowPrivacyOptionsForm");
  if (!loaded_) {
    Schedule(0.0, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(std::string("The consent platform has not loaded yet."));
    });
    return;
  }
  if (onDismissed) dismissCallbacks_.push_back(std::move(onDismissed));
  if (!formShowing_) ShowForm();
}

ConsentStatus ConsentPlatform::consentStatus() const {
  if (!loaded_) return ConsentStatus::Unknown;
  if (!gdprApplies_) return ConsentStatus::NotRequired;
  // Obtained means answered, not agreed: a refusal stores the key as well.
  return engine_.preferences().HasKey(kAcceptedKey) ? ConsentStatus::Obtained
                                                    : ConsentStatus::Required;
}

bool ConsentPlatform::IsConsentFormAvailable() const {
  return loaded_ && gdprApplies_;
}

std::optional<std::string> ConsentPlatform::GetTCString() const {
  engine_.System<ServiceCallLog>().Record(kService, "GetTCString");
  if (!engine_.preferences().HasKey(kTCStringKey)) return std::nullopt;
  return engine_.preferences().GetString(kTCStringKey);
}

// Back to the state before StartChoice, which can then be called again. Scheduled reports and
// waiting callbacks are dropped without being called.
void ConsentPlatform::Reset() {
  engine_.System<ServiceCallLog>().Record(kService, "Reset");
  Preferences& prefs = engine_.preferences();
  prefs.DeleteKey(kTCStringKey);
  prefs.DeleteKey(kGdprAppliesKey);
  prefs.DeleteKey(kAcceptedKey);
  prefs.DeleteKey(kCCPAKey);
  CloseForm();
  pending_.Clear();
  dismissCallbacks_.clear();
  starting_ = loaded_ = loadFailed_ = gdprApplies_ = showAfterLoad_ = false;
}

void ConsentPlatform::ShowForm() {
  formShowing_ = true;
  // Gives each form its own number, so a timer started for an earlier form can tell that it is out
  // of date.
  ++formGeneration_;
  overlay_ = std::make_unique<ConsentFormOverlay>(engine_,
                                                  [this](ConsentAnswer answer) { Answer(answer); });
  // The platform reports the form in its own turn, whoever asked for it.
  Schedule(0.0, [this] { OnCmpShown.Invoke(ConsentPing{gdprApplies_, true}); });
  ScheduleScriptedAnswer();
}

void ConsentPlatform::ScheduleScriptedAnswer() {
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  const std::string answer =
      script.Choice("answer", "accept", {"accept", "reject", "dismiss", "ccpa", "wait"});
  if (answer == "wait") return;  // a person or the bot answers
  const double delay = script.Seconds("answerDelay", kDefaultAnswerDelay);
  const std::string ccpa = script.String("ccpaString", "1YNN");
  const std::uint64_t generation = formGeneration_;
  Schedule(delay, [this, answer, generation, ccpa] {
    // If form 1 is closed by a tap and form 2 opens before the first timer ends, that timer finds
    // 2 where it holds 1 and leaves form 2 alone.
    if (!formShowing_ || formGeneration_ != generation) return;  // answered by a tap already
    // This outcome bypasses Answer and Decide: it stores its own text but no consent string and no
    // accepted key, so the consent status stays as it was.
    if (answer == "ccpa") {
      CloseForm();
      std::vector<DismissCallback> waiting;
      // The list is emptied before the callbacks run, so one that asks for another form joins a
      // new list and not the one being walked.
      waiting.swap(dismissCallbacks_);
      engine_.preferences().SetString(kCCPAKey, ccpa);
      OnCCPAConsentReceived.Invoke(ccpa);
      for (auto& callback : waiting) callback(std::nullopt);
      return;
    }
    Answer(answer == "accept"   ? ConsentAnswer::Accept
           : answer == "reject" ? ConsentAnswer::Reject
                                : ConsentAnswer::Dismiss);
  });
}

// Leaves the waiting callbacks alone; whoever closes the form must call them or drop them.
void ConsentPlatform::CloseForm() {
  formShowing_ = false;
  overlay_.reset();
}

void ConsentPlatform::Answer(ConsentAnswer answer) {
  // Indexed by the answer's number, so the names must stay in the order of the ConsentAnswer
  // values.
  const char* names[] = {"accept", "reject", "dismiss"};
  engine_.System<ServiceCallLog>().Record(kService, "Answer",
                                          {{"answer", names[static_cast<int>(answer)]}});
  if (!formShowing_) {
    LogWarning("ConsentPlatform: no consent form is showing; the answer is ignored.");
    return;
  }
  CloseForm();
  // The form goes at the tap; the platform reports the answer in its own turn, to the callers
  // that were waiting for this form.
  auto waiting = std::make_shared<std::vector<DismissCallback>>();
  // Takes the callers of this form away at once: one that asks for a new form before the report
  // goes out waits for that form instead.
  waiting->swap(dismissCallbacks_);
  Schedule(0.0, [this, answer, waiting] {
    // A dismissal stores nothing, so a required consent stays required. For the other answers
    // Decide runs before the callbacks, which can then read the new status.
    if (answer == ConsentAnswer::Dismiss) {
      OnFormDismissed.Invoke();
    } else {
      Decide(answer == ConsentAnswer::Accept);
    }
    for (auto& callback : *waiting) callback(std::nullopt);
  });
}

void ConsentPlatform::Decide(bool accepted) {
  // Tenths of a second on the unscaled clock, rounded down: 12.34 seconds become 123.
  const auto deciseconds = static_cast<std::int64_t>(engine_.time().unscaledTime * 10.0);
  ConsentDecision decision{accepted, BuildTCString(accepted, deciseconds)};
  Preferences& prefs = engine_.preferences();
  // Both keys are written before the events, so a listener that asks for the status or the string
  // gets the new decision. The three events carry the same decision.
  prefs.SetString(kTCStringKey, decision.tcString);
  prefs.SetInt(kAcceptedKey, accepted ? 1 : 0);
  OnReceiveIABVendorConsent.Invoke(decision);
  OnReceiveNonIABVendorConsent.Invoke(decision);
  OnReceiveAdditionalConsent.Invoke(decision);
}

}  // namespace Platform
