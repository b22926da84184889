// The bounty board: twenty bosses of the first twenty levels, each paying a reward once beaten. It
// builds the list once, refreshes the rows and the badge that says a reward is waiting, and scrolls
// the board to the player's progress when it opens.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/single_instance.h"

namespace platform {
class ScrollView;
}

namespace game {

class BossBounty;
class BossBountyUIController;

class BountiesController : public platform::SingleInstance<BountiesController, "BountiesController",
                                                           platform::InstancePolicy::KeepFirstSilently> {
 public:
  static BountiesController* instance;

  std::vector<BossBountyUIController*> bossBountyUIs;   // the rows, in list order
  platform::SceneObject* BountyNotification = nullptr;  // the badge: a reward is waiting
  platform::ScrollView* bountyScroll = nullptr;
  platform::SceneObject* bountyBoard = nullptr;  // the page the board is on

  // The 20 bounties in list order (their index is their place in the save and on the board), built
  // on first use.
  const std::vector<std::unique_ptr<BossBounty>>& GetBossBounties();
  const std::vector<std::unique_ptr<BossBounty>>& InitializeBossBounties();
  // Re-tests every bounty against the level, redraws the rows and the badge.
  void UpdateBounties();
  // A bounty is done and its reward not collected; stops testing at the first such bounty.
  bool HasCompletedAndUncollected();
  // Scrolls the board to the player's progress.
  void OnBountiesOpen();
  // What the buttons that open and close the board call.
  void OpenBountyBoard();
  void CloseBountyBoard();
  // Where OnBountiesOpen scrolls to at `level` with `rows` rows (past 1 is beyond the top end).
  static float BoardPosition(int level, int rows);

 private:
  void SetRow(std::size_t i);

  std::vector<std::unique_ptr<BossBounty>> bossBounties;
  bool bountiesInitialized = false;
};

}  // namespace game
