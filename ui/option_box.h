// A check box that reports when the user moves the focus onto it.
#pragma once

#include <QCheckBox>

namespace vantrel {

class OptionBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit OptionBox(QWidget* parent = nullptr);

  // Whether a focus change of this kind counts as the user moving onto the
  // box: Tab, Shift+Tab or a mouse press. Focus that merely comes back when
  // the window is activated again or a popup closes does not.
  static bool isUserFocusReason(Qt::FocusReason reason);

 signals:
  // The box received the focus by Tab, Shift+Tab or a mouse press.
  void gotFocus();

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vantrel
