#include <gtest/gtest.h>

#include "engine/calculator.h"
#include "engine/given_values.h"

namespace vantrel {
namespace {

TEST(CheckValues, DigitsOneToNineWithZeroStart) {
  GivenValues window(u"313233343536373839", true, 1, false);
  Calculator calculator(window);
  calculator.SetByteEntryFields();
  calculator.Calculate();
  EXPECT_EQ(window.Result(ResultLabel::CheckSum1), u"3DBB");
}

}  // namespace
}  // namespace vantrel
