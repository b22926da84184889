/*
 * Copies the player's progress between the live controllers and the settings store, one key per
 * value. On the first frame the load fills the controllers, and UpdateUI then has them apply and
 * show the values; from then on SaveGame, or one of its public parts, writes them back. The load
 * has to come first, because a save made before it would put the scene's starting values over the
 * stored progress. Saving and loading must agree on every key name, and both skip a controller
 * that does not exist.
 */
#include "game/save/save_controller.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <string>

#include "game/audio/audio_cotroller.h"
#include "game/flow/money_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/car_change_controller.h"
#include "game/player/car_count.h"
#include "game/player/car_stats.h"
#include "game/progress/achievement_controller.h"
#include "game/progress/boss_bounty.h"
#include "game/progress/bounties_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/progress/trophy_achievement.h"
#include "game/road/object_pooler.h"
#include "game/shop/shop_controller.h"
#include "platform/core/application.h"
#include "platform/core/scene.h"
#include "platform/render/world_text.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace game {

SaveController* SaveController::instance = nullptr;

namespace {

// "carGun" + 3 -> "carGun3", in a buffer: a save makes no allocation.
struct IndexedKey {
  char buffer[40];
  // Points into this object's own buffer, so a copied key would still look at the first one's
  // characters. Here each key is a temporary that lives until the call it is passed to has
  // returned.
  std::string_view view;
  IndexedKey(std::string_view stem, int index) {
    std::size_t n = 0;
    // The stem is cut at 28 characters, which keeps 12 for the number; the longest int,
    // -2147483648, takes 11, so to_chars has room for it.
    for (char c : stem)
      if (n < sizeof buffer - 12) buffer[n++] = c;
    const auto result = std::to_chars(buffer + n, buffer + sizeof buffer, index);
    view = std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
  }
};

constexpr int kMaxLevel = ShopController::kMaxLevel;
// The order pairs with PaidFlags: entry 0 is "car2" here and car2Paid there. A greater
// kLockedCarCount would leave null entries in both arrays until each gets its new name.
constexpr const char* kPaidKeys[kLockedCarCount] = {"car2", "car3", "car4", "car5"};

bool* PaidFlags(AchievementController& a, int set) {
  bool* flags[kLockedCarCount] = {&a.car2Paid, &a.car3Paid, &a.car4Paid, &a.car5Paid};
  return flags[set];
}

CarStats* StatsOf(const CarChangeController& cars, std::size_t i) {
  return cars.cars[i] ? cars.cars[i]->get<CarStats>() : nullptr;
}

// Null when actualCar is outside the list or its slot has no stats: with five cars, -1 and 5 both
// give null, and the caller skips the car.
CarStats* CurrentCarStats() {
  const CarChangeController* cars = CarChangeController::instance;
  if (!cars || cars->actualCar < 0 || static_cast<std::size_t>(cars->actualCar) >= cars->cars.size()) return nullptr;
  return StatsOf(*cars, static_cast<std::size_t>(cars->actualCar));
}

}  // namespace

// Null when the scene has no settings store. The save methods test for it; ReadInt and
// ReadDistance do not, and count on LoadGame having turned back first.
platform::SettingsStore* SaveController::store() const { return scene().service<platform::SettingsStore>(); }

// Start-up: the save is read before anything else can write it; then the game asks for 120 frames a
// second and shows its version.
void SaveController::onFirstFrame() {
  LoadGame();
  LoadOneText();
  platform::Application* app = scene().service<platform::Application>();
  if (!app) return;
  app->targetFrameRate = 120;
  if (versionText) versionText->text = app->version;
}

void SaveController::LoadOneText() {
  if (!ObjectPooler::instance) return;
  platform::SceneObject* text =
      ObjectPooler::instance->SpawnFromPool("text", object().transform.position(), platform::Quat::identity());
  if (!text) return;
  auto* t = text->get<platform::WorldText>();
  // Not a floating text (a stand-in pool): nothing to warm up, so it goes straight back.
  if (!t) {
    text->SetActive(false);
    return;
  }
  // One space at full opacity: the text counts as visible, yet the player sees nothing.
  t->color.a = 1;
  t->text.assign(1, ' ');
}

