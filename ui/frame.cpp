// Paints the group box with the caption colour in its own copy of the
// palette, so the colour does not pass on to the child controls.
#include "ui/frame.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace vantrel {

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

void Frame::setCaptionColor(const QColor& color) {
  captionColor_ = color;
  update();
}

void Frame::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  if (captionColor_.isValid()) {
    // Styles take the caption colour either from textColor or from the
    // palette's window text; set both.
    option.textColor = captionColor_;
    option.palette.setColor(QPalette::WindowText, captionColor_);
  }
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace vantrel
