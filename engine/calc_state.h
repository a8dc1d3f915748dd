// The main window's calculation state: one record whose fields every
// procedure of the engine reads and writes.
#pragma once

#include <array>

#include "text_list.h"

namespace vantrel {

// A register: cells 1 to 16 hold one bit each as 0 or 1; cell 0 is unused.
using Cells = std::array<Int16, 17>;

// Fields in their fixed order. Every integer is 0, every text empty and
// every cell 0 when the record is created.
struct CalcState {
  Int16 LoopIndex = 0;     // shared loop counter: pieces, items, cells
  Text DataText;           // copy of the entry text taken at the start of a run
  Int16 ItemCount = 0;     // length of DataText, then the number of items
  Int16 CharOffset = 0;    // characters of DataText before the next piece
  Int16 OddLength = 0;     // 16-bit flag, byte entry: 1 when the length is odd
  Text PairText;           // the piece being converted to a byte value
  Int16 ByteValue = 0;     // value of the piece converted last, 0 to 255
  Int16 DigitValue = 0;    // result of HexDigitValue, 0 to 15
  Int16 LowNibble = 0;     // value of a piece's right-hand character
  Int16 HighNibble = 0;    // value of a piece's left-hand character
  Text DigitText;          // the one character handed to HexDigitValue
  Int16 ItemIndex = 0;     // outer loop: items, or digits of a result
  Int16 BitIndex = 0;      // inner loop: bits of an item, or cells of a digit
  Int16 NibbleCursor = 0;  // first register cell of the digit being written
  Text ResultText;         // four hexadecimal digits of the variant that ran last
  Int16 PresetBit = 0;     // 0 or 1, loaded into every cell when a variant starts
  Int16 CharsPerItem = 0;  // step between pieces: 2 byte entry, 1 bit entry
  Int16 BitsPerItem = 0;   // bits fed per item by the forward variants: 8 or 1
  TextList PairList;       // the pieces of a byte entry
  TextList ItemList;       // the items, each as decimal text
  Cells Crc16Reg{};        // register of the two CRC-16 variants
  Cells OutBits{};         // finished register handed to the formatter
  Cells Crc16Prev{};       // copy of Crc16Reg taken before a shift
  Cells CcittReg{};        // register of the two CCITT variants
  Cells CcittPrev{};       // copy of CcittReg taken before a shift
};

}  // namespace vantrel
