/*
 * Switches wrapping off, then lowers the font by 2 while it exceeds 12 and the text overflows.
 */
#include "ui/ButtonLabelFit.h"

#include "ui/KButton.h"

void ButtonLabelFit::fitOnOneLine(KButton& button) {
  auto& field = button.label();
  if (!field) return;
  field->setWordWrap(false);
  for (float size = field->format().size; size > 12 && field->textBounds().width > field->boxWidth(); size -= 2)
    field->setFontSize(size - 2);
}
