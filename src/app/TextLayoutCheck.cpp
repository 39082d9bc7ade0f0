#include "TextLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "ui/InfoBadgeView.h"
#include "ui/KButton.h"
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

// The pictures and texts the walk met, in drawing order.
struct ShownText {
  const platform::TextField* field;
  Rectangle rect;  // what a player sees of its ink, in stage units
  int order;
  const KButton* button;  // the nearest button around it, if any
  std::string name;
};
struct Mark {  // an icon or a badge of a button
  Rectangle rect;
  const KButton* button;
  const char* kind;
};
struct Cover {  // an opaque picture: it hides what was drawn before it
  Rectangle rect;
  int order;
  bool buttonFace;  // a button's face, which must not stand on a text at all
};

// Over each other by more than a touch, in both directions.
bool overlaps(const Rectangle& a, const Rectangle& b) {
  const auto cut = intersect(a, b);
  return cut && cut->width > TextLayoutCheck::TOLERANCE && cut->height > TextLayoutCheck::TOLERANCE;
}

// A text drawn twice on purpose: the same words a unit or two apart in one
// parent, as a shadow or an outline under the text.
bool shadowPair(const ShownText& a, const ShownText& b) {
  return a.field->parent() == b.field->parent() && a.field->text() == b.field->text() &&
         std::abs(a.rect.x - b.rect.x) <= TextLayoutCheck::TOLERANCE + 1 &&
         std::abs(a.rect.y - b.rect.y) <= TextLayoutCheck::TOLERANCE + 1;
}

struct Walk {
  const std::function<bool(const std::string&)>& isTextKey;
  TextLayoutCheck::Result result;
  std::vector<ShownText> texts;
  std::vector<Mark> marks;
  std::vector<Cover> covers;
  int order = 0;

