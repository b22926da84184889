// Adverts: the installation's settings, the card the offline advert draws over everything, and the
// components that keep an advert loaded and show it.
#include <string>

#include "game/ads/ads.h"
#include "game/ads/ads_initializer.h"
#include "game/ads/ads_settings.h"
#include "game/ads/offline_interstitial.h"
#include "game/localization/text_keys.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/app/engine.h"
#include "platform/ui/canvas.h"

namespace game {

using namespace platform;

namespace {

// Over the game's canvas and its panels: an advert covers the whole screen.
constexpr int kAdvertCanvasOrder = 50;

void buildCard(SceneContext& ctx, SceneObject& root, OfflineInterstitial& advert) {
  SceneObject& canvasObj = ctx.scene.create("AdvertCanvas", &root);
  canvasObj.tag = "UI";
  canvasObj.add<Canvas>()->sortingOrder = kAdvertCanvasOrder;
  SceneObject& card = ctx.ui.fill(canvasObj, "Card");
  // Opaque and taking every tap: nothing of the game shows through or reacts while it plays.
  ctx.ui.rect(card, ui::kInk);
  SceneObject& box = ctx.ui.panel(card, "Box", {0.5f, 0.5f}, {0, 60}, {960, 1300});
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -50}, {860, 130});
  ctx.ui.label(title, TextKeys::advert, 84, CASE_TYPE::UPPER, ui::kAccent);
  SceneObject& art = ctx.ui.node(box, "Art", {0.5f, 1}, {0, -210}, {760, 430});
  ctx.ui.image(art, "logo_art")->raycastTarget = false;
  SceneObject& pitch = ctx.ui.node(box, "Pitch", {0.5f, 1}, {0, -700}, {900, 220});
  ctx.ui.label(pitch, TextKeys::advert_pitch, 50, CASE_TYPE::UNFORMATTED);
  SceneObject& ring = ctx.ui.panel(box, "Countdown", {0.5f, 0}, {0, 90}, {220, 220}, ui::kInk);
  SceneObject& digits = ctx.ui.node(ring, "Seconds", {0.5f, 0.5f}, {0, 0}, {200, 200});
  advert.countdownText = ctx.ui.text(digits, "5", 130, ui::kAccent);
  ctx.ui.button(card, "SkipButton", {0.5f, 0}, {0, 110}, {600, 170}, ui::kPanel, "", TextKeys::skip,
                [a = &advert] { a->Skip(); });
  advert.card = &card;
}

}  // namespace

void buildAds(SceneContext& ctx) {
  AdsSettings settings;
  Resources& files = ctx.engine.resources();
  if (auto text = files.readFile(kAdsSettingsFile)) {
    std::string error;
    if (!parseAdsSettings(*text, files.path(kAdsSettingsFile), settings, error))
      ctx.engine.log().write(error + "; adverts are off");
  } else {
    ctx.engine.log().print(files.path(kAdsSettingsFile), ": cannot be read; adverts are off");
  }

  SceneObject& root = ctx.scene.create("Ads");
  // The service first: it is in place before the initializer asks for it.
  auto* advert = root.add<OfflineInterstitial>();
  auto* ads = root.add<Ads>();
  auto* init = root.add<AdsInitializer>();
  buildCard(ctx, root, *advert);
  ads->_androidAdUnitId = settings.androidAdUnitId;
  ads->_iOsAdUnitId = settings.iOsAdUnitId;
  ads->adsEnabled = settings.adsEnabled;
  ads->adsInit = init;
  init->_androidGameId = settings.androidGameId;
  init->_iOSGameId = settings.iOSGameId;
  init->_testMode = settings.testMode;
}

}  // namespace game