// ---- writing

void SaveController::SaveGame() {
  SaveMoney();
  SaveOnboarded();
  SaveScore();
  saveCarAchievements();
  saveCarStats();
  saveAudioSettings();
  SaveTrophyAchievements();
  SaveBounties();
}

void SaveController::SaveMoney() {
  platform::SettingsStore* s = store();
  // This key also marks that a saved game exists: once it is there, even at 0 coins, the next
  // start reads the other keys too, and numbers not yet written come back as 0, or 1 for the
  // level.
  if (s && MoneyController::instance) s->SetInt("Money", MoneyController::instance->money);
}

void SaveController::SaveOnboarded() {
  platform::SettingsStore* s = store();
  if (s && OnboardingController::instance) s->SetInt("Onboarded", OnboardingController::instance->Onboarded);
}

void SaveController::SaveScore() {
  platform::SettingsStore* s = store();
  const ScoreController* sc = ScoreController::instance;
  if (!s || !sc) return;
  // Some keys do not carry the field's name: QuestDistance is OverallDistance, QuestCars is
  // OverallKilledCars, StartDist is saveDistance. loadScore has the same pairs, and a key renamed
  // in one place would read back as 0.
  s->SetFloat("QuestDistance", sc->OverallDistance);
  s->SetFloat("BestDistance", sc->BestDistance);
  // The result screen's best is written there, on a new best; its key is made here, with the rest,
  // so that a save file's first new best, minutes into play, writes in place.
  if (!s->HasKey("BestScore")) s->SetFloat("BestScore", 0);
  s->SetInt("QuestCars", sc->OverallKilledCars);
  s->SetInt("QuestPolice", sc->policeCars);
  s->SetInt("QuestBoosters", sc->boosters);
  s->SetInt("Level", sc->level);
  s->SetFloat("StartDist", sc->saveDistance);
  s->SetInt("Heals", sc->heals);
  s->SetInt("Nitros", sc->nitros);
  s->SetInt("Lasers", sc->lasers);
  s->SetInt("Rockets", sc->rockets);
  s->SetInt("Revives", sc->revives);
}

void SaveController::saveCarAchievements() {
  platform::SettingsStore* s = store();
  AchievementController* a = AchievementController::instance;
  if (!s || !a) return;
  for (int set = 0; set < kLockedCarCount; ++set) s->SetInt(kPaidKeys[set], *PaidFlags(*a, set) ? 1 : 0);
}

void SaveController::saveCarStats() {
  platform::SettingsStore* s = store();
  const CarChangeController* cars = CarChangeController::instance;
  const ShopController* shop = ShopController::instance;
  // Without the shop nothing is written, not even the cars' levels, as the current car's newest
  // ones are held there.
  if (!s || !shop) return;
  // The shop holds the current car's levels; its CarStats gets them before the cars are written.
  if (CarStats* current = CurrentCarStats()) current->LoadStatsFromController();
  if (cars) {
    for (std::size_t i = 0; i < cars->cars.size(); ++i) {
      const CarStats* stats = StatsOf(*cars, i);
      // A slot without stats is passed over but keeps its number: with stats in slots 0 and 2 the
      // keys are carGun0 and carGun2. Levels therefore follow the slot, and a reordered list would
      // hand them to other cars.
      if (!stats) continue;
      const int index = static_cast<int>(i);
      s->SetInt(IndexedKey("carShield", index).view, stats->shield);
      s->SetInt(IndexedKey("carGun", index).view, stats->gun);
      s->SetInt(IndexedKey("carDoubleGun", index).view, stats->doubleGun);
    }
  }
  s->SetInt("carMagnet", shop->magnet);
  s->SetInt("carLaser", shop->laser);
  s->SetInt("carNitro", shop->nitro);
  s->SetInt("carRocket", shop->rocket);
  s->SetInt("carHeal", shop->heal);
  s->SetInt("carRapidShot", shop->rapidshot);
}

void SaveController::saveAudioSettings() {
  platform::SettingsStore* s = store();
  const AudioCotroller* audio = AudioCotroller::instance;
  if (!s || !audio) return;
  s->SetInt("audioMute", audio->audioMute ? 1 : 0);
  s->SetInt("soundMute", audio->soundMute ? 1 : 0);
}

