/*
 * Keeps a short stack of pooled text lines and ages them on a timer. showText() reuses or fetches
 * a line, gives it a full life, drops the surplus and lays the stack out; age() fades lines and
 * returns the finished ones to the pool.
 */
#include "ui/InfoTextView.h"

#include <algorithm>

#include "context/LayerContext.h"
#include "core/pool/ObjectPoolProvider.h"

InfoTextView::InfoTextView() {
  setTouchable(false);
  _timer = std::make_unique<STimer>(TF_UPDATE, [this](const std::any&) { age(); });
  _timer->start();
}

InfoTextView::~InfoTextView() {
  if (_timer) _timer->dispose();
}

std::shared_ptr<InfoTextField> InfoTextView::newLine() {
  auto& pools = ObjectPoolProvider::Instance();
  // The warm-up makes the pool; lines asked for before it get it made here.
  if (!pools.hasPool(InfoTextField::POOL_ID)) pools.createNewPool<InfoTextField>(InfoTextField::POOL_ID, true);
  return pools.getNextObjectFromPoolAs<InfoTextField>(InfoTextField::POOL_ID);
}

std::int32_t InfoTextView::showText(const std::string& text, std::uint32_t colour, std::int32_t id) {
  std::shared_ptr<InfoTextField> line;
  // An id of -1 asks for a new line; another id reuses its line on screen, or names the new one if
  // none is found.
  if (id != -1) {
    auto it = std::find_if(_lines.begin(), _lines.end(), [id](const auto& l) { return l->id == id; });
    if (it != _lines.end()) line = *it;
  }
  if (!line) {
    line = newLine();
    if (!line) return -1;
    line->id = id == -1 ? _nextId++ : id;
    _lines.push_back(line);
  }
  line->tf()->setText(text);
  line->tf()->setColor(colour);
  line->lifetime = LINE_SECONDS;
  line->setAlpha(1);
  addChild(line);
  while (_lines.size() > MAX_LINES) {
    // On equal lifetimes min_element takes the first, so the line just added at the end stays.
    auto oldest = std::min_element(_lines.begin(), _lines.end(),
                                   [](const auto& a, const auto& b) { return a->lifetime < b->lifetime; });
    // The copy keeps the line alive once the list has let go of it.
    std::shared_ptr<InfoTextField> gone = *oldest;
    _lines.erase(oldest);
    retire(gone);
  }
  layout();
  return line->id;
}

void InfoTextView::retire(const std::shared_ptr<InfoTextField>& line) {
  line->removeFromParent();
  ObjectPoolProvider::Instance().freeObjectFromPool(line.get());
}

void InfoTextView::clear() {
  std::vector<std::shared_ptr<InfoTextField>> lines;
  // Emptied first, so the list does not name lines already back in the pool.
  lines.swap(_lines);
  for (auto& l : lines) retire(l);
}

void InfoTextView::age() {
  bool left = false;
  for (auto& l : _lines) {
    l->lifetime -= TF_UPDATE / 1000.0;
    // Above 1 s of life the line stays opaque; in the last second the opacity equals the time
    // left, 0.4 at 0.4 s.
    l->setAlpha(static_cast<float>(std::clamp(l->lifetime, 0.0, 1.0)));
  }
  for (auto it = _lines.begin(); it != _lines.end();) {
    if ((*it)->lifetime <= 1e-9) {  // 50 steps of 0.05 s end a 2.5 s line despite rounding
      std::shared_ptr<InfoTextField> line = *it;
      it = _lines.erase(it);
      retire(line);
      left = true;
    } else {
      ++it;
    }
  }
  if (left) layout();
}

void InfoTextView::layout() {
  // Longest life first: a line whose text was replaced has a full life again and moves to the
  // bottom.
  std::stable_sort(_lines.begin(), _lines.end(),
                   [](const auto& a, const auto& b) { return a->lifetime > b->lifetime; });
  double y = -0.1 * LayerContext::WINDOW_HEIGHT;
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    if (i > 0) y -= _lines[i - 1]->height();
    _lines[i]->setPosition(0, static_cast<float>(y));
  }
  // Its place among the popup layer's children is the layer context's: a
  // shown popup stays above the lines.
}
