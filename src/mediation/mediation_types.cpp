/*
 * Ties the library together at start-up: it first installs the settings link, then registers each
 * component class with the platform's type registry. It keeps no state of its own; the work is
 * done by the two calls it makes, and the list of classes is fixed here.
 */
#include "mediation/mediation_types.h"

#include "mediation/adapters/tg_admob.h"
#include "mediation/adapters/tg_applovin.h"
#include "mediation/adapters/tg_ironsource.h"
#include "mediation/analytics/tg_game_analytics.h"
#include "mediation/consent/tg_app_tracking.h"
#include "mediation/consent/tg_inmobi_choice.h"
#include "mediation/consent/tg_privacy_consent.h"
#include "mediation/core/tollgate.h"
#include "mediation/house_ads/tg_mirelads.h"
#include "mediation/house_ads/tg_spotlight_ad.h"
#include "mediation/settings/tg_remote_config.h"
#include "mediation/settings/tg_settings_link.h"
#include "platform/reflect/type_info.h"

void RegisterMediationTypes() {
  // The framework's settings hand platform, logs and brand to TGSettings through this link.
  MirelGames::Tollgate::InstallTGSettingsLink();
  // One line per component class, named as a template argument, so each class needs its header
  // included above.
  Platform::RegisterType<TG_RemoteConfig>();
  Platform::RegisterType<Tollgate>();
  Platform::RegisterType<TG_PrivacyConsent>();
  Platform::RegisterType<TG_InMobiChoice>();
  Platform::RegisterType<TG_AppTracking>();
  Platform::RegisterType<TG_GameAnalytics>();
  Platform::RegisterType<TG_AdMob>();
  Platform::RegisterType<TG_IronSource>();
  Platform::RegisterType<TG_AppLovin>();
  Platform::RegisterType<TG_MirelAds>();
  Platform::RegisterType<TG_SpotlightAd>();
}