// ---- reading

int SaveController::ReadInt(std::string_view key, int lo, int hi) const {
  // A missing key reads as 0 and is then held to the range like a stored value, so an absent Level
  // gives 1 and a log line.
  const int stored = store()->GetInt(key, 0);
  const int value = stored < lo ? lo : (stored > hi ? hi : stored);
  // Only the returned value is mended. The store keeps the old one until the next save, so each
  // load before that logs it again.
  if (value != stored) LogMended(key, std::to_string(stored), std::to_string(value));
  return value;
}

void SaveController::LogMended(std::string_view key, const std::string& stored, const std::string& read) const {
  std::string line = "Saved game: ";
  // Added by length, because a key from IndexedKey has no closing zero. A finished line reads:
  // Saved game: Level was 0, read as 1.
  line.append(key.data(), key.size());
  line += " was " + stored + ", read as " + read + ".";
  scene().log().write(line);
}

float SaveController::ReadDistance(std::string_view key) const {
  const float stored = store()->GetFloat(key, 0);
  // The finite test is what stops infinity, which would pass stored >= 0; NaN and negatives such
  // as -3 also fall through to 0. There is no upper limit.
  if (std::isfinite(stored) && stored >= 0) return stored;
  LogMended(key, std::to_string(stored), "0");
  return 0;
}

void SaveController::LoadGame() {
  const platform::SettingsStore* s = store();
  // No "Money": the first start. Everything keeps its scene values (the tutorial's flag at 0), the
  // start screen is the instructions, and the first save writes the rest.
  if (!s || !s->HasKey("Money")) {
    if (OnboardingController::instance) OnboardingController::instance->UpdateUI();
    return;
  }
  if (MoneyController::instance) MoneyController::instance->money = ReadInt("Money", 0, INT_MAX);
  if (OnboardingController::instance) OnboardingController::instance->Onboarded = s->GetInt("Onboarded", 0);
  loadScore();
  loadCarAchievements();
  loadCarStats();
  loadAudioSettings();
  loadAchievements();
  loadBounties();
  UpdateUI();
}

void SaveController::loadScore() {
  ScoreController* sc = ScoreController::instance;
  if (!sc) return;
  sc->OverallDistance = ReadDistance("QuestDistance");
  sc->OverallKilledCars = ReadInt("QuestCars", 0, INT_MAX);
  sc->BestDistance = ReadDistance("BestDistance");
  sc->policeCars = ReadInt("QuestPolice", 0, INT_MAX);
  sc->boosters = ReadInt("QuestBoosters", 0, INT_MAX);
  sc->level = ReadInt("Level", 1, INT_MAX);
  sc->saveDistance = ReadDistance("StartDist");
  sc->heals = ReadInt("Heals", 0, INT_MAX);
  sc->nitros = ReadInt("Nitros", 0, INT_MAX);
  sc->lasers = ReadInt("Lasers", 0, INT_MAX);
  sc->rockets = ReadInt("Rockets", 0, INT_MAX);
  sc->revives = ReadInt("Revives", 0, INT_MAX);
  // distance has no key of its own: with StartDist at 500, both saveDistance and distance begin at
  // 500.
  sc->distance = sc->saveDistance;
}

void SaveController::loadCarAchievements() {
  AchievementController* a = AchievementController::instance;
  if (!a) return;
  // Only 1 is true: a flag of 2 or 7 is not a bought car.
  for (int set = 0; set < kLockedCarCount; ++set) *PaidFlags(*a, set) = store()->GetInt(kPaidKeys[set], 0) == 1;
}

