// A calculator wired to given values, as the window would have it after
// start-up: "Byte Entry" and "0000h" ticked, the byte entry fields set.
#pragma once

#include <array>
#include <cstdint>

#include "engine/calculator.h"
#include "engine/given_values.h"
#include "support/numeric_crc.h"

namespace vantrel::testing {

struct Harness {
  Harness() { calculator.SetByteEntryFields(); }

  // Sets the entry and the boxes: startBox 1-3 ticks one start value box,
  // 0 none; byteEntry false takes the bit path.
  void Set(const Text& entry, bool byteEntry, int startBox, bool oneComp) {
    window = GivenValues(entry, byteEntry, startBox, oneComp);
  }

  std::array<Text, 4> Run() {
    calculator.Calculate();
    return window.results;
  }

  // The register values the four variants leave, each in its own reading,
  // read from the cells by calling the variants one at a time on the
  // items of the last run.
  numeric::Registers Registers() {
    numeric::Registers values{};
    void (Calculator::*variants[4])() = {
        &Calculator::CalcReverseCrc16, &Calculator::CalcReverseCcitt, &Calculator::CalcForwardCcitt,
        &Calculator::CalcForwardCrc16};
    for (std::size_t v = 0; v < 4; ++v) {
      (calculator.*variants[v])();
      values[v] = CellValue(calculator.State().OutBits, v >= 2);
    }
    return values;
  }

  // The 16-bit value of cells 1 to 16: cell i is bit i-1 in the reverse
  // reading and bit 16-i in the forward reading.
  static std::uint16_t CellValue(const Cells& cells, bool forward) {
    unsigned value = 0;
    for (int i = 1; i <= 16; ++i) {
      if (cells[static_cast<std::size_t>(i)] == 1) value |= 1u << (forward ? 16 - i : i - 1);
    }
    return static_cast<std::uint16_t>(value);
  }

  GivenValues window;
  Calculator calculator{window};
};

}  // namespace vantrel::testing
