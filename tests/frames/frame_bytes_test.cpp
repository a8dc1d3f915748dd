// A frame's bytes shown where a reader holds them: the view shows the
// buffer as it is, and whatever outlives the reader's step (a copy, a
// move, a change) has bytes of its own that the buffer's next contents
// leave alone.
#include "engine/frames/frame_bytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vantrel {
namespace {

class ViewedBytes : public ::testing::Test {
 protected:
  ViewedBytes() { bytes.View(buffer); }
  // The reader's buffer taken over by its next record.
  void NextRecord() { buffer.assign(buffer.size(), 0xEE); }

  std::vector<std::uint8_t> buffer = {0x93, 0x20, 0x26};
  FrameBytes bytes;
};

TEST_F(ViewedBytes, ShowTheBufferWithoutACopy) {
  EXPECT_EQ(bytes.data(), buffer.data());
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x93, 0x20, 0x26}));
  NextRecord();
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xEE, 0xEE, 0xEE}));
}

TEST_F(ViewedBytes, CopiedMovedOrChangedTheyAreTheirOwn) {
  const std::vector<std::uint8_t> was = buffer;
  FrameBytes copied = bytes;
  FrameBytes assigned;
  assigned = bytes;
  FrameBytes changed = bytes;
  changed.push_back(0x01);
  FrameBytes moved = std::move(bytes);
  NextRecord();
  for (const FrameBytes* kept : {&copied, &assigned, &moved}) {
    EXPECT_NE(kept->data(), buffer.data());
    EXPECT_EQ(*kept, was);
  }
  EXPECT_EQ(changed, (std::vector<std::uint8_t>{0x93, 0x20, 0x26, 0x01}));
  EXPECT_TRUE(bytes.empty());
}

TEST(FrameBytes, OwnBytesMoveWithoutACopyAndCompareByContent) {
  FrameBytes own;
  own = std::vector<std::uint8_t>{1, 2, 3};
  const std::uint8_t* at = own.data();
  const FrameBytes moved = std::move(own);
  EXPECT_EQ(moved.data(), at);
  EXPECT_TRUE(own.empty());
  FrameBytes same;
  same.assign(moved.begin(), moved.end());
  EXPECT_EQ(same, moved);
  same[1] = 9;
  EXPECT_FALSE(same == moved);
}

}  // namespace
}  // namespace vantrel
