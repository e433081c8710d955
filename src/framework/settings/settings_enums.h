/*
 * Defines int32-backed enumerations with fixed numbers and gives each a table of value and text
 * pairs through EnumTraits. The numbers are written out, so reordering the enumerators does not
 * change them. The tables are kept by hand: a new enumerator compiles without an entry, so extend
 * its table in the same change.
 */
#pragma once
// Enumerations of the settings record and its build tooling.

#include <array>
#include <cstdint>

#include "platform/reflect/enum_traits.h"

namespace MirelGames::Briskwork::Settings {

// Which house-ad campaigns a project takes part in.
enum class CampaignType : std::int32_t {
  LocalCampaign = 0,
  BrandCampaign = 1,
  CategoryCampaign = 2,
  UniversalCampaign = 3
};

// Production builds hide the reset button and run the stricter pre-build checks.
enum class Stage : std::int32_t { TESTING = 0, PRODUCTION = 1 };

// Zero is REMOTE, so a value-initialised BuildLocations{} means REMOTE.
enum class BuildLocations : std::int32_t { REMOTE = 0, LOCAL = 1 };

// The two Android package formats; a value-initialised BuildTypes{} is AppBundle.
enum class BuildTypes : std::int32_t { AppBundle = 0, APK = 1 };

}  // namespace MirelGames::Briskwork::Settings

namespace Platform {

// A specialisation has to sit in a namespace enclosing the primary template, hence the return to
// Platform here.
template <>
struct EnumTraits<MirelGames::Briskwork::Settings::CampaignType> {
  using E = MirelGames::Briskwork::Settings::CampaignType;
  // The array's length is deduced from its initialisers, so a fifth entry needs no count changed.
  static constexpr std::array entries{EnumEntry<E>{E::LocalCampaign, "LocalCampaign"},
                                      EnumEntry<E>{E::BrandCampaign, "BrandCampaign"},
                                      EnumEntry<E>{E::CategoryCampaign, "CategoryCampaign"},
                                      EnumEntry<E>{E::UniversalCampaign, "UniversalCampaign"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Settings::Stage> {
  using E = MirelGames::Briskwork::Settings::Stage;
  static constexpr std::array entries{EnumEntry<E>{E::TESTING, "TESTING"},
                                      EnumEntry<E>{E::PRODUCTION, "PRODUCTION"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Settings::BuildLocations> {
  using E = MirelGames::Briskwork::Settings::BuildLocations;
  static constexpr std::array entries{EnumEntry<E>{E::REMOTE, "REMOTE"},
                                      EnumEntry<E>{E::LOCAL, "LOCAL"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Settings::BuildTypes> {
  using E = MirelGames::Briskwork::Settings::BuildTypes;
  static constexpr std::array entries{EnumEntry<E>{E::AppBundle, "AppBundle"},
                                      EnumEntry<E>{E::APK, "APK"}};
};

}  // namespace Platform
