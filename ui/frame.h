// A frame: a group box whose caption has a colour of its own, while the
// controls inside keep the window's text colour.
#pragma once

#include <QColor>
#include <QGroupBox>

namespace vantrel {

class Frame : public QGroupBox {
  Q_OBJECT

 public:
  explicit Frame(QWidget* parent = nullptr);

  QColor captionColor() const { return captionColor_; }
  void setCaptionColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor captionColor_;
};

}  // namespace vantrel
