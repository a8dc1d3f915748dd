// A result label: shows four hexadecimal digits, never takes the focus, and
// offers "Copy" in its context menu.
#pragma once

#include <QLabel>

class QMenu;

namespace vantrel {

class CheckSumLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CheckSumLabel(QWidget* parent = nullptr);

  // The context menu with its one item "Copy", enabled when the label shows
  // a result. The caller owns the menu.
  QMenu* createContextMenu();

 public slots:
  // Puts the label's text on the clipboard.
  void copyResult();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantrel
