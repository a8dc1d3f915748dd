// Key handling and paste filtering of the entry box.
#include "ui/entry_box.h"

#include <memory>

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "ui/key_filter.h"

namespace vantrel {
namespace {

constexpr Int16 kCodeEnter = 13;
constexpr Int16 kCodeEscape = 27;

// Shortcuts that change nothing or only what the box itself typed before.
bool isEditingShortcut(const QKeyEvent& event) {
  return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) ||
         event.matches(QKeySequence::SelectAll) || event.matches(QKeySequence::Undo) ||
         event.matches(QKeySequence::Redo);
}

// The paste key the menu shows: Shift+Ins where the platform pastes with
// it, else the first paste key that the box takes as a paste rather than as
// a typed control character (Ctrl+V types code 22, which the filter
// refuses). Empty when there is none.
QKeySequence workingPasteKey() {
  const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::Paste);
  if (bindings.contains(shiftInsert)) return shiftInsert;
  for (const QKeySequence& keys : bindings) {
    if (keys.count() != 1) continue;
    const QKeyEvent press(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers());
    if (!EntryBox::characterCode(press)) return keys;
  }
  return QKeySequence();
}

}  // namespace

EntryBox::EntryBox(QWidget* parent) : QLineEdit(parent) {}

// Keys with a character of their own give its code; Ctrl with a letter
// gives the letter's control code (Ctrl+V is 22), whatever text the
// platform attaches to the event.
std::optional<Int16> EntryBox::characterCode(const QKeyEvent& event) {
  if (isEditingShortcut(event)) return std::nullopt;
  const int key = event.key();
  switch (key) {
    case Qt::Key_Backspace:
      return kBackspaceCode;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kCodeEnter;
    case Qt::Key_Escape:
      return kCodeEscape;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return std::nullopt;
    default:
      break;
  }
  const auto modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (modifiers == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z) {
    return static_cast<Int16>(key - Qt::Key_A + 1);
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  // A character outside the 16-bit range arrives as two units; its first
  // unit is never a digit, so the whole character is refused.
  return static_cast<Int16>(text.front().unicode());
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
  const std::optional<Int16> code = characterCode(*event);
  if (!code) {
    // Shift+Insert and the like: paste, but only what the filter lets in.
    if (event->matches(QKeySequence::Paste)) {
      pasteFiltered();
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  Int16 keyAscii = *code;
  if (keyPress_) keyPress_(keyAscii);
  if (keyAscii == 0) {
    event->accept();
    return;
  }
  if (keyAscii == kBackspaceCode && event->key() != Qt::Key_Backspace) {
    backspace();  // Ctrl+H
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

std::optional<QString> EntryBox::filtered(const QString& text) const {
  if (!pasteFilter_) return text;
  return pasteFilter_(text);
}

void EntryBox::pasteFiltered(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const std::optional<QString> cleaned = filtered(QGuiApplication::clipboard()->text(mode));
  if (cleaned && !cleaned->isEmpty()) insert(*cleaned);
}

// The X11 middle-click pastes the selection; filter it like any paste.
void EntryBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly()) {
      deselect();
      pasteFiltered(QClipboard::Selection);
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// A drop inserts the filtered text where it lands; a refused drop changes
// nothing.
void EntryBox::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  const std::optional<QString> cleaned = filtered(event->mimeData()->text());
  if (!cleaned) {
    event->ignore();
    return;
  }
  QMimeData data;
  data.setText(*cleaned);
  QDropEvent filtered(event->position(), event->possibleActions(), &data, event->buttons(),
                      event->modifiers(), event->type());
  filtered.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&filtered);
  event->setDropAction(filtered.dropAction());
  event->setAccepted(filtered.isAccepted());
}

// The standard menu, whose "Paste" goes through the filter and shows the
// paste key that works in the box.
QMenu* EntryBox::createContextMenu() {
  QMenu* menu = createStandardContextMenu();
  // The standard menu names its items only by their (translated) texts.
  const QString pasteText = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (!action->text().startsWith(pasteText)) continue;
    action->setObjectName(QStringLiteral("edit-paste"));
    const QKeySequence keys = workingPasteKey();
    action->setText(keys.isEmpty() ? pasteText
                                   : pasteText + u'\t' + keys.toString(QKeySequence::NativeText));
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this, [this] { pasteFiltered(); });
  }
  return menu;
}

void EntryBox::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createContextMenu());
  menu->exec(event->globalPos());
  event->accept();
}

}  // namespace vantrel

namespace vantrel {

// Characters composed by an input method (dead keys, compose sequences) are
// typed characters too: each goes through the key handler.
void EntryBox::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty() || !keyPress_) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QString accepted;
  for (const QChar c : event->commitString()) {
    Int16 keyAscii = static_cast<Int16>(c.unicode());
    keyPress_(keyAscii);
    if (keyAscii != 0) accepted.append(c);
  }
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
  event->setAccepted(filtered.isAccepted());
}

}  // namespace vantrel
