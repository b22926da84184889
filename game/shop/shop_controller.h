// The shop's rules: the nine upgrade levels, their prices, the stats they give, the purchases and
// the refresh of the whole shop after every change (which also saves the game). The screens grey out
// every purchase that is not possible; the purchases themselves trust them.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class ShopController : public platform::SingleInstance<ShopController, "ShopController"> {
 public:
  static ShopController* instance;

  platform::SceneObject* ShopRoot = nullptr;  // the shop screen
  // Price of the next level, indexed by the current level (0..10; 10 is shown, never charged): one
  // table for the six power-ups, and one per car for its three parts.
  std::vector<int> PowerupPrices;
  std::vector<int> Car1Prices;
  std::vector<int> Car2Prices;
  std::vector<int> Car3Prices;
  std::vector<int> Car4Prices;
  std::vector<int> Car5Prices;
  // Extra health by shield level, on top of the car's own.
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
  // One upgrade screen per car (each with an UpgradeCar); their number is the number of cars the
  // arrows cycle through.
  std::vector<platform::SceneObject*> shopUIs;
  platform::SceneObject* actualUI = nullptr;              // shopUIs[actualCar]
  platform::SceneObject* powerUpShopUI = nullptr;         // with a PowerUpsUI
  platform::SceneObject* ShopPlayButton = nullptr;        // the current car is owned
  platform::SceneObject* ShopPlayButtonLocked = nullptr;  // its quests are not all done
  platform::SceneObject* ShopBuyButton = nullptr;         // done but not bought: its text shows the price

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

  // The highest level; an upgrade there is no longer offered.
  static constexpr int kMaxLevel = 10;
  // What leaving `level` costs in a price table, or nothing where the table has no entry for it (a
  // short table from a bad scene is never read past its end, and that level is never offered).
  static std::optional<int> PriceAt(const std::vector<int>& prices, int level);

  // Whether the balance buys the cheapest next level of either group (the result screen's marker).
  bool CanBuy() const;
  // The part prices of the current car.
  const std::vector<int>& GetCarPrices() const;

  // Damage of one main-gun bullet: a flat 8 during the first-run tutorial, so the tutorial plays the
  // same whatever was bought; otherwise the car's base plus the gun level's bonus, times the
  // rapid-shot factor, truncated.
  int GetMainGunDamage() const;
  // Damage of one side-gun bullet, times the rapid-shot factor, truncated.
  int GetSideGunDamage() const;
  // Percent taken off the guns' volley interval.
  float GetFireSpeedBonus() const;
  // Extra health of the current car's shield level.
  int GetShieldHealth() const;

  // Redraws both screens and the play buttons, then saves the whole game.
  void LoadUI();
  void CheckIfCarBought();
  // Shows the active car's side guns when their upgrade level is above 0.
  void SetDoubleGun();

  // The buy buttons. Each charges the price of the level it leaves, raises it by one and refreshes.
  void BuyCar();
  void BuyShield();
  void BuyGun();
  void BuyDoubleGun();
  void BuyMagnet();
  void BuyNitro();
  void BuyLaser();
  void BuyRocket();
  void BuyHeal();
  void BuyRapidShot();

  // Shows the side guns and enters the shop: the game starts in the shop.
  void onFirstFrame() override;
  void onCreated() override;
  // Redraws the screens' looked-up labels when the player picks another language.
  void onFrame() override;

 private:
  void GatherSideGunTables();
  void RedrawScreens();
  void Buy(int& level, const std::vector<int>& prices);

  unsigned long long shownGeneration_ = 0;
};

}  // namespace game
