// A command button that is never the window's default or cancel button but,
// while it has the focus, is pressed by Enter as well as by Space.
#pragma once

#include <QPushButton>

namespace vantrel {

class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CommandButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vantrel
