/*
 * Defines numbered enumerations and, for each, a table that pairs its values with their names.
 * Code works with the enumerations, while the EnumTraits specialisations in namespace Platform
 * supply the names to the reflection layer. The two halves are kept in step by hand: a new
 * enumerator needs a number in the first half and an entry in the second.
 */
#pragma once
// The framework's shared enumerations. The numbers are the stored values; the scene names are
// also the names scenes are loaded by, so the game's scenes carry exactly these names.

#include <array>
#include <cstdint>

#include "platform/reflect/enum_traits.h"

namespace MirelGames::Briskwork::Generic {

// Renaming a scene means changing the enumerator, its string in the table below and the scene in
// the game together. A new scene takes the next free number, 6, since renumbering would make
// stored values point at other scenes.
enum class Scenes : std::int32_t {
  SplashScreen = 0,
  LoadingScreen = 1,
  MainMenu = 2,
  LevelSelection = 3,
  PlayerSelection = 4,
  GamePlay = 5
};

enum class GameMode : std::int32_t { LevelMode = 0, SurvivalMode = 1, SandboxMode = 2 };

// None is 0, so a zero-initialised value reads as no state rather than as a pause or a result.
enum class GameState : std::int32_t {
  None = 0,
  GamePaused = 1,
  GameResumed = 2,
  GameWin = 3,
  GameLoose = 4
};

enum class SoundType : std::int32_t {
  GameSplash = 0,
  MenusMusic = 1,
  GamePlayMusic = 2,
  LevelComplete = 3,
  LevelFailed = 4,
  ButtonPressed = 5,
  CountDown = 6,
  VirtualItemPurchased = 7,
  CurrencyItemPurchase = 8
};

enum class ItemPurchaseTypes : std::int32_t {
  None = 0,
  LevelBased = 1,
  VirtualItem = 2,
  CurrencyItem = 3,
  VirtualOrCurrencyItem = 4
};

// Coins is both 0 and the default of RewardData::RewardType, so a reward whose type was never set
// counts as coins.
enum class CurrencyTypes : std::int32_t { Coins = 0, Gems = 1 };

}  // namespace MirelGames::Briskwork::Generic

namespace Platform {

// A specialisation has to be visible before the first use that would instantiate the general
// template. Sharing a header with the enumeration means that code which sees the one also sees the
// other.
template <>
struct EnumTraits<MirelGames::Briskwork::Generic::Scenes> {
  using E = MirelGames::Briskwork::Generic::Scenes;
  // The array's length is deduced from the entries, so an enumerator forgotten here still compiles
  // and merely has no name in the table.
  static constexpr std::array entries{EnumEntry<E>{E::SplashScreen, "SplashScreen"},
                                      EnumEntry<E>{E::LoadingScreen, "LoadingScreen"},
                                      EnumEntry<E>{E::MainMenu, "MainMenu"},
                                      EnumEntry<E>{E::LevelSelection, "LevelSelection"},
                                      EnumEntry<E>{E::PlayerSelection, "PlayerSelection"},
                                      EnumEntry<E>{E::GamePlay, "GamePlay"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Generic::GameMode> {
  using E = MirelGames::Briskwork::Generic::GameMode;
  static constexpr std::array entries{EnumEntry<E>{E::LevelMode, "LevelMode"},
                                      EnumEntry<E>{E::SurvivalMode, "SurvivalMode"},
                                      EnumEntry<E>{E::SandboxMode, "SandboxMode"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Generic::GameState> {
  using E = MirelGames::Briskwork::Generic::GameState;
  static constexpr std::array entries{
      EnumEntry<E>{E::None, "None"}, EnumEntry<E>{E::GamePaused, "GamePaused"},
      EnumEntry<E>{E::GameResumed, "GameResumed"}, EnumEntry<E>{E::GameWin, "GameWin"},
      EnumEntry<E>{E::GameLoose, "GameLoose"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Generic::SoundType> {
  using E = MirelGames::Briskwork::Generic::SoundType;
  static constexpr std::array entries{
      EnumEntry<E>{E::GameSplash, "GameSplash"},
      EnumEntry<E>{E::MenusMusic, "MenusMusic"},
      EnumEntry<E>{E::GamePlayMusic, "GamePlayMusic"},
      EnumEntry<E>{E::LevelComplete, "LevelComplete"},
      EnumEntry<E>{E::LevelFailed, "LevelFailed"},
      EnumEntry<E>{E::ButtonPressed, "ButtonPressed"},
      EnumEntry<E>{E::CountDown, "CountDown"},
      EnumEntry<E>{E::VirtualItemPurchased, "VirtualItemPurchased"},
      EnumEntry<E>{E::CurrencyItemPurchase, "CurrencyItemPurchase"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Generic::ItemPurchaseTypes> {
  using E = MirelGames::Briskwork::Generic::ItemPurchaseTypes;
  // None has an entry too, so an unset purchase type still has a name.
  static constexpr std::array entries{
      EnumEntry<E>{E::None, "None"}, EnumEntry<E>{E::LevelBased, "LevelBased"},
      EnumEntry<E>{E::VirtualItem, "VirtualItem"}, EnumEntry<E>{E::CurrencyItem, "CurrencyItem"},
      EnumEntry<E>{E::VirtualOrCurrencyItem, "VirtualOrCurrencyItem"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Generic::CurrencyTypes> {
  using E = MirelGames::Briskwork::Generic::CurrencyTypes;
  static constexpr std::array entries{EnumEntry<E>{E::Coins, "Coins"},
                                      EnumEntry<E>{E::Gems, "Gems"}};
};

}  // namespace Platform