void SaveController::loadCarStats() {
  const CarChangeController* cars = CarChangeController::instance;
  if (cars) {
    for (std::size_t i = 0; i < cars->cars.size(); ++i) {
      CarStats* stats = StatsOf(*cars, i);
      if (!stats) continue;
      const int index = static_cast<int>(i);
      // Fills the cars only; the current car's levels are passed on when UpdateUI calls
      // SetStatsForController.
      stats->shield = ReadInt(IndexedKey("carShield", index).view, 0, kMaxLevel);
      stats->gun = ReadInt(IndexedKey("carGun", index).view, 0, kMaxLevel);
      stats->doubleGun = ReadInt(IndexedKey("carDoubleGun", index).view, 0, kMaxLevel);
    }
  }
  ShopController* shop = ShopController::instance;
  if (!shop) return;
  shop->magnet = ReadInt("carMagnet", 0, kMaxLevel);
  shop->laser = ReadInt("carLaser", 0, kMaxLevel);
  shop->nitro = ReadInt("carNitro", 0, kMaxLevel);
  shop->rocket = ReadInt("carRocket", 0, kMaxLevel);
  shop->heal = ReadInt("carHeal", 0, kMaxLevel);
  shop->rapidshot = ReadInt("carRapidShot", 0, kMaxLevel);
}

// Applied through the controller so the settings panel's icons follow.
void SaveController::loadAudioSettings() {
  AudioCotroller* audio = AudioCotroller::instance;
  if (!audio) return;
  // Sets the fields only; UpdateUI hands them to the two mute setters at the end of the load. A
  // missing key counts as not muted.
  audio->audioMute = store()->GetInt("audioMute", 0) == 1;
  audio->soundMute = store()->GetInt("soundMute", 0) == 1;
}

void SaveController::UpdateUI() {
  if (OnboardingController::instance) OnboardingController::instance->UpdateUI();
  if (CarStats* current = CurrentCarStats()) current->SetStatsForController();
  if (MoneyController::instance) MoneyController::instance->UpdateMoneyUI();
  if (ScoreController::instance) ScoreController::instance->SetStartUI();
  if (AudioCotroller* audio = AudioCotroller::instance) {
    audio->SetAudioMusicMute(audio->audioMute);
    audio->SetSoundMute(audio->soundMute);
  }
  if (AchievementController::instance) AchievementController::instance->UpdateTrophyAchievementsFull();
  if (BountiesController::instance) BountiesController::instance->UpdateBounties();
  if (StopController::instance && StopController::instance->settingsButton) {
    const bool onboarded = OnboardingController::instance && OnboardingController::instance->Onboarded == 1;
    StopController::instance->settingsButton->SetActive(onboarded);
  }
}

float SaveController::GetBestScore() const {
  const platform::SettingsStore* s = store();
  return s ? s->GetFloat("BestScore", 0) : 0;
}

// The collected flags of the trophies and the bounties, by their place in the lists: written at once
// on every collection, so a reward is never paid again after a crash.
template <class List>
void SaveController::SaveCollected(std::string_view stem, const List& list) {
  platform::SettingsStore* s = store();
  if (!s) return;
  // The key holds the place in the list, so new entries belong at the end: inserted at place 1,
  // one would take over the flag of the old second entry.
  for (std::size_t i = 0; i < list.size(); ++i)
    s->SetInt(IndexedKey(stem, static_cast<int>(i)).view, list[i]->IsCollected() ? 1 : 0);
}

// Only a stored 1 collects; a reward collected in memory stays collected. Every key is written back
// as 0 or 1, so the save always holds the whole list.
template <class List>
void SaveController::LoadCollected(std::string_view stem, const List& list) {
  const platform::SettingsStore* s = store();
  if (!s) return;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (s->GetInt(IndexedKey(stem, static_cast<int>(i)).view, 0) == 1) list[i]->SetCollected(true);
  // Makes the load write as well: when a list has grown from 4 entries to 6, keys 4 and 5 appear
  // here as 0.
  SaveCollected(stem, list);
}

void SaveController::SaveTrophyAchievements() {
  if (AchievementController* a = AchievementController::instance)
    SaveCollected("TrophyAchievement", a->GetTrophyAchievements());
}

void SaveController::SaveBounties() {
  if (BountiesController* b = BountiesController::instance) SaveCollected("BossBounty", b->GetBossBounties());
}

void SaveController::loadAchievements() {
  if (AchievementController* a = AchievementController::instance)
    LoadCollected("TrophyAchievement", a->GetTrophyAchievements());
}

void SaveController::loadBounties() {
  // With no BountiesController the stored flags are neither read nor written back.
  if (BountiesController* b = BountiesController::instance) LoadCollected("BossBounty", b->GetBossBounties());
}

}  // namespace game
