#include "game/progress/bounties_controller.h"

#include "game/flow/score_controller.h"
#include "game/progress/boss_bounty.h"
#include "game/progress/boss_bounty_ui_controller.h"
#include "platform/core/scene.h"
#include "platform/ui/scroll_view.h"

namespace game {

BountiesController* BountiesController::instance = nullptr;

void BossBounty::Update() { completed = ScoreController::instance && bossLvl < ScoreController::instance->level; }

namespace {

struct Row {
  const char* name;
  int reward;
};

// The bosses of levels 1 to 20, in level order; the names are shown as written, in every language.
constexpr Row kBounties[] = {
    {"Mr. White", 100}, {"Archer", 150},     {"Ms. Fast", 200},   {"Lord Destroyer", 250}, {"Snake", 300},
    {"Rat King", 350},  {"The Hammer", 400}, {"The Pirate", 450}, {"Sir Skeleton", 500},   {"Gideon", 550},
    {"Dwayne", 600},    {"Otaktay", 650},    {"The Wolf", 700},   {"Rouncey", 750},        {"Rhino", 800},
    {"Joker", 850},     {"Freak", 900},      {"The Prince", 950}, {"Shade", 950},          {"Mr Inferno", 950},
};

}  // namespace

const std::vector<std::unique_ptr<BossBounty>>& BountiesController::GetBossBounties() {
  return InitializeBossBounties();
}

const std::vector<std::unique_ptr<BossBounty>>& BountiesController::InitializeBossBounties() {
  if (bountiesInitialized) return bossBounties;
  bossBounties.clear();
  int level = 1;
  for (const Row& row : kBounties) bossBounties.push_back(std::make_unique<BossBounty>(row.name, level++, row.reward));
  for (std::size_t i = 0; i < bossBounties.size(); ++i) SetRow(i);
  bountiesInitialized = true;
  return bossBounties;
}

void BountiesController::SetRow(std::size_t i) {
  if (i < bossBountyUIs.size() && bossBountyUIs[i])
    bossBountyUIs[i]->SetUI(bossBounties[i].get(), i + 1 == bossBounties.size());
}

void BountiesController::UpdateBounties() {
  GetBossBounties();
  bool waiting = false;
  for (std::size_t i = 0; i < bossBounties.size(); ++i) {
    bossBounties[i]->Update();
    SetRow(i);
    waiting = waiting || (bossBounties[i]->IsCompleted() && !bossBounties[i]->IsCollected());
  }
  if (BountyNotification) BountyNotification->SetActive(waiting);
}

bool BountiesController::HasCompletedAndUncollected() {
  for (const auto& b : GetBossBounties()) {
    b->Update();
    if (b->IsCompleted() && !b->IsCollected()) return true;
  }
  return false;
}

float BountiesController::BoardPosition(int level, int rows) {
  if (level < 3) return 0;
  if (level > 18) return 1.13f;
  const float x = static_cast<float>(level - 1) / static_cast<float>(rows + 1);
  return x + x * 0.21f;
}

void BountiesController::OnBountiesOpen() {
  const int level = ScoreController::instance ? ScoreController::instance->level : 1;
  // The board climbs: level 1 at the bottom (0), the last boss at the top (1; the scroll view holds
  // a position past the top end at the top).
  if (bountyScroll)
    bountyScroll->setVerticalNormalizedPosition(BoardPosition(level, static_cast<int>(bossBountyUIs.size())));
}

void BountiesController::OpenBountyBoard() {
  if (bountyBoard) bountyBoard->SetActive(true);
  UpdateBounties();
  OnBountiesOpen();
}

// A collection redraws nothing until the next refresh; closing is one, so the badge goes off.
void BountiesController::CloseBountyBoard() {
  if (bountyBoard) bountyBoard->SetActive(false);
  UpdateBounties();
}

}  // namespace game
