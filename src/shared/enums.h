/*
 * Gives the shared enumerations fixed numbers and pairs each with a compile-time table of its
 * member names. The tables specialise Platform::EnumTraits, so they stand in that namespace, after
 * the enums they refer to. Nothing ties an enum to its table automatically: a new member needs a
 * number in the first part and an entry in the second. Spelling matters beyond display, since
 * SharedUtils::IsBundleIdValid derives the word it looks for in a bundle id from a brand's name.
 */
#pragma once
// The enumerations shared by the framework, the mediation library and the server records.
// The numbers are the stored values; records that store text use the member names as spelled.

#include <array>
#include <cstdint>

#include "platform/reflect/enum_traits.h"

namespace MirelGames::Shared {

// UDP is a build target without a store page: SharedUtils::OpenAppURL returns for it without
// opening anything, while the other three each have their own link form.
enum class Platforms : std::int32_t { Google = 0, Apple = 1, Amazon = 2, UDP = 3 };

// Keep the explicit numbers when reordering, because a stored 0 must go on meaning Landscape.
enum class Orientation : std::int32_t { Landscape = 0, Portrait = 1 };

// The members run alphabetically, but the number is what counts. A new category takes the next
// free number, 17, even if its name sorts earlier; renumbering would turn a stored 9 from Puzzle
// into something else.
enum class ProjectCategory : std::int32_t {
  Action = 0,
  Adventure = 1,
  Arcade = 2,
  Board = 3,
  Card = 4,
  Casino = 5,
  Casual = 6,
  Education = 7,
  Music = 8,
  Puzzle = 9,
  Racing = 10,
  RolePlaying = 11,
  Simulation = 12,
  Sports = 13,
  Strategy = 14,
  Trivia = 15,
  Word = 16
};

// The publisher's labels. GreyharborLabs (10) publishes under Greyharbor's (9) bundle names.
enum class Brands : std::int32_t {
  Mirel = 0,
  Briskplay = 1,
  Nightowl = 2,
  Stonebridge = 3,
  Pixelroad = 4,
  Ravenfold = 5,
  Quickfox = 6,
  Lanternworks = 7,
  Tinyforge = 8,
  Greyharbor = 9,
  GreyharborLabs = 10
};

// The moments at which the game may show an ad.
enum class PlacementNames : std::int32_t {
  // Being 0, this is also what a ProjectSettingsLink::Placement holds before its name is set, so
  // MainMenu alone does not prove that a placement was filled in.
  MainMenu = 0,
  LevelSelection = 1,
  PlayerSelection = 2,
  LoadingScreen = 3,
  PauseScreen = 4,
  LevelComplete = 5,
  LevelFailed = 6,
  ModeSelection = 7,
  AppOpen = 8,
  MediumRectangle = 9,
  Banner = 10,
  FreeCoins = 11,
  RevivePlayer = 12
};

// Which ad source serves a placement; AUTO leaves it to the mediation library's priority list.
enum class Networks : std::int32_t { ADMOB = 0, MEDIATION = 1, AUTO = 10 };

}  // namespace MirelGames::Shared

