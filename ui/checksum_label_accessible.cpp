// The accessible interface of a result label.
#include "ui/checksum_label_accessible.h"

#include <mutex>

#include <QFontMetrics>

#include "ui/checksum_label.h"

namespace vantrel {
namespace {

// Qt asks every installed factory for each object; answer for result labels.
QAccessibleInterface* makeInterface(const QString&, QObject* object) {
  // Matching by cast, not by the class name passed in, also covers subclasses of the label; the
  // null below leaves every other object to the remaining factories.
  if (auto* label = qobject_cast<CheckSumLabel*>(object)) return new CheckSumLabelAccessible(label);
  return nullptr;
}

}  // namespace

CheckSumLabelAccessible::CheckSumLabelAccessible(CheckSumLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

void CheckSumLabelAccessible::install() {
  // The flag is shared by all calls, so repeated or concurrent calls register the factory a single
  // time.
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&makeInterface); });
}

QString CheckSumLabelAccessible::digits() const {
  // The cast holds because the constructor accepts nothing but a CheckSumLabel. The text is read
  // afresh on each call, so a new result needs no update here.
  return static_cast<const CheckSumLabel*>(widget())->text();
}

// An unnamed label is named by its digits, as a plain label is.
QString CheckSumLabelAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return widget()->accessibleName().isEmpty() ? digits() : widget()->accessibleName();
    case QAccessible::Value:
      return digits();
    default:
      return QAccessibleWidget::text(t);
  }
}

void* CheckSumLabelAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast must come before the conversion to void*: the text interface is the second base, at
  // another address than this, and the caller casts the pointer straight back to it.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void CheckSumLabelAccessible::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

int CheckSumLabelAccessible::selectionCount() const { return 0; }

void CheckSumLabelAccessible::addSelection(int, int) {}

void CheckSumLabelAccessible::removeSelection(int) {}

void CheckSumLabelAccessible::setSelection(int, int, int) {}

int CheckSumLabelAccessible::cursorPosition() const { return 0; }

void CheckSumLabelAccessible::setCursorPosition(int) {}

QString CheckSumLabelAccessible::text(int startOffset, int endOffset) const {
  const QString all = digits();
  startOffset = std::clamp(startOffset, 0, int(all.size()));
  // The clamped start is the lower bound for the end, so a reversed range yields an empty string.
  // With "1A2B", (1, 3) gives "A2", (-2, 9) gives all four digits and (3, 1) gives none.
  endOffset = std::clamp(endOffset, startOffset, int(all.size()));
  return all.mid(startOffset, endOffset - startOffset);
}

int CheckSumLabelAccessible::characterCount() const { return int(digits().size()); }

// The digits are drawn left-aligned in the label's contents, vertically
// centred; a framed label with no indent set indents by half an "x".
int CheckSumLabelAccessible::characterLeft(int offset) const {
  const auto* label = static_cast<const CheckSumLabel*>(widget());
  const QFontMetrics metrics(label->font());
  int indent = label->indent();
  if (indent < 0) indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
  // Measures the whole prefix, so an offset equal to the character count gives the right edge of
  // the last digit; characterRect and offsetAtPoint rely on this when they ask for the next
  // offset.
  return label->contentsRect().left() + label->margin() + indent +
         metrics.horizontalAdvance(digits().left(offset));
}

QRect CheckSumLabelAccessible::characterRect(int offset) const {
  if (offset < 0 || offset >= characterCount()) return {};
  const auto* label = static_cast<const CheckSumLabel*>(widget());
  const QFontMetrics metrics(label->font());
  const int left = characterLeft(offset);
  const int top = label->contentsRect().center().y() - metrics.height() / 2;
  const QRect local(left, top, characterLeft(offset + 1) - left, metrics.height());
  // Only the corner needs mapping, as callers expect screen coordinates.
  return QRect(label->mapToGlobal(local.topLeft()), local.size());
}

int CheckSumLabelAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = widget()->mapFromGlobal(point);
  for (int i = 0; i < characterCount(); ++i) {
    // The first right edge beyond the point decides; the left check can fail only at the first
    // digit. With edges at 3, 10, 17, 24 and 31, x = 12 gives 1, while x = 1 and x = 31 give -1.
    if (local.x() < characterLeft(i + 1)) return local.x() >= characterLeft(i) ? i : -1;
  }
  return -1;
}

void CheckSumLabelAccessible::scrollToSubstring(int, int) {}

QString CheckSumLabelAccessible::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  // No attributes, reported for one run that spans the whole text.
  return {};
}

}  // namespace vantrel
