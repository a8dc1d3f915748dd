// The style table of the main window.
#include "ui/form_style.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "ui/font_family.h"
#include "ui/frame.h"

namespace vantrel {
namespace {

enum class Fill {
  Default,        // labels: the button-face colour; other controls: unfilled
  LightGrey,      // red, green and blue 192
  ButtonFace,     // the desktop's button-face colour
  HighlightText,  // the desktop's highlight-text colour
};

struct Style {
  const char* name;
  double points;  // 0: the window's font
  bool bold;
  int tracking;  // advance of each character, in percent
  QColor text;   // invalid: the inherited text colour
  Fill fill;
  QColor caption;  // frames only; invalid: none
};

const QColor kLightGrey(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Controls whose style differs from the window's; the window itself comes
// first. The frames' Arial 8.25 is the window font's family and size, so
// the frames keep the window font.
//
// Liberation Sans runs about 8% wider than MS Sans Serif at 8.25 points, so
// captions such as "Forward CRC-16" would overrun the boxes laid out for
// them; a tracking of 95% keeps every caption inside its box.
const Style kStyles[] = {
    {"TopLevel", 8.25, false, 95, kBlack, Fill::Default, {}},
    {"clientArea", 0, false, 100, kBlack, Fill::LightGrey, {}},
    {"Frame1", 0, false, 100, {}, Fill::ButtonFace, kBlue},
    {"Frame2", 0, false, 100, {}, Fill::ButtonFace, kBlue},
    {"Frame3", 0, false, 100, {}, Fill::LightGrey, kBlue},
    {"TxData", 9.75, true, 100, kRed, Fill::Default, {}},
    {"Label4", 0, false, 100, {}, Fill::LightGrey, {}},
    {"Label15", 0, false, 100, {}, Fill::LightGrey, {}},
    {"Label5", 0, false, 100, {}, Fill::LightGrey, {}},
    {"Label6", 0, false, 100, {}, Fill::LightGrey, {}},
    {"CheckSum1", 12, true, 100, kRed, Fill::HighlightText, {}},
    {"Checksum2", 12, true, 100, kRed, Fill::HighlightText, {}},
    {"Checksum3", 12, true, 100, kRed, Fill::HighlightText, {}},
    {"Checksum4", 12, true, 100, kRed, Fill::HighlightText, {}},
};

void setFill(QWidget& widget, const QColor& color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, color);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

void applyStyle(QWidget& widget, const Style& style) {
  if (style.points > 0) {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setLetterSpacing(QFont::PercentageSpacing, style.tracking);
    widget.setFont(font);
  }
  if (style.text.isValid()) {
    // Only the role the control draws its text with: a result label keeps
    // its border in the window text colour.
    QPalette palette = widget.palette();
    palette.setColor(widget.foregroundRole(), style.text);
    widget.setPalette(palette);
  }
  const QPalette system = QApplication::palette();
  switch (style.fill) {
    case Fill::Default:
      break;
    case Fill::LightGrey:
      setFill(widget, kLightGrey);
      break;
    case Fill::ButtonFace:
      setFill(widget, system.color(QPalette::Button));
      break;
    case Fill::HighlightText:
      setFill(widget, system.color(QPalette::HighlightedText));
      break;
  }
  if (style.caption.isValid()) {
    if (auto* frame = qobject_cast<Frame*>(&widget)) frame->setCaptionColor(style.caption);
  }
}

}  // namespace

void applyTopLevelStyle(QWidget& window) {
  // Labels are opaque in the button-face colour unless the table says
  // otherwise; the banner picture fills its own box.
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->objectName() != QLatin1String("Image1")) setFill(*label, buttonFace);
  }
  for (const Style& style : kStyles) {
    const QString name = QString::fromLatin1(style.name);
    QWidget* widget = window.objectName() == name ? &window : window.findChild<QWidget*>(name);
    if (widget != nullptr) applyStyle(*widget, style);
  }
}

}  // namespace vantrel
