#pragma once

class KButton;

// Keeps a button's label on one line, shrinking the font until it fits.
class ButtonLabelFit {
 public:
  static void fitOnOneLine(KButton& button);
};
