/*
 * Finds the root tag by plain text search, with no XML parser, and pulls the size and optional
 * drawing hints out of its attributes. Each attribute's text goes through one tolerant number
 * reader, and the count of numbers found decides whether it is used. Only a missing positive size
 * fails the read; a malformed hint leaves its default in place.
 */
#include "platform/render/svg_size.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

// The value of attribute `name` inside the tag text, or nullopt. Attribute names are matched whole
// so that "width" never matches "stroke-width".
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    bool startOk =
        pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
    std::size_t i = pos + name.size();
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
    if (startOk && i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        char q = tag[i];
        std::size_t end = tag.find(q, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
      }
    }
    // The hit was part of a longer name or had no quoted value, so the search resumes after it.
    pos += name.size();
  }
  return std::nullopt;
}

std::vector<float> numbers(std::string_view text) {
  // strtof needs a terminating zero, which a string_view does not promise, hence the copy. "0,0
  // 800 600" gives four numbers.
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = ' ';
  std::vector<float> out;
  const char* p = s.c_str();
  while (*p) {
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p) {
      ++p;  // a unit suffix or stray character
      continue;
    }
    out.push_back(v);
    p = end;
  }
  return out;
}

// "800", "800px", "8.5in" -> the number; only px (or none) is meaningful for game art.
float length(std::string_view text) {
  std::vector<float> n = numbers(text);
  return n.empty() ? 0.0f : n[0];
}

}  // namespace

std::optional<SvgInfo> readSvgInfo(std::string_view doc) {
  std::size_t start = 0;
  for (;;) {
    start = doc.find("<svg", start);
    if (start == std::string_view::npos) return std::nullopt;
    char next = start + 4 < doc.size() ? doc[start + 4] : '\0';
    // A longer element name that merely starts with "<svg" is passed over.
    if (next == ' ' || next == '\n' || next == '\t' || next == '\r' || next == '>') break;
    start += 4;
  }
  std::size_t end = doc.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view tag = doc.substr(start, end - start);

  SvgInfo info;
  if (auto vb = attribute(tag, "viewBox")) {
    std::vector<float> n = numbers(*vb);
    if (n.size() == 4) {
      info.width = n[2];
      info.height = n[3];
    }
  }
  // Reached with a viewBox too, when it lacks four numbers or has a side of zero or less.
  if (info.width <= 0 || info.height <= 0) {
    auto w = attribute(tag, "width");
    auto h = attribute(tag, "height");
    if (w && h) {
      info.width = length(*w);
      info.height = length(*h);
    }
  }
  // The negated form also turns away NaN, which strtof can parse and the `<= 0` test above lets
  // through.
  if (!(info.width > 0 && info.height > 0)) return std::nullopt;
  if (auto b = attribute(tag, "data-border")) {
    std::vector<float> n = numbers(*b);
    // The Rect holds four edge widths here, not a position and size.
    if (n.size() == 4) info.border = {n[0], n[1], n[2], n[3]};
  }
  if (auto p = attribute(tag, "data-pivot")) {
    std::vector<float> n = numbers(*p);
    if (n.size() == 2) {
      info.pivot = {n[0], n[1]};
      info.hasPivot = true;
    }
  }
  if (auto d = attribute(tag, "data-detail")) {
    std::vector<float> n = numbers(*d);
    // strtof also accepts "inf", which passes the `> 0` test, so finiteness is checked separately.
    if (n.size() == 1 && n[0] > 0 && std::isfinite(n[0])) info.detail = n[0];
  }
  return info;
}

}  // namespace platform
