// A small read-only XML reader for the game's data files (the string table first of all).
// It parses a whole document from bytes and hands out light element views to fill records from;
// a document that does not parse is a result value with a message, never an exception.
//
//   platform::XmlDocument doc = platform::XmlDocument::parse(bytes);
//   if (!doc.ok()) { log.print("Bad XML: ", doc.error()); return; }
//   for (platform::XmlElement s : doc.root().child("strings").children("string"))
//     use(s.attribute("id"), s.childText("en"));
//
// Text is UTF-8 whatever the document was stored in (a BOM, UTF-16 or a Latin-1 declaration is
// converted); entities and character references are decoded. The bytes of a UTF-8 document are
// passed through unchecked, so a reader that keeps texts tests them with isValidUtf8(). Views stay
// valid while their document lives.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class XmlElement;

// The child elements of one element, optionally only those of one name, in document order.
class XmlChildren {
 public:
  class iterator {
   public:
    using value_type = XmlElement;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const void* node, std::string_view name) : node_(node), name_(name) {}
    XmlElement operator*() const;
    iterator& operator++();
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return node_ == o.node_; }

   private:
    const void* node_ = nullptr;
    std::string_view name_;  // empty: every element
  };

  XmlChildren(const void* first, std::string_view name) : first_(first), name_(name) {}
  iterator begin() const { return {first_, name_}; }
  iterator end() const { return {}; }

 private:
  const void* first_;
  std::string_view name_;
};

// A view of one element. A default view (or one for an element that is not there) is empty:
// every query on it answers "nothing", so lookups can be chained without checks.
class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string_view name() const;
  bool hasAttribute(std::string_view attributeName) const;
  // The attribute's value, or "" when it is absent.
  std::string_view attribute(std::string_view attributeName) const;

  // The text directly inside the element: its character data and CDATA sections joined, child
  // elements skipped. "" for an empty element.
  std::string text() const;

  // The first child element of that name, or an empty view.
  XmlElement child(std::string_view childName) const;
  // The text of the first child element of that name; nullopt when there is no such child, so a
  // missing element and an empty one can be told apart.
  std::optional<std::string> childText(std::string_view childName) const;

  XmlChildren children() const;
  XmlChildren children(std::string_view childName) const;

  // Byte offset of the element in the parsed text, for messages (approximate: pugixml's own).
  std::ptrdiff_t offset() const;

 private:
  explicit XmlElement(const void* node) : node_(node) {}
  const void* node_ = nullptr;  // a pugi::xml_node_struct; pugixml stays out of this header
  friend class XmlDocument;
  friend class XmlChildren::iterator;
};

// True when the bytes are well-formed UTF-8: no stray continuation bytes, cut-off sequences,
// overlong forms, surrogates or code points past U+10FFFF.
bool isValidUtf8(std::string_view bytes);

class XmlDocument {
 public:
  XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  // Never throws. An empty input, a document without an element, or malformed markup gives a
  // document that is not ok(), with error() saying what and where ("line 3, column 7: ...").
  static XmlDocument parse(std::string_view bytes);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The document (top-level) element; empty when the document is not ok.
  XmlElement root() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace platform
