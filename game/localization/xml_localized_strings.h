// The records of the string table's XML resource (localized_texts/LStrings), read with the
// platform's XML reader. The document is
//   <stringresources><strings>
//     <string id="Settings"><en>Settings</en><de>Einstellungen</de>...</string>
//   </strings></stringresources>
// with one child per language, in any order; unknown elements and attributes are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One key with its translations. A language whose element is missing has no value at all, which
// is not the same as an empty element (an empty text).
struct XMLLocalizedStringNode {
  std::string id;
  std::optional<std::string> en, sk, es, pt, it, de, fr, ru, chn, chns;

  // The field of a language code ("de"), or null for a code the resource has no field for.
  const std::optional<std::string>* field(std::string_view code) const;
};

struct XMLLocalizedStringContainer {
  std::vector<XMLLocalizedStringNode> xmlLocalizedStringNodes;
};

// Parses the resource. nullopt, with the reason in `error`, when the bytes are not XML or the root
// element is not "stringresources". A fault inside one entry spoils only that entry, and adds one
// line naming it to `problems`:
// - a "string" element without an "id" (or an empty one, or one that is not UTF-8) cannot be looked
//   up and is left out;
// - a language given twice keeps its first text;
// - a text that is not valid UTF-8 is left out, as if that language's element were missing.
std::optional<XMLLocalizedStringContainer> ParseLocalizedStrings(std::string_view bytes, std::string* error = nullptr,
                                                                 std::vector<std::string>* problems = nullptr);

}  // namespace game
