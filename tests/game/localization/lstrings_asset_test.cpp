// Holds the shipped string table (assets/localized_texts/LStrings.xml) to what the game needs:
// every key the code and scene name, in all seven languages, translated rather than copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/localization/localization_manager.h"
#include "game/localization/text_keys.h"
#include "game/localization/xml_localized_strings.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"

namespace {

const char* const kCodes[] = {"en", "de", "fr", "es", "pt", "it", "ru"};

// Texts that really are the same word as in English: brand-like power-up names and short words
// the languages share. Each entry must still be identical, so the list cannot go stale.
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"upg_name_1", {"de"}},                          // Magnet
    {"upg_name_2", {"de", "fr", "es", "pt", "it"}},  // Nitro
    {"upg_name_3", {"de", "fr", "pt", "it"}},        // Laser
    {"Pause", {"de", "fr"}},
    {"level", {"de"}},                 // Level
    {"max", {"de", "fr", "it"}},       // Max
    {"Result_2", {"fr"}},              // Distance
    {"Result_4", {"fr", "es", "pt"}},  // Total
    {"shop", {"de"}},                  // Shop
    {"flashes_normal", {"de", "fr", "es", "pt"}},
};

class ShippedStringTable : public ::testing::Test {
 protected:
  // Runs once for the whole suite: the file is read and parsed here, and the tests share the
  // result through the static members. They must only read it, or one test could change what the
  // next one sees.
  static void SetUpTestSuite() {
    platform::Log log;
    log.echoToStderr = false;
    platform::Resources resources(LANEFIRE_ASSET_DIR, log);
    std::optional<std::string> text = resources.loadText("localized_texts/LStrings");
    ASSERT_TRUE(text) << "no localized_texts/LStrings in " << LANEFIRE_ASSET_DIR;
    // The raw text is kept beside the parsed nodes, because the first test loads it through the
    // manager as the game does.
    xml = *text;
    std::string error;
    auto parsed = game::ParseLocalizedStrings(xml, &error);
    ASSERT_TRUE(parsed) << error;
    nodes = parsed->xmlLocalizedStringNodes;
  }

  // Gives an empty string both for an unknown code and for a language the entry lacks. A test that
  // must tell a missing text from an empty one asks the node's field itself.
  static std::string text(const game::XMLLocalizedStringNode& node, const char* code) {
    const std::optional<std::string>* field = node.field(code);
    return field && *field ? **field : std::string();
  }

  // Collects each run of digits as text, in order: "5 of 10" gives 5 and 10, while "1.5" gives 1
  // and 5. Kept as strings, 05 and 5 count as different.
  static std::vector<std::string> numbersIn(const std::string& s) {
    static const std::regex digits("[0-9]+");
    std::vector<std::string> out;
    for (std::sregex_iterator it(s.begin(), s.end(), digits), end; it != end; ++it) out.push_back(it->str());
    return out;
  }

  static inline std::string xml;
  static inline std::vector<game::XMLLocalizedStringNode> nodes;
};

}  // namespace

TEST_F(ShippedStringTable, LoadsWithoutError) {
  game::LocalizationManager table;
  EXPECT_TRUE(table.LoadTables(xml)) << table.LoadError();
}

TEST_F(ShippedStringTable, HoldsExactlyTheKeysTheGameNames) {
  std::set<std::string> named(game::TextKeys::kAllTextKeys.begin(), game::TextKeys::kAllTextKeys.end());
  // The set drops repeated keys, so it is smaller than the list as soon as one key is listed
  // twice.
  EXPECT_EQ(named.size(), game::TextKeys::kAllTextKeys.size()) << "a key is listed twice in text_keys.h";
  std::set<std::string> stored;
  for (const auto& node : nodes) stored.insert(node.id);

  std::vector<std::string> missing, unnamed;
  // Both sets are sorted, as set_difference requires. If the code names a and b while the table
  // holds b and c, then a is missing and c is unnamed.
  std::set_difference(named.begin(), named.end(), stored.begin(), stored.end(), std::back_inserter(missing));
  std::set_difference(stored.begin(), stored.end(), named.begin(), named.end(), std::back_inserter(unnamed));
  EXPECT_TRUE(missing.empty()) << "keys without texts, first: " << (missing.empty() ? "" : missing.front());
  EXPECT_TRUE(unnamed.empty()) << "texts no code names, first: " << (unnamed.empty() ? "" : unnamed.front());
}

TEST_F(ShippedStringTable, EveryKeyIsTranslatedIntoAllSevenLanguages) {
  for (const auto& node : nodes) {
    const std::string english = text(node, "en");
    const auto same = kSameAsEnglish.find(node.id);
    for (const char* code : kCodes) {
      const std::optional<std::string>* field = node.field(code);
      // Has to be an ASSERT: the next line reads through both the pointer and the optional, so the
      // test cannot go on without a text.
      ASSERT_TRUE(field && *field) << node.id << " has no <" << code << ">";
      const std::string& t = **field;
      EXPECT_FALSE(t.empty()) << node.id << " / " << code;
      // The cast is needed because bytes of accented and Cyrillic letters can be negative as a
      // plain char, which isspace does not accept.
      EXPECT_FALSE(!t.empty() && (std::isspace(static_cast<unsigned char>(t.front())) ||
                                  std::isspace(static_cast<unsigned char>(t.back()))))
          << node.id << " / " << code << " has spaces at an end: [" << t << "]";
      if (std::string(code) == "en") continue;
      // The list works both ways. "Pause" must equal the English in German and French, and must
      // differ from it in the other languages, so a text that changes has to be matched by a
      // change in the list.
      bool allowed = same != kSameAsEnglish.end() && same->second.count(code);
      if (allowed)
        EXPECT_EQ(t, english) << node.id << " / " << code << " is on the same-as-English list but differs";
      else
        EXPECT_NE(t, english) << node.id << " / " << code << " is the English text";
    }
  }
}

TEST_F(ShippedStringTable, TranslationsKeepLineBreaksAndNumbers) {
  auto lineBreaks = [](const std::string& s) {
    std::size_t n = 0;
    // A break is stored as a backslash and an n, so the search looks for those two characters and
    // steps over both before going on.
    for (std::size_t p = s.find("\\n"); p != std::string::npos; p = s.find("\\n", p + 2)) ++n;
    return n;
  };
  for (const auto& node : nodes) {
    const std::string english = text(node, "en");
    for (const char* code : kCodes) {
      const std::string t = text(node, code);
      EXPECT_EQ(lineBreaks(t), lineBreaks(english)) << node.id << " / " << code;
      // The order counts as well as the values: a translation that turns "5 of 10" round to name
      // 10 first fails here.
      EXPECT_EQ(numbersIn(t), numbersIn(english)) << node.id << " / " << code << ": " << t;
    }
  }
}

TEST_F(ShippedStringTable, LanguageNamesAreDistinct) {
  auto it = std::find_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.id == "lang_id"; });
  ASSERT_NE(it, nodes.end());
  std::set<std::string> names;
  for (const char* code : kCodes) names.insert(text(*it, code));
  // Seven codes must give seven names. Two languages with the same name, or two without any, would
  // fall together in the set and make it smaller.
  EXPECT_EQ(names.size(), std::size(kCodes));
}
