// The system beep, behind an interface so that tests can count beeps.
#pragma once

namespace vantrel {

class Beeper {
 public:
  virtual ~Beeper() = default;
  // Sounds the beep once.
  virtual void beep() = 0;
};

// The desktop's own beep (QApplication::beep).
class SystemBeeper final : public Beeper {
 public:
  void beep() override;
};

}  // namespace vantrel
