#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/KButton.h"
#include "ui/KPanel.h"

class HorizontalDirectionList;
class ChatMessageView;

// The chat drawer's content: headline, write button and a scrolling list
// of pooled message rows, refilled on every chat update while shown.
class ChatView : public KPanel {
 public:
  static constexpr const char* WRITE_ID = "chat.write";
  static constexpr std::size_t MAX_LENGTH = 140;  // 16-bit text units

  ChatView(double width, double height);
  ~ChatView() override;

  bool openedInput() const { return _openedInput; }
  void setOpenedInput(bool v) { _openedInput = v; }
  void fillList();
  // What the write popup reports: nothing for an empty text, the first 140 otherwise.
  void onInput(const std::string& text);
  void openInput();
  const std::vector<std::shared_ptr<ChatMessageView>>& rows() const { return _rows; }
  const KButtonPtr& writeButton() const { return _write; }
  void dispose() override;

 private:
  void freeRows();
  std::shared_ptr<HorizontalDirectionList> _list;
  std::vector<std::shared_ptr<ChatMessageView>> _rows;
  KButtonPtr _write;
  bool _openedInput = false;
  bool _disposed = false;
  // Cleared at disposal, so a late call finds the view gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
