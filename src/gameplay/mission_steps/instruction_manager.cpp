/*
 * Plays a scripted two-speaker dialogue as nested coroutines. Start opens an empty panel and hands
 * over to StartTheObjectiveInstruction, which keeps the running ChatDialogCoroutine in dialogue_
 * so that a restart can stop it. That routine walks the exchanges and waits for ShowText to type
 * each line; after the last it calls StopChatCoroutine, which brings up the OK button.
 * OkButtonOnClick then closes the panel and may report the objective. UI references left unset are
 * passed over, so the dialogue keeps its timing without them.
 */
#include "gameplay/mission_steps/instruction_manager.h"

#include "framework/game_controller/game_manager.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::GameManager;

namespace {

// Length of the first `characters` UTF-8 characters of `text`, in bytes.
std::size_t PrefixBytes(const std::string& text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < characters && at < text.size(); ++n) {
    // One step takes a lead byte and then its continuation bytes, those of the form 10xxxxxx, so a
    // cut does not split a character. For "é!", bytes C3 A9 21, one character gives 2 and two give
    // 3; asking for more stops at the end of the text.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// Counts the bytes that do not continue a character, so "é!" gives 2 for its 3 bytes. ShowText
// relies on this agreeing with PrefixBytes, as its last step must reach the whole line.
std::size_t CharacterCount(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

void InstructionManager::InstructionAttribute::Reflect(
    Platform::TypeBuilder<InstructionAttribute>& type) {
  type.Field("bossInstruction", &InstructionAttribute::bossInstruction)
      .Field("isReplay", &InstructionAttribute::isReplay, "the thief answers")
      .Field("replayMessage", &InstructionAttribute::replayMessage, "one chosen at random");
}

void InstructionManager::Reflect(Platform::TypeBuilder<InstructionManager>& type) {
  using C = InstructionManager;
  type.Field("isObjectiveBase", &C::isObjectiveBase, "Objective: OK completes an objective")
      .Field("instructionGameObject", &C::instructionGameObject, "the dialogue panel")
      .Field("instructionImage", &C::instructionImage)
      .Field("characterImage", &C::characterImage, "the speaker's portrait")
      .Field("instructionText", &C::instructionText)
      .Field("okButton", &C::okButton)
      .Field("bossSprite", &C::bossSprite, "sprite resource path")
      .Field("thiefSprite", &C::thiefSprite, "sprite resource path")
      .Field("instructionDelay", &C::instructionDelay, "seconds before the dialogue")
      .Field("instructionAttributeList", &C::instructionAttributeList)
      .Field("delay", &C::delay, "seconds per character; 0.1")
      .Field("fullText", &C::fullText)
      .Field("currentText", &C::currentText)
      .Field("audioSource", &C::audioSource, "the typing sound")
      .Operation("StartTheObjectiveInstruction", &C::StartTheObjectiveInstruction)
      .Operation("StopChatCoroutine", &C::StopChatCoroutine)
      .Operation("OkButtonOnClick", &C::OkButtonOnClick);
}

void InstructionManager::Start() {
  ShowLine("");
  ShowPanel();
  StartTheObjectiveInstruction();
}

void InstructionManager::StartTheObjectiveInstruction() {
  // One dialogue at a time: a restart drops the old typing and takes OK away until the end.
  StopCoroutine(dialogue_);
  if (okButton) okButton->gameObject().SetActive(false);
  dialogue_ = StartCoroutine(ChatDialogCoroutine());
}

Platform::Routine InstructionManager::ChatDialogCoroutine() {
  co_await Platform::WaitForSeconds{instructionDelay};
  ShowPanel();
  for (std::size_t i = 0; i < instructionAttributeList.size(); ++i) {
    // A copy, because the waits below span many frames and a reference would dangle if the list
    // were reallocated meanwhile.
    const InstructionAttribute exchange = instructionAttributeList[i];
    ShowPortrait(bossSprite);
    ShowPanel();
    co_await ShowText(exchange.bossInstruction);
    ShowLine(exchange.bossInstruction);
    co_await Platform::WaitForSeconds{kLinePause};
    if (!exchange.isReplay) continue;
    // Must come before the draw: with no answers, size() - 1 would wrap round to the largest
    // std::size_t and the index would be out of range.
    if (exchange.replayMessage.empty()) {
      Platform::LogWarning("InstructionManager on '" + gameObject().name + "': exchange " +
                           std::to_string(i + 1) + " has the thief answer, but no answers.");
      continue;
    }
    ShowPanel();
    ShowPortrait(thiefSprite);
    std::uniform_int_distribution<std::size_t> pick(0, exchange.replayMessage.size() - 1);
    const std::string answer = exchange.replayMessage[pick(random_)];
    co_await ShowText(answer);
    co_await Platform::WaitForSeconds{kLinePause};
    ShowLine(answer);
  }
  StopChatCoroutine();
}

Platform::Routine InstructionManager::ShowText(std::string TextString) {
  fullText = std::move(TextString);
  const std::size_t length = CharacterCount(fullText);
  // Runs length + 1 times, from the empty line to the full one: "Hi" shows "", "H" and "Hi", which
  // at a delay of 0.1 takes about 0.3 seconds.
  for (std::size_t i = 0; i <= length; ++i) {
    if (audioSource) audioSource->Play();  // from the start, each character
    currentText = fullText.substr(0, PrefixBytes(fullText, i));
    ShowLine(currentText);
    co_await Platform::WaitForSeconds{delay};
  }
}

void InstructionManager::StopChatCoroutine() {
  // Stops no coroutine, whatever the name suggests: called in the middle of a dialogue, it offers
  // OK while the typing goes on.
  if (okButton) okButton->gameObject().SetActive(true);
}

void InstructionManager::OkButtonOnClick() {
  // The flag outlives a restart of the dialogue, so a second run does not complete another
  // objective.
  if (isObjectiveBase == IsObjectiveBase::Objective && !objectiveCounted_) {
    objectiveCounted_ = true;
    GameManager::Instance().ObjectiveComplete();
  }
  if (instructionGameObject) instructionGameObject->SetActive(false);
}

void InstructionManager::ShowPanel() {
  if (instructionGameObject) instructionGameObject->SetActive(true);
}

void InstructionManager::ShowPortrait(const std::string& sprite) {
  if (characterImage) characterImage->sprite = sprite;
}

void InstructionManager::ShowLine(const std::string& line) {
  if (instructionText) instructionText->SetText(line);
}
