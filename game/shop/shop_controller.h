// The shop's rules: upgrade levels, prices and the stats they give. This version holds the levels
// and turns them into the guns' numbers; prices, purchases and the screens come with the shop.
#pragma once

#include <vector>

#include "platform/core/single_instance.h"

namespace game {

class ShopController : public platform::SingleInstance<ShopController, "ShopController"> {
 public:
  static ShopController* instance;

  // Price of the next level, indexed by the current level (0..10): one table for the six power-ups,
  // and one per car for its three parts.
  std::vector<int> PowerupPrices;
  std::vector<int> Car1Prices;
  std::vector<int> Car2Prices;
  std::vector<int> Car3Prices;
  std::vector<int> Car4Prices;
  std::vector<int> Car5Prices;
  // Extra health by shield level (0..10), added to the car's own when a life starts.
  std::vector<int> health;
  // Main-gun base damage by car (0..4) and its bonus by gun level (0..10).
  std::vector<int> carGunBaseDamage;
  std::vector<int> carGunDamageBonus;
  // Side-gun damage of each car by its doubleGun level (0..10).
  std::vector<int> car1SidegunDamage;
  std::vector<int> car2SidegunDamage;
  std::vector<int> car3SidegunDamage;
  std::vector<int> car4SidegunDamage;
  std::vector<int> car5SidegunDamage;
  // The five side-gun tables in car order, gathered on the first frame.
  std::vector<std::vector<int>> carsSideGunDamages;
  // Fire-rate bonus in percent by car and by gun level; the two add up.
  std::vector<float> fireSpeedBase;
  std::vector<float> fireSpeedBonus;

  // Part levels of the current car and the power-up levels shared by all cars, 0..10.
  int shield = 0;
  int gun = 0;
  int doubleGun = 0;
  int magnet = 0;
  int nitro = 0;
  int laser = 0;
  int rocket = 0;
  int heal = 0;
  int rapidshot = 0;

  // Damage of one main-gun bullet: a flat 8 during the first-run tutorial, so the tutorial plays the
  // same whatever was bought; otherwise the car's base plus the gun level's bonus, times the
  // rapid-shot factor, truncated.
  int GetMainGunDamage() const;
  // Damage of one side-gun bullet, times the rapid-shot factor, truncated.
  int GetSideGunDamage() const;
  // Percent taken off the guns' volley interval.
  float GetFireSpeedBonus() const;

  // The part price table of the current car (car 1's for an index out of range).
  const std::vector<int>& GetCarPrices() const;
  // The next level of the weakest power-up, or of the current car's weakest part, is affordable.
  // Only the lowest level of each group is priced; a level at 10 is never priced.
  bool CanBuy() const;

  // Refreshes the shop screens (and, with the saved game, writes it).
  void LoadUI();
  // Shows the active car's side guns when their upgrade level is above 0.
  void SetDoubleGun();

  // Shows the side guns and enters the shop: the game starts in the shop.
  void onFirstFrame() override;
  void onCreated() override;

 private:
  void GatherSideGunTables();
};

}  // namespace game
