// A beeper for tests and benchmarks: counts the beeps instead of sounding
// them.
#pragma once

#include "ui/beeper.h"

namespace vantrel::testing {

class CountingBeeper : public Beeper {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

}  // namespace vantrel::testing
