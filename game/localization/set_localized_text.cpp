/*
 * Writes a key's text into the platform::Text on the same object and remembers which generation of
 * the string table it came from. LocalizeText() does the work, run by the operation of that name
 * or on the first frame. onFrame() runs it again once the table's generation has moved on.
 */
#include "game/localization/set_localized_text.h"

#include "game/localization/localization_manager.h"
#include "game/presentation/operations.h"
#include "platform/assets/locale.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace game {

SetLocalizedText::SetLocalizedText() {
  handle(op::LocalizeText, [this] { LocalizeText(); });
}

void SetLocalizedText::onFirstFrame() {
  // The loading screen localizes every label as the scene is made; a label whose key, case and
  // language are unchanged since then, and whose text nobody has written over, is already right.
  const platform::Text* widget = object().get<platform::Text>();
  if (shown_ && widget && shownGeneration_ == LocalizationManager::i().Generation() && writtenId_ == StringID &&
      writtenCase_ == caseType && widget->text == written_)
    return;
  LocalizeText();
}

void SetLocalizedText::onFrame() {
  if (shown_ && shownGeneration_ != LocalizationManager::i().Generation()) LocalizeText();
}

void SetLocalizedText::LocalizeText() {
  const LocalizationManager& table = LocalizationManager::i();
  // Recorded before the early return, so that an object without a widget, or a key without a text,
  // is not tried again on every frame.
  shown_ = true;
  shownGeneration_ = table.Generation();
  platform::Text* widget = object().get<platform::Text>();
  if (!widget || table.IsUntranslated(StringID)) return;
  widget->text = Format(table.GetText(StringID), caseType);
  writtenId_ = StringID;
  writtenCase_ = caseType;
  written_ = widget->text;
}

std::string SetLocalizedText::ExpandLineBreaks(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Only a backslash followed by n is replaced; a lone backslash at the end is kept as it is.
    if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += stored[i];
    }
  }
  return out;
}

std::string SetLocalizedText::Format(std::string_view stored, CASE_TYPE caseType) {
  // Line breaks are expanded before casing, since upper-casing first would turn \n into \N, which
  // ExpandLineBreaks() does not recognise.
  std::string t = ExpandLineBreaks(stored);
  const std::string& culture = LocalizationManager::i().CurrentLanguage();
  switch (caseType) {
    case CASE_TYPE::UPPER:
      return platform::locale::toUpper(t, culture);
    case CASE_TYPE::LOWER:
      return platform::locale::toLower(t, culture);
    case CASE_TYPE::UPPER_FIRST:
      // Lower-casing first lets "MAIN GUN" end as "Main Gun".
      return platform::locale::toTitle(platform::locale::toLower(t, culture), culture);
    case CASE_TYPE::DVOJBODKA:
      return platform::locale::toTitle(platform::locale::toLower(t, culture), culture) + ":";
    case CASE_TYPE::UNFORMATTED:
      break;
  }
  return t;  // UNFORMATTED, or a value outside the enumeration
}

}  // namespace game
