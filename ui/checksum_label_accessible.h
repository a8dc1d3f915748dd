// What a screen reader hears of a result label: its accessible name (the
// caption beside it, "Reverse CRC-16" ...) as the name, and the four digits
// it shows as its value and as read-only text. Qt's own label interface
// would give only one of the two once the label has a name of its own.
#pragma once

#include <QAccessibleWidget>

namespace vantrel {

class CheckSumLabel;

class CheckSumLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit CheckSumLabelAccessible(CheckSumLabel* label);

  // Makes Qt use this interface for every result label; once is enough.
  static void install();

  // QAccessibleInterface: the name and description as set on the label,
  // the digits as the value.
  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTextInterface: the digits, read-only, with no caret or
  // selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QString digits() const;
  // Left edge of character offset in the label, in label coordinates.
  int characterLeft(int offset) const;
};

}  // namespace vantrel
