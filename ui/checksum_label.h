// A result label: shows four hexadecimal digits, never takes the focus, and
// offers "Copy" and "Copy Frame with CRC" in its context menu.
#pragma once

#include <QLabel>

class QMenu;

namespace vantrel {

class CheckSumLabel : public QLabel {
  Q_OBJECT

 public:
  // How the entry of the last calculation was read: as hex bytes, as bits,
  // or neither (the bit path with the byte entry step, which is no frame).
  enum class EntryMode { Bytes, Bits, None };

  explicit CheckSumLabel(QWidget* parent = nullptr);

  // Whether the label shows a reverse result (low byte first).
  void setReverse(bool reverse) { reverse_ = reverse; }
  // The entry text and mode the shown result was calculated from.
  void setCalculatedEntry(const QString& entry, EntryMode mode);

  // The calculated entry followed by the result as sent: in byte entry the
  // four digits as shown, in bit entry (forward results only) the 16 bits,
  // most significant first. Empty where no such frame exists: no result,
  // an odd number of hex digits, or a reverse result in bit entry.
  QString frameWithCrc() const;

  // The context menu with "Copy", enabled when the label shows a result,
  // and "Copy Frame with CRC", enabled when there is such a frame. The
  // caller owns the menu.
  QMenu* createContextMenu();

 public slots:
  // Puts the label's text on the clipboard.
  void copyResult();
  // Puts the frame with its CRC on the clipboard.
  void copyFrameWithCrc();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool reverse_ = false;
  QString entry_;
  EntryMode mode_ = EntryMode::None;
};

}  // namespace vantrel
