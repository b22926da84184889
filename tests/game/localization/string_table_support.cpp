/*
 * Implements the localization test helpers: a temporary asset folder holding a string table, a
 * guard that resets the shared table and culture, and a scene stepped by hand. A test opens the
 * guard, writes the folder, then points a Resources or LocalizedScene at its root.
 */
#include "tests/game/localization/string_table_support.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "game/localization/localization_manager.h"
#include "platform/assets/locale.h"

namespace fs = std::filesystem;

namespace game::testing {

// As a raw string, the \n in "EnglishOnly" stays two characters, which Format must convert.
const char* const kFixtureTable = R"(<?xml version="1.0" encoding="utf-8"?>
<stringresources>
  <strings>
    <string id="Settings">
      <en>Settings</en><sk>Nastavenia</sk><de>Einstellungen</de><fr>Paramètres</fr><es>Ajustes</es>
      <pt>Configurações</pt><it>Impostazioni</it><ru>Настройки</ru>
    </string>
    <string id="Reversed" comment="children in another order">
      <chns>chns</chns><ru>ru</ru><it>it</it><pt>pt</pt><es>es</es><fr>fr</fr><de>de</de><en>en</en><unknown>x</unknown>
    </string>
    <string id="EnglishOnly"><en>two words\nand more</en><de></de></string>
  </strings>
</stringresources>
)";

TempAssets::TempAssets(std::string_view lstringsXml) {
  // Process id and counter together keep folders apart, both between parallel processes and within
  // one.
  static std::atomic<int> counter{0};
  fs::path dir =
      fs::temp_directory_path() / ("lanefire-loc-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir / "localized_texts");
  std::ofstream(dir / "localized_texts" / "LStrings.xml", std::ios::binary) << lstringsXml;
  root_ = dir.string();
}

TempAssets::~TempAssets() {
  // With an error code remove_all reports failure without throwing, as a destructor requires.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

LocalizationSandbox::LocalizationSandbox() { LocalizationManager::instance.reset(); }

LocalizationSandbox::~LocalizationSandbox() {
  LocalizationManager::instance.reset();
  platform::locale::setCurrentCulture("");
}

LocalizedScene::LocalizedScene(const std::string& assetRoot) : resources(assetRoot, log) {
  log.echoToStderr = false;
  scene.provide<platform::Resources>(&resources);
}

void LocalizedScene::frame() {
  // New objects must be built before their first frames run, and those come before onFrame.
  scene.flush();
  scene.runFirstFrames();
  scene.forEachActive([](platform::Component& c) { c.onFrame(); });
}

}  // namespace game::testing
