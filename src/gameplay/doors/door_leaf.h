#pragma once
// The moving part of a house door or a garage, with its owner's sound: what both controllers do
// when the player tries, opens or closes them. A view over the controller's own fields, made
// where it is used, so each controller keeps its fields and names for the scene and the tests.

#include <string>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class DoorLeaf {
 public:
  // What operating the leaf plays: the triggers and speeds of its animator, the clips of its
  // sound, and the operation its owner runs a second after it is tried while locked.
  struct Moves {
    std::string_view openTrigger;
    float openSpeed = 1.0f;
    std::string_view closeTrigger;
    float closeSpeed = 1.0f;
    const std::string& openClip;
    const std::string& closeClip;
    const std::string& lockedClip;
  };
  static constexpr double kLockDelay = 1.0;  // seconds before the lock puzzle shows

  // `kind` ("door", "garage") names the leaf in warnings.
  DoorLeaf(Platform::Component& owner, std::string_view kind,
           Platform::Ref<Platform::Animator>& animator, Platform::Ref<Platform::AudioSource>& audio,
           bool useAudio);

  // Takes the animator of `pivot` and the owner's audio source, at `volume`.
  void Bind(const Platform::Ref<Platform::GameObject>& pivot, float volume);
  // Tries a locked leaf (its lock shows after kLockDelay, by `showLock`), opens a closed or
  // unlocked one, closes an open one; `state` follows.
  template <class State>
  void Operate(State& state, const Moves& moves, std::string_view showLock) {
    switch (state) {
      case State::Locked:
        owner_.Invoke(showLock, kLockDelay);
        Play(moves.lockedClip);
        break;
      case State::Unlocked:
      case State::Closed:
        state = State::Opened;
        SetTrigger(std::string(moves.openTrigger), moves.openSpeed);
        Play(moves.openClip);
        break;
      case State::Opened:
        state = State::Closed;
        SetTrigger(std::string(moves.closeTrigger), moves.closeSpeed);
        Play(moves.closeClip);
        break;
    }
  }
  // True when the player is farther than `distance` metres from the owner.
  bool LeftBehindBy(const Platform::Ref<Platform::GameObject>& player, float distance) const;
  // Shows the lock puzzle while the leaf is still locked: a lock solved while its showing was
  // pending must not come back over an open leaf.
  void ShowLock(bool locked, const Platform::Ref<Platform::GameObject>& lockObject) const;
  void SetTrigger(const std::string& trigger, float speed);
  void Play(const std::string& clip);
  void Stop();

 private:
  std::string Owner() const;

  Platform::Component& owner_;
  std::string_view kind_;
  Platform::Ref<Platform::Animator>& animator_;
  Platform::Ref<Platform::AudioSource>& audio_;
  bool useAudio_;
};
