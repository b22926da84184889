/*
 * Turns the string table's XML into records by way of one table that pairs each language code with
 * a node member. The parser walks that table for every entry it keeps, and the lookup by code
 * walks the same table, so both agree on which languages exist. A fault of the whole document ends
 * the parse with nullopt, while a fault inside one entry becomes a line in the optional problem
 * list and the parse goes on.
 */
#include "game/localization/xml_localized_strings.h"

#include <algorithm>

#include "platform/assets/xml_reader.h"

namespace game {

namespace {

using Field = std::optional<std::string> XMLLocalizedStringNode::*;

struct CodeField {
  std::string_view code;
  Field field;
};

// A new language needs a row here as well as a member in the node: without the row its element is
// never read and field() returns null for its code.
constexpr CodeField kFields[] = {
    {"en", &XMLLocalizedStringNode::en},     {"sk", &XMLLocalizedStringNode::sk}, {"es", &XMLLocalizedStringNode::es},
    {"pt", &XMLLocalizedStringNode::pt},     {"it", &XMLLocalizedStringNode::it}, {"de", &XMLLocalizedStringNode::de},
    {"fr", &XMLLocalizedStringNode::fr},     {"ru", &XMLLocalizedStringNode::ru}, {"chn", &XMLLocalizedStringNode::chn},
    {"chns", &XMLLocalizedStringNode::chns},
};

// The line of a byte offset, to point at an entry that has no id to name it by.
std::string lineOf(std::string_view bytes, std::ptrdiff_t offset) {
  const std::size_t end = std::min(bytes.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  return std::to_string(1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

// The pointer aims into this node and must not outlive it. Non-null only says the code is known;
// the optional behind it may still be empty.
const std::optional<std::string>* XMLLocalizedStringNode::field(std::string_view code) const {
  for (const CodeField& f : kFields)
    if (f.code == code) return &(this->*f.field);
  return nullptr;
}

std::optional<XMLLocalizedStringContainer> ParseLocalizedStrings(std::string_view bytes, std::string* error,
                                                                 std::vector<std::string>* problems) {
  auto fail = [&](std::string why) -> std::optional<XMLLocalizedStringContainer> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  platform::XmlDocument doc = platform::XmlDocument::parse(bytes);
  if (!doc.ok()) return fail(doc.error());
  platform::XmlElement root = doc.root();
  if (root.name() != "stringresources")
    return fail("root element is <" + std::string(root.name()) + ">, expected <stringresources>");

  auto note = [&](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  XMLLocalizedStringContainer out;
  for (platform::XmlElement s : root.child("strings").children("string")) {
    const std::string_view id = s.attribute("id");
    if (id.empty() || !platform::isValidUtf8(id)) {
      note("the <string> on line " + lineOf(bytes, s.offset()) +
           (id.empty() ? " has no id" : " has an id that is not valid UTF-8") + "; it is left out");
      continue;
    }
    // Appended only once the id has passed, so a skipped entry leaves no blank node. Entries
    // sharing an id each get their own node.
    XMLLocalizedStringNode& node = out.xmlLocalizedStringNodes.emplace_back();
    node.id = id;
    const std::string entry = "the string \"" + node.id + "\"";
    for (const CodeField& f : kFields) {
      int given = 0;
      for ([[maybe_unused]] platform::XmlElement e : s.children(f.code)) ++given;
      if (given > 1)
        note(entry + " gives <" + std::string(f.code) + "> " + std::to_string(given) + " times; the first is kept");
      std::optional<std::string> text = s.childText(f.code);
      if (text && !platform::isValidUtf8(*text)) {
        note(entry + " has text in <" + std::string(f.code) + "> that is not valid UTF-8; it is left out");
        text.reset();
      }
      node.*f.field = std::move(text);
    }
  }
  return out;
}

}  // namespace game
