#pragma once
#include <memory>
#include <optional>

#include "serverapi/ServerError.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// The server-error screen on the tutorial layer (which still takes touches
// while the error state has switched the other layers off): a headline, a
// description, for a known error a developer hint with its details, and an
// OK button that takes the application back to the log-in.
class ServerErrorUI : public KPanel {
 public:
  // The application machine's switch back to the log-in after a server error.
  static constexpr const char* AFTER_SERVER_ERROR = "ase_apsm";
  static constexpr const char* OK_ID = "servererror.ok";

  // Builds the screen when there is none; an existing one is returned as it is.
  static std::shared_ptr<ServerErrorUI> create(const std::optional<ServerError>& error = std::nullopt);
  static void close();
  static ServerErrorUI* instance() { return _instance.get(); }

  explicit ServerErrorUI(const std::optional<ServerError>& error);

  const KPanelPtr& panel() const { return _panel; }
  const KButtonPtr& okButton() const { return _ok; }
  const KTextFieldPtr& headline() const { return _headline; }
  const KTextFieldPtr& description() const { return _description; }
  const KTextFieldPtr& devHint() const { return _devHint; }  // none without an error

 private:
  static inline std::shared_ptr<ServerErrorUI> _instance;
  KPanelPtr _panel;
  KButtonPtr _ok;
  KTextFieldPtr _headline, _description, _devHint;
};
