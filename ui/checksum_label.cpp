// Context menu and copying of a result label.
#include "ui/checksum_label.h"

#include <memory>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

namespace vantrel {

CheckSumLabel::CheckSumLabel(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // The digits are drawn in the text colour; see paintEvent for the border.
  setForegroundRole(QPalette::Text);
}

// Styles draw a plain frame in the text colour; the single-line border is
// drawn over it in the window text colour instead.
void CheckSumLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (frameShape() != QFrame::Box) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QMenu* CheckSumLabel::createContextMenu() {
  auto* menu = new QMenu(this);
  QAction* copy = menu->addAction(QStringLiteral("Copy"));
  copy->setObjectName(QStringLiteral("copyResult"));
  copy->setEnabled(!text().isEmpty());
  connect(copy, &QAction::triggered, this, &CheckSumLabel::copyResult);
  QAction* copyFrame = menu->addAction(QStringLiteral("Copy Frame with CRC"));
  copyFrame->setObjectName(QStringLiteral("copyFrameWithCrc"));
  copyFrame->setEnabled(!frameWithCrc().isEmpty());
  connect(copyFrame, &QAction::triggered, this, &CheckSumLabel::copyFrameWithCrc);
  return menu;
}

void CheckSumLabel::setCalculatedEntry(const QString& entry, EntryMode mode) {
  entry_ = entry;
  mode_ = mode;
}

QString CheckSumLabel::frameWithCrc() const {
  const QString shown = text();
  bool isHex = false;
  const uint value = shown.toUInt(&isHex, 16);
  if (shown.size() != 4 || !isHex) return {};
  switch (mode_) {
    case EntryMode::Bytes:
      // A frame on the wire holds whole bytes.
      if (entry_.size() % 2 != 0) return {};
      return entry_ + shown;
    case EntryMode::Bits:
      // The reverse variants feed each typed bit as a whole byte: their
      // result is the CRC of no bit frame.
      if (reverse_) return {};
      return entry_ + QStringLiteral("%1").arg(value, 16, 2, QLatin1Char('0'));
    case EntryMode::None:
      break;
  }
  return {};
}

void CheckSumLabel::copyResult() { QGuiApplication::clipboard()->setText(text()); }

void CheckSumLabel::copyFrameWithCrc() {
  const QString frame = frameWithCrc();
  if (!frame.isEmpty()) QGuiApplication::clipboard()->setText(frame);
}

void CheckSumLabel::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createContextMenu());
  menu->exec(event->globalPos());
  event->accept();
}

}  // namespace vantrel
