#include "TextLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "ui/KPanel.h"

namespace {
using platform::DisplayObject;
using platform::Point;
using platform::Rectangle;

Rectangle globalRect(const DisplayObject& space, const Rectangle& r) {
  const Point corners[] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point& c : corners) {
    const Point g = space.localToGlobal(c);
    x0 = std::min(x0, g.x);
    y0 = std::min(y0, g.y);
    x1 = std::max(x1, g.x);
    y1 = std::max(y1, g.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rectangle> intersect(const Rectangle& a, const Rectangle& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rectangle{x0, y0, x1 - x0, y1 - y0};
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
  const float t = TextLayoutCheck::TOLERANCE;
  return inner.x >= outer.x - t && inner.y >= outer.y - t && inner.x + inner.width <= outer.x + outer.width + t &&
         inner.y + inner.height <= outer.y + outer.height + t;
}

std::string describe(const Rectangle& r) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return n(r.x) + " " + n(r.y) + " " + n(r.width) + " " + n(r.height);
}

// What the other children of a container cover, texts left out: the
// picture a text stands on. Empty when the container holds only texts.
std::optional<Rectangle> nonTextBounds(const platform::DisplayObjectContainer& c) {
  std::optional<Rectangle> out;
  for (const auto& child : c.children()) {
    if (!child->visible() || dynamic_cast<const platform::TextField*>(child.get())) continue;
    if (auto* sub = dynamic_cast<const platform::DisplayObjectContainer*>(child.get())) {
      if (sub->numChildren() == 0) continue;
    }
    const Rectangle b = child->getBounds(nullptr);
    if (b.width <= 0 || b.height <= 0) continue;
    if (!out) {
      out = b;
    } else {
      const float x0 = std::min(out->x, b.x), y0 = std::min(out->y, b.y);
      const float x1 = std::max(out->x + out->width, b.x + b.width),
                  y1 = std::max(out->y + out->height, b.y + b.height);
      out = Rectangle{x0, y0, x1 - x0, y1 - y0};
    }
  }
  return out;
}

// The rectangle a text must stay in: the size of the nearest panel around
// it that has one (a row, a button, a popup, a list), else what its
// parent's pictures cover.
std::optional<Rectangle> parentRect(const DisplayObject& text) {
  for (const platform::DisplayObjectContainer* p = text.parent(); p; p = p->parent()) {
    if (auto* panel = dynamic_cast<const KPanel*>(p); panel && panel->fixedWidth() > 0 && panel->fixedHeight() > 0)
      return globalRect(*p, {0, 0, static_cast<float>(panel->fixedWidth()), static_cast<float>(panel->fixedHeight())});
  }
  return text.parent() ? nonTextBounds(*text.parent()) : std::nullopt;
}

// Every break between two lines lies on blanks or on the text's own line break.
std::optional<std::string> badBreak(const platform::TextField& field) {
  const std::vector<int> cps = platform::decodeUtf8(field.text());
  const auto& lines = field.lines();
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const int from = lines[i].end, to = lines[i + 1].begin;
    bool ok = to > from;
    for (int k = from; ok && k < to; ++k) {
      const int cp = k < static_cast<int>(cps.size()) ? cps[static_cast<std::size_t>(k)] : ' ';
      ok = cp == ' ' || cp == '\n';
    }
    if (!ok) {
      std::string before, after;
      for (int k = lines[i].begin; k < lines[i].end && k < static_cast<int>(cps.size()); ++k)
        if (cps[static_cast<std::size_t>(k)] < 0x80) before += static_cast<char>(cps[static_cast<std::size_t>(k)]);
      for (int k = lines[i + 1].begin; k < lines[i + 1].end && k < static_cast<int>(cps.size()); ++k)
        if (cps[static_cast<std::size_t>(k)] < 0x80) after += static_cast<char>(cps[static_cast<std::size_t>(k)]);
      return "\"" + before + "\" / \"" + after + "\"";
    }
  }
  return std::nullopt;
}

struct Walk {
  const std::function<bool(const std::string&)>& isTextKey;
  TextLayoutCheck::Result result;

  void visit(const DisplayObject& object, float alpha, std::optional<Rectangle> clip) {
    if (!object.visible()) return;
    alpha *= object.alpha();
    if (alpha < 0.05f) return;
    if (auto* field = dynamic_cast<const platform::TextField*>(&object)) {
      check(*field, clip);
      return;
    }
    auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object);
    if (!container) return;
    if (auto* sprite = dynamic_cast<const platform::Sprite*>(container); sprite && sprite->clipRect()) {
      const Rectangle c = globalRect(*sprite, *sprite->clipRect());
      clip = clip ? intersect(*clip, c) : std::optional<Rectangle>(c);
      if (!clip) return;
    }
    for (const auto& child : container->children()) visit(*child, alpha, clip);
  }

  void check(const platform::TextField& field, const std::optional<Rectangle>& clip) {
    const std::string& text = field.text();
    if (text.find_first_not_of(" \n\t") == std::string::npos) return;
    const Rectangle local = field.inkBounds();
    if (local.width <= 0 || local.height <= 0) return;
    Rectangle shown = globalRect(field, local);
    if (clip) {
      auto cut = intersect(shown, *clip);
      if (!cut) return;  // scrolled out of its list
      shown = *cut;
    }
    ++result.texts;
    const std::string name = "\"" + text + "\" at " + describe(shown);
    static const std::regex placeholder("#[A-Za-z_][A-Za-z0-9_]*#");
    static const std::regex keyLike("^[a-z_]+(\\.[a-z0-9_]+)+$");
    if (std::regex_search(text, placeholder)) result.problems.push_back("placeholder left in " + name);
    if (isTextKey(text) || std::regex_match(text, keyLike)) result.problems.push_back("text key shown: " + name);
    if (auto bad = badBreak(field)) result.problems.push_back("line breaks inside a word (" + *bad + ") in " + name);
    // Set much smaller than asked: readable still, but worth a look.
    if (field.fittedSize() < TextLayoutCheck::SMALL_SHARE * field.format().size)
      result.notes.push_back("set at " + std::to_string(static_cast<int>(field.fittedSize())) + " of " +
                             std::to_string(static_cast<int>(field.format().size)) + ": " + name);
    const Rectangle box{0, 0, static_cast<float>(field.boxWidth()), static_cast<float>(field.boxHeight())};
    if (field.boxWidth() > 0 && field.boxHeight() > 0 && !inside(local, box))
      result.problems.push_back("text leaves its box " + describe(globalRect(field, box)) + ": " + name);
    if (auto parent = parentRect(field); parent && !inside(shown, *parent))
      result.problems.push_back("text leaves its parent's rectangle " + describe(*parent) + ": " + name);
  }
};
}  // namespace

TextLayoutCheck::Result TextLayoutCheck::run(const platform::DisplayObject& root,
                                             const std::function<bool(const std::string&)>& isTextKey) {
  Walk walk{isTextKey, {}};
  walk.visit(root, 1, std::nullopt);
  return walk.result;
}
