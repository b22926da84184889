/*
 * Checks reading XML from memory into a document and walking it through light element views.
 * Parsing returns a document in either case: ok() tells whether it worked, and a failed one
 * carries an error text and an empty root. Lookups that find nothing give empty views or empty
 * values, so calls can be chained without a check at each step. Other encodings are turned into
 * UTF-8 on the way in, and a separate function tests whether bytes are well-formed UTF-8.
 */
#include "platform/assets/xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::XmlDocument;
using platform::XmlElement;

namespace {

std::vector<std::string> namesOf(platform::XmlChildren children) {
  std::vector<std::string> out;
  for (XmlElement e : children) out.emplace_back(e.name());
  return out;
}

}  // namespace

TEST(XmlReader, ReadsElementsAttributesAndText) {
  // The raw string opens right at the declaration, since XML allows nothing before it, not even a
  // line break.
  XmlDocument doc = XmlDocument::parse(R"(<?xml version="1.0"?>
<root version="2">
  <!-- a comment is not a child element -->
  <item id="a">Fish &amp; chips &lt;3 &#x416;</item>
  text between elements
  <other/>
  <item id="b"><![CDATA[raw <b>]]> and more</item>
  <item>no id</item>
  <empty></empty>
</root>)");
  ASSERT_TRUE(doc.ok()) << doc.error();
  XmlElement root = doc.root();
  EXPECT_EQ(root.name(), "root");
  EXPECT_EQ(root.attribute("version"), "2");
  EXPECT_TRUE(root.hasAttribute("version"));
  EXPECT_FALSE(root.hasAttribute("missing"));

  // Children come in document order; the comment and the loose text between elements are left out.
  EXPECT_EQ(namesOf(root.children()), (std::vector<std::string>{"item", "other", "item", "item", "empty"}));
  std::vector<std::string> ids, texts;
  for (XmlElement item : root.children("item")) {
    ids.emplace_back(item.attribute("id"));
    texts.push_back(item.text());
  }
  // A missing id reads as "", the same as a blank one; hasAttribute is what tells them apart.
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", ""}));
  // A CDATA section and the text after it are joined into one string, and the <b> inside it stays
  // text.
  EXPECT_EQ(texts, (std::vector<std::string>{"Fish & chips <3 Ж", "raw <b> and more", "no id"}));

  // Missing and empty children differ: a string table needs to know "no translation" from "blank".
  EXPECT_EQ(root.childText("empty"), std::optional<std::string>(""));
  EXPECT_EQ(root.childText("nothing"), std::nullopt);
  // Of several children with the same name, the first one answers.
  EXPECT_EQ(root.childText("item"), std::optional<std::string>("Fish & chips <3 Ж"));
}

TEST(XmlReader, EmptyViewsAnswerNothing) {
  // The root has no b, so c is looked up on a view that is already empty, and that gives another
  // empty view.
  XmlElement none = XmlDocument::parse("<a/>").root().child("b").child("c");
  EXPECT_FALSE(none);
  EXPECT_EQ(none.name(), "");
  EXPECT_EQ(none.attribute("x"), "");
  EXPECT_EQ(none.text(), "");
  EXPECT_EQ(none.childText("d"), std::nullopt);
  EXPECT_TRUE(namesOf(none.children()).empty());
}

TEST(XmlReader, BadDocumentsAreResultsNotExceptions) {
  struct Case {
    const char* name;
    // A std::string and not a char pointer, so that the row with a NUL keeps all 7 of its bytes.
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"whitespace only", "  \n "},
      {"plain text", "hello"},
      {"mismatched end", "<a><b></a>"},
      {"unclosed", "<a><b>"},
      {"bad attribute", "<a x=1/>"},
      {"comment only", "<!-- nothing -->"},
      {"truncated declaration", "<?xml"},
      {"nul bytes", std::string("<a>\0</a", 7)},
  };
  for (const Case& c : cases) {
    XmlDocument doc = XmlDocument::parse(c.bytes);
    EXPECT_FALSE(doc.ok()) << c.name;
    EXPECT_FALSE(doc.error().empty()) << c.name;
    EXPECT_FALSE(doc.root()) << c.name;
  }
}

TEST(XmlReader, ErrorSaysWhere) {
  XmlDocument doc = XmlDocument::parse("<a>\n  <b>\n  </c>\n</a>");
  ASSERT_FALSE(doc.ok());
  // The stray </c> stands on the third line. Just the position is checked, not the parser's
  // wording.
  EXPECT_NE(doc.error().find("line 3"), std::string::npos) << doc.error();
}

TEST(XmlReader, ConvertsOtherEncodingsToUtf8) {
  // UTF-16 LE with a BOM, as some editors save it: <a>ß</a>
  std::string utf16 = {'\xFF', '\xFE', '<', 0, 'a', 0, '>', 0, '\xDF', 0, '<', 0, '/', 0, 'a', 0, '>', 0};
  // No declaration names the encoding here, so the FF FE mark has to give it away. DF 00 is
  // U+00DF, which is two bytes in UTF-8.
  XmlDocument wide = XmlDocument::parse(utf16);
  ASSERT_TRUE(wide.ok()) << wide.error();
  EXPECT_EQ(wide.root().text(), "ß");

  // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
  // the e would become part of it.
  XmlDocument latin1 = XmlDocument::parse(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Stra\xDF"
      "e</a>");
  ASSERT_TRUE(latin1.ok()) << latin1.error();
  EXPECT_EQ(latin1.root().text(), "Straße");
}

TEST(XmlReader, DocumentOwnsItsText) {
  XmlDocument doc = XmlDocument::parse(std::string("<a k=\"v\">kept</a>"));  // the input dies here
  XmlDocument moved = std::move(doc);
  EXPECT_EQ(moved.root().text(), "kept");
  EXPECT_EQ(moved.root().attribute("k"), "v");
}

// A UTF-8 document's bytes come through unchecked; this is what a reader tests them with.
TEST(XmlReader, TellsWellFormedUtf8) {
  // The lead byte alone does not settle a case: F4 8F BF BF is U+10FFFF and passes, while F4 90 80
  // 80 would be U+110000 and fails.
  struct Case {
    const char* bytes;
    bool valid;
  } const cases[] = {
      {"", true},
      {"plain", true},
      {"Gr\xC3\xBCn \xD0\x96 \xE2\x82\xAC \xF0\x9F\x9A\x97", true},  // 2-, 3- and 4-byte forms
      {"\xF4\x8F\xBF\xBF", true},                                    // U+10FFFF, the last
      {"\x80", false},                                               // a stray continuation
      {"Gr\xC3\x28n", false},                                        // a lead without its tail
      {"end\xE2\x82", false},                                        // cut off at the end
      {"\xC0\xAF", false},                                           // overlong '/'
      {"\xE0\x80\xAF", false},                                       // overlong, 3 bytes
      {"\xED\xA0\x80", false},                                       // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", false},                                   // past U+10FFFF
      {"\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::isValidUtf8(c.bytes), c.valid) << ::testing::PrintToString(c.bytes);
}
