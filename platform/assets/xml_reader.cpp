/*
 * Parses XML with pugixml and exposes the tree through small views that hold nothing but an
 * untyped node pointer. XmlDocument owns the tree; root(), child() and children() hand out views
 * into it, and nodeOf() turns their pointer back into a pugixml node for each query. Element
 * lookups and iteration share firstElementFrom(), which skips comments, text and elements of other
 * names. A null pointer stands for "no element" throughout.
 */
#include "platform/assets/xml_reader.h"

#include <algorithm>
#include <pugixml.hpp>

namespace platform {

namespace {

// The pointer must come from internal_object() of a node whose document is still alive. The
// const_cast is needed because the pugixml handle takes a non-const pointer; the code here just
// reads through it.
pugi::xml_node nodeOf(const void* p) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}

bool isElementNamed(const pugi::xml_node& n, std::string_view name) {
  return n.type() == pugi::node_element && (name.empty() || std::string_view(n.name()) == name);
}

// The first element at or after `n` among its siblings that has the name (any name when empty).
pugi::xml_node firstElementFrom(pugi::xml_node n, std::string_view name) {
  while (n && !isElementNamed(n, name)) n = n.next_sibling();
  return n;
}

std::string where(std::string_view bytes, std::ptrdiff_t offset) {
  // substr() would throw for an offset past the end, so such an offset is reported as a bare
  // number.
  if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size()) return "offset " + std::to_string(offset);
  std::string_view before = bytes.substr(0, static_cast<std::size_t>(offset));
  std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  std::size_t lastBreak = before.rfind('\n');
  std::size_t column = lastBreak == std::string_view::npos ? before.size() + 1 : before.size() - lastBreak;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Decodes one sequence per turn and checks the code point it yields. C3 A9 starts with 3 from the
// lead byte, then (3 << 6) | 0x29 = 0xE9, which is at least 0x80 and passes. Empty input is valid.
bool isValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    // The length from the lead byte, and the smallest code point that length may carry.
    int extra = 0;
    unsigned cp = 0, least = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F, least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F, least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07, least = 0x10000;
    } else {
      return false;  // a continuation byte, an overlong C0/C1 lead, or a lead past U+10FFFF
    }
    // The sequence takes extra + 1 bytes; this test must come before p[i] is read below.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 decodes to 0 (overlong), ED A0 80 to
    // 0xD800 (a surrogate) and F4 90 80 80 to 0x110000 (too large).
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

// ---- XmlChildren ----

XmlElement XmlChildren::iterator::operator*() const { return XmlElement(node_); }

// Past the last match node_ becomes null, which equals the default iterator end() returns. The
// name is held as a view, so its characters must outlive the loop.
XmlChildren::iterator& XmlChildren::iterator::operator++() {
  pugi::xml_node next = firstElementFrom(nodeOf(node_).next_sibling(), name_);
  node_ = next.internal_object();
  return *this;
}

// ---- XmlElement ----

std::string_view XmlElement::name() const { return node_ ? nodeOf(node_).name() : ""; }

// Tells an absent attribute from an empty one; attribute() answers "" for both.
bool XmlElement::hasAttribute(std::string_view attributeName) const {
  if (!node_) return false;
  for (pugi::xml_attribute a : nodeOf(node_).attributes())
    if (std::string_view(a.name()) == attributeName) return true;
  return false;
}

std::string_view XmlElement::attribute(std::string_view attributeName) const {
  if (!node_) return "";
  for (pugi::xml_attribute a : nodeOf(node_).attributes())
    if (std::string_view(a.name()) == attributeName) return a.value();
  return "";
}

// "<a>x<b>y</b>z</a>" gives "xz". Under parse_default pugixml drops text made of white space
// alone, so "<a> </a>" gives "".
std::string XmlElement::text() const {
  std::string out;
  if (!node_) return out;
  for (pugi::xml_node c : nodeOf(node_).children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  return out;
}

// An empty name matches the first child element whatever it is called.
XmlElement XmlElement::child(std::string_view childName) const {
  if (!node_) return {};
  return XmlElement(firstElementFrom(nodeOf(node_).first_child(), childName).internal_object());
}

std::optional<std::string> XmlElement::childText(std::string_view childName) const {
  XmlElement c = child(childName);
  if (!c) return std::nullopt;
  return c.text();
}

XmlChildren XmlElement::children() const { return children(""); }

XmlChildren XmlElement::children(std::string_view childName) const {
  if (!node_) return XmlChildren(nullptr, childName);
  return XmlChildren(firstElementFrom(nodeOf(node_).first_child(), childName).internal_object(), childName);
}

std::ptrdiff_t XmlElement::offset() const { return node_ ? nodeOf(node_).offset_debug() : -1; }

// ---- XmlDocument ----

struct XmlDocument::Impl {
  // Held by pointer, so moving an XmlDocument leaves the tree where it is and views taken earlier
  // stay valid for the new owner.
  pugi::xml_document doc;
};

// These are defaulted here, not in the header, because unique_ptr needs the complete Impl to
// destroy it.
XmlDocument::XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parse(std::string_view bytes) {
  XmlDocument d;
  d.impl_ = std::make_unique<Impl>();
  // load_buffer copies the bytes, so the caller's text may go away; encoding_auto follows a BOM or
  // a Latin-1 declaration and converts to UTF-8.
  pugi::xml_parse_result r =
      d.impl_->doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  if (!r) {
    d.error_ = where(bytes, r.offset) + ": " + r.description();
  } else if (!d.impl_->doc.document_element()) {
    d.error_ = "no document element";
  }
  // pugixml keeps what it read before an error; the reset drops that partial tree.
  if (!d.error_.empty()) d.impl_->doc.reset();
  return d;
}

XmlElement XmlDocument::root() const {
  // A default-constructed document has no error and so is ok(), yet has no impl_; both tests are
  // needed.
  if (!impl_ || !ok()) return {};
  return XmlElement(impl_->doc.document_element().internal_object());
}

}  // namespace platform
