/*
 * Finds the button a scripted tap should press, or explains why none can be pressed. find walks
 * the whole stage for buttons with ids, keeps those with the wanted one and runs check on them in
 * drawing order. The first that passes ends the search; otherwise the result carries a readable
 * reason. Button pointers are borrowed from the display tree, so a result is of use only while its
 * button lives.
 */
#include "ui/ScriptTapTarget.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "ui/KButton.h"

namespace {
// Every button with an id under parent, in drawing order.
void collect(const platform::DisplayObjectContainer& parent, std::vector<KButton*>& out) {
  for (int i = 0; i < parent.numChildren(); ++i) {
    platform::DisplayObject* child = parent.getChildAt(i).get();
    if (auto* button = dynamic_cast<KButton*>(child); button && !button->id().empty()) out.push_back(button);
    // A button that is itself a container is searched too, so buttons nested in it are found,
    // after their parent.
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(child)) collect(*container, out);
  }
}

std::string describe(const platform::DisplayObject& o) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(o).name();
  // __cxa_demangle returns a malloc'd buffer that the caller must free; on failure it is null,
  // which free accepts.
  std::free(name);
  if (!o.name().empty()) text += " \"" + o.name() + "\"";
  // The nearest enclosing button with an id is named, so a covering icon or label can be traced to
  // its button.
  for (const platform::DisplayObject* p = o.parent(); p; p = p->parent()) {
    if (const auto* b = dynamic_cast<const KButton*>(p); b && !b->id().empty()) {
      text += " of button \"" + b->id() + "\"";
      break;
    }
  }
  return text;
}

std::string point(platform::Point p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// Empty when the button can be tapped now; fills the centre either way.
std::string check(platform::Stage& stage, KButton& b, platform::Point& centre) {
  // Ancestors count as well: a shown button inside a hidden panel cannot be tapped. This check,
  // the touchable one and the enabled one return before centre is set.
  for (const platform::DisplayObject* o = &b; o; o = o->parent()) {
    if (!o->visible()) return o == &b ? "is hidden" : "is hidden (inside a hidden " + describe(*o) + ")";
  }
  for (const platform::DisplayObject* o = &b; o; o = o->parent()) {
    if (!o->touchable()) return o == &b ? "is not touchable" : "is not touchable (inside " + describe(*o) + ")";
  }
  if (!b.isEnabled()) return "is disabled";
  const platform::Rectangle box = b.face()->getBounds(&stage);
  centre = {box.x + box.width / 2, box.y + box.height / 2};
  // The far edges are outside: on a stage 800 wide, x = 800 is already off the screen.
  if (centre.x < 0 || centre.y < 0 || centre.x >= stage.stageWidth() || centre.y >= stage.stageHeight())
    return "is off the screen at " + point(centre);
  platform::DisplayObject* hit = stage.hitTest(centre);
  // The hit must lie within the face; a hit on another part of the same button also counts as
  // covered.
  if (!hit || !b.face()->isAncestorOf(hit))
    return "is covered at " + point(centre) + " by " + (hit ? describe(*hit) : std::string("nothing"));
  return "";
}
}  // namespace

ScriptTapTarget ScriptTapTarget::find(platform::Stage& stage, const std::string& id) {
  ScriptTapTarget target;
  std::vector<KButton*> all, found;
  collect(stage, all);
  for (KButton* b : all)
    if (b->id() == id) found.push_back(b);
  for (KButton* b : found) {
    platform::Point centre;
    std::string problem = check(stage, *b, centre);
    if (problem.empty()) {
      target.button = b;
      target.centre = centre;
      target.problem.clear();
      return target;
    }
    // When several buttons share the id and none can be tapped, the first one's reason is kept.
    if (target.problem.empty()) target.problem = "button \"" + id + "\" " + problem;
  }
  if (found.empty()) {
    std::string ids;
    for (KButton* b : all) {
      const std::string quoted = "\"" + b->id() + "\"";
      // Searching with the quotes keeps ids apart: "go" is not mistaken for part of "gold".
      // Repeated ids are listed once.
      if (ids.find(quoted) == std::string::npos) ids += (ids.empty() ? "" : ", ") + quoted;
    }
    // getButtonById tells a button that exists off the stage from an id no button has.
    target.problem = (KButton::getButtonById(id) ? "button \"" + id + "\" is not on the stage"
                                                 : "no button has the id \"" + id + "\"") +
                     " (ids on the stage: " + (ids.empty() ? "none" : ids) + ")";
  }
  return target;
}
