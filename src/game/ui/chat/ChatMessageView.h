#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/pool/IPoolable.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

class ChatMessage;
class PlayerLevelStar;
class TapHelper;

// One chat row: the writer's level star, name (green for the own, yellow
// for a friend's, white for anyone else's), the text and its age. A tap
// on another player's row opens that player's page. Pooled and refilled.
class ChatMessageView : public KPanel, public IPoolable {
 public:
  static constexpr std::uint32_t OWN_COLOR = 0x00FF00;
  static constexpr std::uint32_t FRIEND_COLOR = 0xFFFF00;
  static constexpr std::uint32_t OTHER_COLOR = 0xFFFFFF;

  ChatMessageView();
  ~ChatMessageView() override;

  void initForChatMessage(const ChatMessage& chatMessage);
  // The age text's key and number for a message this many seconds old.
  static std::pair<std::string, long long> ageText(double ageSeconds);
  // The id a tap opens; none for the own messages.
  const std::optional<std::string>& senderId() const { return _senderId; }
  const KTextFieldPtr& nameText() const { return _name; }
  const KTextFieldPtr& messageText() const { return _message; }
  const KTextFieldPtr& ageLabel() const { return _age; }
  void onTapped();

  // IPoolable
  void onGotActive() override {}
  void onReturnedToPool() override { _senderId.reset(); }
  void dispose() override;
  std::string poolId() const override;

 private:
  void build();
  std::shared_ptr<PlayerLevelStar> _star;
  KTextFieldPtr _name, _message, _age;
  std::optional<std::string> _senderId;
  std::unique_ptr<TapHelper> _tap;
  bool _built = false;
};