namespace Platform {

// Kept in the same header as the enum so that code seeing Platforms also sees its names; a
// specialisation has to be declared before the first use that would instantiate the general
// template.
template <>
struct EnumTraits<MirelGames::Shared::Platforms> {
  // The array states no element type or size: both are deduced from the entries, so adding one
  // needs no count changed, but each must be the same EnumEntry type.
  static constexpr std::array entries{
      EnumEntry<MirelGames::Shared::Platforms>{MirelGames::Shared::Platforms::Google, "Google"},
      EnumEntry<MirelGames::Shared::Platforms>{MirelGames::Shared::Platforms::Apple, "Apple"},
      EnumEntry<MirelGames::Shared::Platforms>{MirelGames::Shared::Platforms::Amazon, "Amazon"},
      EnumEntry<MirelGames::Shared::Platforms>{MirelGames::Shared::Platforms::UDP, "UDP"}};
};

// These names must stay in step with Orientation by hand; the compiler does not report a member
// that has no entry.
template <>
struct EnumTraits<MirelGames::Shared::Orientation> {
  static constexpr std::array entries{EnumEntry<MirelGames::Shared::Orientation>{
                                          MirelGames::Shared::Orientation::Landscape, "Landscape"},
                                      EnumEntry<MirelGames::Shared::Orientation>{
                                          MirelGames::Shared::Orientation::Portrait, "Portrait"}};
};

template <>
struct EnumTraits<MirelGames::Shared::ProjectCategory> {
  using E = MirelGames::Shared::ProjectCategory;
  // Entries follow the enum's order, so here position equals value, from Action at 0 to Word at
  // 16.
  static constexpr std::array entries{EnumEntry<E>{E::Action, "Action"},
                                      EnumEntry<E>{E::Adventure, "Adventure"},
                                      EnumEntry<E>{E::Arcade, "Arcade"},
                                      EnumEntry<E>{E::Board, "Board"},
                                      EnumEntry<E>{E::Card, "Card"},
                                      EnumEntry<E>{E::Casino, "Casino"},
                                      EnumEntry<E>{E::Casual, "Casual"},
                                      EnumEntry<E>{E::Education, "Education"},
                                      EnumEntry<E>{E::Music, "Music"},
                                      EnumEntry<E>{E::Puzzle, "Puzzle"},
                                      EnumEntry<E>{E::Racing, "Racing"},
                                      EnumEntry<E>{E::RolePlaying, "RolePlaying"},
                                      EnumEntry<E>{E::Simulation, "Simulation"},
                                      EnumEntry<E>{E::Sports, "Sports"},
                                      EnumEntry<E>{E::Strategy, "Strategy"},
                                      EnumEntry<E>{E::Trivia, "Trivia"},
                                      EnumEntry<E>{E::Word, "Word"}};
};

// IsBundleIdValid lowers these names before searching, so Quickfox requires "quickfox" in the
// bundle id. Respelling an entry therefore changes which ids are accepted.
template <>
struct EnumTraits<MirelGames::Shared::Brands> {
  using E = MirelGames::Shared::Brands;
  static constexpr std::array entries{EnumEntry<E>{E::Mirel, "Mirel"},
                                      EnumEntry<E>{E::Briskplay, "Briskplay"},
                                      EnumEntry<E>{E::Nightowl, "Nightowl"},
                                      EnumEntry<E>{E::Stonebridge, "Stonebridge"},
                                      EnumEntry<E>{E::Pixelroad, "Pixelroad"},
                                      EnumEntry<E>{E::Ravenfold, "Ravenfold"},
                                      EnumEntry<E>{E::Quickfox, "Quickfox"},
                                      EnumEntry<E>{E::Lanternworks, "Lanternworks"},
                                      EnumEntry<E>{E::Tinyforge, "Tinyforge"},
                                      EnumEntry<E>{E::Greyharbor, "Greyharbor"},
                                      EnumEntry<E>{E::GreyharborLabs, "GreyharborLabs"}};
};

// These are the texts a server record carries in AdPlacement::PlacementName, so a changed spelling
// would no longer match the names in the replies.
template <>
struct EnumTraits<MirelGames::Shared::PlacementNames> {
  using E = MirelGames::Shared::PlacementNames;
  static constexpr std::array entries{EnumEntry<E>{E::MainMenu, "MainMenu"},
                                      EnumEntry<E>{E::LevelSelection, "LevelSelection"},
                                      EnumEntry<E>{E::PlayerSelection, "PlayerSelection"},
                                      EnumEntry<E>{E::LoadingScreen, "LoadingScreen"},
                                      EnumEntry<E>{E::PauseScreen, "PauseScreen"},
                                      EnumEntry<E>{E::LevelComplete, "LevelComplete"},
                                      EnumEntry<E>{E::LevelFailed, "LevelFailed"},
                                      EnumEntry<E>{E::ModeSelection, "ModeSelection"},
                                      EnumEntry<E>{E::AppOpen, "AppOpen"},
                                      EnumEntry<E>{E::MediumRectangle, "MediumRectangle"},
                                      EnumEntry<E>{E::Banner, "Banner"},
                                      EnumEntry<E>{E::FreeCoins, "FreeCoins"},
                                      EnumEntry<E>{E::RevivePlayer, "RevivePlayer"}};
};

template <>
struct EnumTraits<MirelGames::Shared::Networks> {
  // Position and value part ways here: AUTO is the third entry, at index 2, but its value is 10.
  // Look entries up by value, never by using the number as an index.
  static constexpr std::array entries{
      EnumEntry<MirelGames::Shared::Networks>{MirelGames::Shared::Networks::ADMOB, "ADMOB"},
      EnumEntry<MirelGames::Shared::Networks>{MirelGames::Shared::Networks::MEDIATION, "MEDIATION"},
      EnumEntry<MirelGames::Shared::Networks>{MirelGames::Shared::Networks::AUTO, "AUTO"}};
};

}  // namespace Platform
