#include "game/flow/score_controller.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "game/flow/death_screen_script.h"
#include "game/flow/money_controller.h"
#include "game/flow/saturating.h"
#include "game/flow/stop_controller.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_keys.h"
#include "game/progress/count_up_to.h"
#include "game/progress/onboarding_controller.h"
#include "game/save/save_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace game {

ScoreController* ScoreController::instance = nullptr;

namespace {

// Far beyond any drive, and inside what llround can give back.
constexpr double kLargestShownKm = 1e12;

char* appendInt(char* at, char* end, long long value) { return std::to_chars(at, end, value).ptr; }

char* appendText(char* at, char* end, std::string_view s) {
  for (char c : s) {
    if (at == end) break;
    *at++ = c;
  }
  return at;
}

// Truncated toward zero like a plain cast, but defined for every float.
int toPoints(float points) {
  if (!(points > static_cast<float>(INT_MIN))) return std::isnan(points) ? 0 : INT_MIN;
  if (!(points < static_cast<float>(INT_MAX))) return INT_MAX;
  return static_cast<int>(points);
}

// Sets a result figure to "0" and counts it up to `value`; without a counter it shows the figure.
void countTo(platform::Text* text, int value) {
  if (!text) return;
  text->text = "0";
  if (auto* counter = text->object().get<CountUpTo>()) {
    counter->TargetNumber(value);
  } else {
    char buffer[16];
    text->text.assign(buffer, appendInt(buffer, buffer + sizeof buffer, value));
  }
}

}  // namespace

std::string ScoreController::LevelBanner() const {
  std::string text = LocalizationManager::i().GetText(TextKeys::level);
  text.append(" ").append(std::to_string(level));
  return text;
}

float ScoreController::GetDistanceFromLevelStart() const {
  const ScoreController* score = instance ? instance : this;
  return score->distance - score->saveDistance;
}

void ScoreController::onPhysicsStep() {
  if (StopController::instance && StopController::instance->End) return;
  const double km = static_cast<double>(scene().time().fixedDeltaTime) / kSecondsPerKm;
  distanceSum_.add(distance, km);
  overallDistanceSum_.add(OverallDistance, km);
  updateDistanceUI();
}

void ScoreController::PreciseSum::add(float& field, double amount) {
  // Someone else set the figure (a restart back to the checkpoint, a loaded save): go on from there.
  if (field != written) sum = field;
  sum += amount;
  field = written = static_cast<float>(sum);
}

std::string_view ScoreController::FormatDistance(float km, DistanceBuffer& buffer) {
  double value = std::isfinite(km) ? static_cast<double>(km) : 0.0;
  value = std::fmax(-kLargestShownKm, std::fmin(kLargestShownKm, value));
  char* at = buffer.data();
  char* end = buffer.data() + buffer.size();
  // Rounded from the value in double, so 12.345 reads 12.35 rather than losing the half to float.
  if (value < 1.0) {
    at = appendInt(at, end, std::llround(value * 1000.0));
    at = appendText(at, end, " m");
  } else {
    const long long hundredths = std::llround(value * 100.0);
    at = appendInt(at, end, hundredths / 100);
    const long long cents = hundredths % 100;
    const char decimals[] = {'.', static_cast<char>('0' + cents / 10), static_cast<char>('0' + cents % 10)};
    at = appendText(at, end, std::string_view(decimals, sizeof decimals));
    at = appendText(at, end, " km");
  }
  return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

void ScoreController::ShowDistance(platform::Text* text, float km) {
  if (!text) return;
  DistanceBuffer buffer;
  const std::string_view shown = FormatDistance(km, buffer);
  if (text->text != shown) text->text.assign(shown);
}

void ScoreController::updateDistanceUI() { ShowDistance(distanceText, distance); }

void ScoreController::SetStartUI() { ShowDistance(distanceText, saveDistance); }

void ScoreController::SetDeathResultScreen() {
  countTo(killedCarsText, KilledCars);
  // 100 points per kilometre of this run, the checkpoint's part not counted.
  const int distancePoints = toPoints((distance - startDistance) * 100.0f);
  countTo(distanceResultText, distancePoints);
  countTo(killedbossesText, KilledBosses);
  total = saturatingAdd(saturatingAdd(KilledCars, KilledBosses), distancePoints);
  countTo(totalText, total);

  if (MoneyController* money = MoneyController::instance) {
    int balance = saturatingAdd(money->money, total);
    // A new player's first result always pays enough for the first upgrade the tutorial shows.
    const bool onboarding = OnboardingController::instance && OnboardingController::instance->Onboarded == 0;
    if (onboarding && balance < kOnboardingMinimumMoney) balance = kOnboardingMinimumMoney;
    money->money = balance;
    money->UpdateMoneyUI();
  }

  if (DeathUI)
    if (auto* screen = DeathUI->get<DeathScreenScript>()) screen->DeactivateRestartAndShopButtons();

  platform::SettingsStore* store = scene().service<platform::SettingsStore>();
  const bool bestStands = store && store->HasKey("BestScore") && !(store->GetFloat("BestScore", 0) < distance);
  if (bestStands) {
    if (NewBestUI) NewBestUI->SetActive(false);
  } else {
    if (store) store->SetFloat("BestScore", distance);
    if (NewBestUI) NewBestUI->SetActive(true);
    if (DeathUI)
      if (auto* animator = DeathUI->get<platform::Animator>()) animator->SetTrigger("NewBest");
  }

  if (SaveController::instance) SaveController::instance->SaveGame();
}

}  // namespace game
