// libFuzzer target for the string table: arbitrary bytes as LStrings.xml must never crash the
// reader, the table or the casing of the texts, and a table that loads must answer every key with
// exactly the text its node holds. Built and run by scripts/fuzz (it needs clang).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "game/localization/localization_manager.h"
#include "game/localization/set_localized_text.h"
#include "game/localization/xml_localized_strings.h"
#include "platform/assets/xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  game::LocalizationManager& table = game::LocalizationManager::i();
  bool loaded = table.LoadTables(xml);
  std::optional<game::XMLLocalizedStringContainer> parsed = game::ParseLocalizedStrings(xml);
  if (loaded && !parsed) __builtin_trap();
  if (!loaded && !table.localizedContent.empty()) __builtin_trap();  // a bad table leaves nothing
  if (!parsed) return 0;

  std::set<std::string_view> ids;
  bool duplicate = false;
  for (const auto& node : parsed->xmlLocalizedStringNodes) {
    duplicate |= !ids.insert(node.id).second;
    // Whatever the bytes, a kept key or text is UTF-8 that the casing and the glyphs can take.
    if (node.id.empty() || !platform::isValidUtf8(node.id)) __builtin_trap();
    for (const std::string& code : table.languages)
      if (const auto* text = node.field(code); text && *text && !platform::isValidUtf8(**text)) __builtin_trap();
  }
  if (loaded == duplicate) __builtin_trap();  // loads exactly when every key is unique

  for (const std::string& code : table.languages) {
    table._currentLanguage = code;
    for (const auto& node : parsed->xmlLocalizedStringNodes) {
      const std::string& text = table.GetText(node.id);
      if (loaded) {
        const std::optional<std::string>* field = node.field(code);
        if (text != (field && *field ? **field : std::string())) __builtin_trap();
        if (table.IsUntranslated(node.id) != !(field && *field)) __builtin_trap();
      }
      for (int c = 0; c <= 6; ++c)
        (void)game::SetLocalizedText::Format(node.id + text, static_cast<game::CASE_TYPE>(c));
    }
  }
  return 0;
}
