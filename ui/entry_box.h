// The entry box: a one-line text box whose typed characters go through a
// key handler first, and whose pasted or dropped text goes through a paste
// filter.
#pragma once

#include <functional>
#include <optional>

#include <QClipboard>
#include <QLineEdit>

#include "engine/text_list.h"

class QMenu;

namespace vantrel {

class EntryBox : public QLineEdit {
  Q_OBJECT

 public:
  // Receives the code of a typed character; setting it to 0 drops the
  // character.
  using KeyPressHandler = std::function<void(Int16& keyAscii)>;
  // Turns text about to be pasted into the text to insert, or refuses the
  // paste (std::nullopt).
  using PasteFilter = std::function<std::optional<QString>(const QString& text)>;

  explicit EntryBox(QWidget* parent = nullptr);

  void setKeyPressHandler(KeyPressHandler handler) { keyPress_ = std::move(handler); }
  void setPasteFilter(PasteFilter filter) { pasteFilter_ = std::move(filter); }

  // The character code a key event types, or std::nullopt for keys that
  // type nothing (caret keys, Delete, Tab, function keys) and for the
  // editing shortcuts the box handles itself.
  static std::optional<Int16> characterCode(const QKeyEvent& event);

  // The box's context menu, whose "Paste" goes through the paste filter.
  // The caller owns the menu.
  QMenu* createContextMenu();

 public slots:
  // Inserts the clipboard's text (or the X11 selection) at the caret, as far
  // as the paste filter lets it.
  void pasteFiltered(QClipboard::Mode mode = QClipboard::Clipboard);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  std::optional<QString> filtered(const QString& text) const;

  KeyPressHandler keyPress_;
  PasteFilter pasteFilter_;
};

}  // namespace vantrel
