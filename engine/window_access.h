// What the engine sees of the main window: the entry text, five tick
// states and the four result captions, plus word of a refused run.
#pragma once

#include "refusal.h"
#include "text_list.h"

namespace vantrel {

// The check boxes the engine reads. A box is ticked when its value is 1.
enum class TickBox { SValue1, SValue2, SValue3, SValue5, OneComp };

// The result labels, in the order the variants write them.
enum class ResultLabel { CheckSum1, Checksum2, Checksum3, Checksum4 };

class WindowAccess {
 public:
  virtual ~WindowAccess() = default;

  // Text of the entry box TxData.
  virtual Text EntryText() const = 0;
  // Value of a check box: 0 unticked, 1 ticked (any other value: not ticked).
  virtual Int16 BoxValue(TickBox box) const = 0;
  // Sets the caption of a result label.
  virtual void SetResultCaption(ResultLabel label, const Text& caption) = 0;
  // Called once when a run refuses its entry text; the four captions are
  // already empty.
  virtual void RunRefused(const Refusal& why) = 0;
};

}  // namespace vantrel