  void visit(const DisplayObject& object, float alpha, platform::BlendMode blend, std::optional<Rectangle> clip,
             const KButton* button) {
    if (!object.visible()) return;
    alpha *= object.alpha();
    if (alpha < 0.05f) return;
    ++order;
    if (object.blendMode() != platform::BlendMode::Auto) blend = object.blendMode();
    if (auto* field = dynamic_cast<const platform::TextField*>(&object)) {
      check(*field, clip, button);
      return;
    }
    if (button && (&object == button->icon().get() || &object == button->badge().get() ||
                   dynamic_cast<const InfoBadgeView*>(&object))) {
      if (auto r = shownRect(object.getBounds(nullptr), clip))
        marks.push_back({*r, button, &object == button->icon().get() ? "icon" : "badge"});
    }
    auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object);
    if (!container) {
      if (alpha >= TextLayoutCheck::COVER_ALPHA && blend != platform::BlendMode::Add)
        if (auto r = shownRect(object.getBounds(nullptr), clip))
          covers.push_back({*r, order, button && &object == button->face().get()});
      return;
    }
    if (auto* sprite = dynamic_cast<const platform::Sprite*>(container); sprite && sprite->clipRect()) {
      const Rectangle c = globalRect(*sprite, *sprite->clipRect());
      clip = clip ? intersect(*clip, c) : std::optional<Rectangle>(c);
      if (!clip) return;
    }
    if (auto* b = dynamic_cast<const KButton*>(container)) button = b;
    for (const auto& child : container->children()) visit(*child, alpha, blend, clip, button);
  }

  static std::optional<Rectangle> shownRect(const Rectangle& r, const std::optional<Rectangle>& clip) {
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return clip ? intersect(r, *clip) : std::optional<Rectangle>(r);
  }

  void check(const platform::TextField& field, const std::optional<Rectangle>& clip, const KButton* button) {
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
    texts.push_back({&field, shown, order, button, name});
    static const std::regex placeholder("#[A-Za-z_][A-Za-z0-9_]*#");
    static const std::regex keyLike("^[a-z_]+(\\.[a-z0-9_]+)+$");
    if (std::regex_search(text, placeholder)) result.problems.push_back("placeholder left in " + name);
    if (isTextKey(text) || std::regex_match(text, keyLike)) result.problems.push_back("text key shown: " + name);
    if (auto bad = badBreak(field)) result.problems.push_back("line breaks inside a word (" + *bad + ") in " + name);
    if (field.fittedSize() < TextLayoutCheck::MIN_SHARE * field.format().size)
      result.problems.push_back("text set far below its size, at " + std::to_string(std::lround(field.fittedSize())) +
                                " of " + std::to_string(std::lround(field.format().size)) + " points: " + name);
    if (button && &field == button->label().get() && field.lines().size() > TextLayoutCheck::MAX_LABEL_LINES)
      result.problems.push_back("button label on " + std::to_string(field.lines().size()) + " lines: " + name);
    // The size on the stage: the set size through every scale around it.
    const float stageSize = field.fittedSize() * globalRect(field, {0, 0, 0, 1}).height;
    if (stageSize < TextLayoutCheck::MIN_STAGE_SIZE - 0.05f)
      result.problems.push_back("text too small to read, " + std::to_string(std::lround(stageSize)) +
                                " units high on the stage: " + name);
    const Rectangle box{0, 0, static_cast<float>(field.boxWidth()), static_cast<float>(field.boxHeight())};
    if (field.boxWidth() > 0 && field.boxHeight() > 0 && !inside(local, box))
      result.problems.push_back("text leaves its box " + describe(globalRect(field, box)) + ": " + name);
    if (auto parent = parentRect(field); parent && !inside(shown, *parent))
      result.problems.push_back("text leaves its parent's rectangle " + describe(*parent) + ": " + name);
  }

  // Pictures drawn after the first text and before the second that hide
  // the first where they meet: the second stands on them, as a popup's text
  // stands on the popup's panel (in slices) over the screen behind it. A
  // button's face hides a text only whole: a button half over a title is a
  // button on it. Looked at in a grid of points over where they meet.
  bool hiddenBetween(const ShownText& under, const ShownText& over, const Rectangle& where) const {
    constexpr int steps = 4;
    for (int i = 0; i <= steps; ++i) {
      for (int k = 0; k <= steps; ++k) {
        const Rectangle point{where.x + where.width * static_cast<float>(i) / steps,
                              where.y + where.height * static_cast<float>(k) / steps, 0, 0};
        bool covered = false;
        for (const Cover& c : covers) {
          if (c.order <= under.order || c.order >= over.order) continue;
          if (inside(point, c.rect) && (!c.buttonFace || inside(under.rect, c.rect))) {
            covered = true;
            break;
          }
        }
        if (!covered) return false;
      }
    }
    return true;
  }

  // What no text may stand on: its button's icon and badges, another text of
  // its button, another text of the screen that shows where they meet.
  void checkNeighbours() {
    for (const ShownText& t : texts) {
      if (!t.button) continue;
      for (const Mark& m : marks)
        if (m.button == t.button && overlaps(t.rect, m.rect))
          result.problems.push_back(std::string("text over its button's ") + m.kind + " " + describe(m.rect) + ": " +
                                    t.name);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t k = i + 1; k < texts.size(); ++k) {
        const ShownText& a = texts[i];
        const ShownText& b = texts[k];
        if (!overlaps(a.rect, b.rect) || shadowPair(a, b)) continue;
        if (a.button && a.button == b.button) {
          result.problems.push_back("text over another text of its button (" + b.name + "): " + a.name);
          continue;
        }
        const ShownText& under = a.order < b.order ? a : b;
        const ShownText& over = a.order < b.order ? b : a;
        if (hiddenBetween(under, over, *intersect(a.rect, b.rect))) continue;
        result.problems.push_back("texts over each other: " + over.name + " over " + under.name);
      }
    }
  }
};
}  // namespace

TextLayoutCheck::Result TextLayoutCheck::run(const platform::DisplayObject& root,
                                             const std::function<bool(const std::string&)>& isTextKey) {
  Walk walk{isTextKey, {}, {}, {}, {}};
  walk.visit(root, 1, platform::BlendMode::Normal, std::nullopt, nullptr);
  walk.checkNeighbours();
  return walk.result;
}
