#include "game/localization/xml_localized_strings.h"

#include "platform/assets/xml_reader.h"

namespace game {

namespace {

using Field = std::optional<std::string> XMLLocalizedStringNode::*;

struct CodeField {
  std::string_view code;
  Field field;
};

constexpr CodeField kFields[] = {
    {"en", &XMLLocalizedStringNode::en},     {"sk", &XMLLocalizedStringNode::sk}, {"es", &XMLLocalizedStringNode::es},
    {"pt", &XMLLocalizedStringNode::pt},     {"it", &XMLLocalizedStringNode::it}, {"de", &XMLLocalizedStringNode::de},
    {"fr", &XMLLocalizedStringNode::fr},     {"ru", &XMLLocalizedStringNode::ru}, {"chn", &XMLLocalizedStringNode::chn},
    {"chns", &XMLLocalizedStringNode::chns},
};

}  // namespace

const std::optional<std::string>* XMLLocalizedStringNode::field(std::string_view code) const {
  for (const CodeField& f : kFields)
    if (f.code == code) return &(this->*f.field);
  return nullptr;
}

std::optional<XMLLocalizedStringContainer> ParseLocalizedStrings(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<XMLLocalizedStringContainer> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  platform::XmlDocument doc = platform::XmlDocument::parse(bytes);
  if (!doc.ok()) return fail(doc.error());
  platform::XmlElement root = doc.root();
  if (root.name() != "stringresources")
    return fail("root element is <" + std::string(root.name()) + ">, expected <stringresources>");

  XMLLocalizedStringContainer out;
  for (platform::XmlElement s : root.child("strings").children("string")) {
    if (!s.hasAttribute("id")) continue;
    XMLLocalizedStringNode& node = out.xmlLocalizedStringNodes.emplace_back();
    node.id = s.attribute("id");
    for (const CodeField& f : kFields) node.*f.field = s.childText(f.code);
  }
  return out;
}

}  // namespace game
