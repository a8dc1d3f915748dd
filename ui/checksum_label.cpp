// Context menu and copying of a result label.
#include "ui/checksum_label.h"

#include <memory>

#include <qdrawutil.h>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

#include "ui/checksum_label_accessible.h"

namespace vantrel {

CheckSumLabel::CheckSumLabel(QWidget* parent) : QLabel(parent) {
  // Screen readers hear the label's name and its digits.
  CheckSumLabelAccessible::install();
  setFocusPolicy(Qt::NoFocus);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // The digits are drawn in the text colour; see paintEvent for the border.
  setForegroundRole(QPalette::Text);
}

// Styles draw a plain frame in the text colour; the single-line border is
// drawn over it in the window text colour instead, by the same routine, so
// that it covers the same pixels on scaled screens too.
void CheckSumLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (frameShape() != QFrame::Box) return;
  QPainter painter(this);
  qDrawPlainRect(&painter, rect(), palette().color(QPalette::WindowText), lineWidth());
}

QMenu* CheckSumLabel::createContextMenu() {
  auto* menu = new QMenu(this);
  QAction* copy = menu->addAction(QStringLiteral("Copy"));
  copy->setObjectName(QStringLiteral("copyResult"));
  copy->setEnabled(!text().isEmpty());
  connect(copy, &QAction::triggered, this, &CheckSumLabel::copyResult);
  return menu;
}

void CheckSumLabel::copyResult() { QGuiApplication::clipboard()->setText(text()); }

void CheckSumLabel::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createContextMenu());
  menu->exec(event->globalPos());
  event->accept();
}

}  // namespace vantrel
