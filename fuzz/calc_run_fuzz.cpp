// Fuzz target for the calculation run. Each input decodes into one to three
// runs on the same Calculator (so PresetBit carries over), each with its own
// entry text, five box values and entry mode fields. Every run is checked
// against the bit-serial form of the four CRCs, or, for text the run cannot
// read, against the expected refusal; and a second Calculator runs the same
// inputs in the cells, whose record the table-driven run must equal in
// every field.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "engine/calculator.h"
#include "engine/given_values.h"
#include "fuzz_target.h"
#include "support/numeric_crc.h"
#include "support/record_compare.h"

namespace vantrel::fuzz {
namespace {

using namespace vantrel::numeric;

// Characters a text is built from: hexadecimal digits first (so a prefix
// of the table gives valid byte entry), then look-alikes and oddities.
constexpr std::array<char16_t, 32> kAlphabet = {
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'a', u'b', u'c', u'd', u'e', u'f',
    u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'g', u' ', u'-', u'x', u'\0',
    // Arabic-Indic zero, fullwidth one, a lone surrogate, a non-character.
    u'\u0660', u'\uFF11', char16_t{0xD800}, char16_t{0xFFFF}};

// How many leading characters of kAlphabet a pattern may draw from.
constexpr std::array<unsigned, 3> kPatternSets = {22, 2, 32};

// Caption the window holds before a run, so a label the run forgot shows up.
const Text kStale = u"stale";

enum class Fields { ByteEntry, BitEntry, Unchanged, Arbitrary };

struct RunInput {
  Fields fields = Fields::ByteEntry;
  Int16 charsPerItem = 0;  // Fields::Arbitrary only
  Int16 bitsPerItem = 0;
  bool poke = false;  // overwrite the state's fields before the run
  Int16 presetBit = 0;
  Int16 digitValue = 0;
  std::uint16_t scramble = 0;  // seed for the values of every other field
  std::array<Int16, 5> boxes{};
  Text text;
};

[[noreturn]] void Fail(const char* what, int run, const RunInput& in) {
  std::fprintf(stderr, "calc_run_fuzz: %s (run %d, length %zu, boxes %d %d %d %d %d, fields %d)\n",
               what, run, in.text.size(), in.boxes[0], in.boxes[1], in.boxes[2], in.boxes[3],
               in.boxes[4], static_cast<int>(in.fields));
  std::abort();
}

// A box value: mostly 0 or 1, sometimes any 16-bit value.
Int16 DecodeBox(ByteReader& r) {
  const std::uint8_t b = r.Byte();
  return b >= 0xF0 ? r.Int16() : static_cast<Int16>(b & 1);
}

// A text of up to `count` characters of the first `set` alphabet entries.
Text DecodeAlphabetText(ByteReader& r, std::size_t count, unsigned set) {
  Text text;
  for (std::size_t i = 0; i < count && !r.AtEnd(); ++i) text.push_back(kAlphabet[r.Below(set)]);
  return text;
}

// A text close to the 16-bit limits: a short pattern repeated to a length
// of 32761 to 32769, with up to two characters replaced afterwards.
Text DecodeLongText(ByteReader& r) {
  const std::size_t length = 32761 + r.Below(9);
  const unsigned set = kPatternSets[r.Below(3)];
  const std::size_t patternLength = 1 + r.Below(8);
  Text pattern;
  for (std::size_t i = 0; i < patternLength; ++i) pattern.push_back(kAlphabet[r.Below(set)]);
  Text text;
  text.reserve(length);
  while (text.size() < length) text.push_back(pattern[text.size() % patternLength]);
  for (unsigned pokes = r.Below(3); pokes > 0; --pokes) {
    const std::size_t at = r.Word() % length;
    text[at] = kAlphabet[r.Below(32)];
  }
  return text;
}

Text DecodeText(ByteReader& r, unsigned mode, const Text& previous) {
  switch (mode) {
    case 0:  // characters of the whole alphabet
      return DecodeAlphabetText(r, r.Byte(), 32);
    case 1:  // hexadecimal digits only, up to 510 characters
      return DecodeAlphabetText(r, r.Byte() * 2u, 22);
    case 2: {  // any 16-bit code units
      Text text;
      for (std::size_t n = r.Byte(); n > 0 && !r.AtEnd(); --n) text.push_back(r.Word());
      return text;
    }
    case 3: {  // bits of bytes, most significant first
      Text text;
      for (std::size_t n = r.Byte(); n > 0 && !r.AtEnd(); --n) {
        const std::uint8_t b = r.Byte();
        for (int bit = 7; bit >= 0; --bit) text.push_back((b >> bit) & 1 ? u'1' : u'0');
      }
      return text;
    }
    case 4:  // 0 and 1 only, up to 510 characters
      return DecodeAlphabetText(r, r.Byte() * 2u, 2);
    case 5:  // a text near the limits; costly, so only with the top bit
      return DecodeLongText(r);
    case 6:  // the same text once more
      return previous;
    default: {  // bytes as pairs of hexadecimal digits, either case, maybe odd
      const bool lower = r.Byte() & 1;
      const bool odd = r.Byte() & 1;
      // kAlphabet holds a-f at 10 to 15 and A-F at 16 to 21.
      auto digit = [lower](unsigned nibble) {
        return kAlphabet[nibble < 10 || lower ? nibble : nibble + 6];
      };
      Text text;
      for (std::size_t n = r.Byte(); n > 0 && !r.AtEnd(); --n) {
        const std::uint8_t b = r.Byte();
        text.push_back(digit(b >> 4));
        text.push_back(digit(b & 15));
      }
      if (odd && !text.empty()) text.pop_back();
      return text;
    }
  }
}

RunInput DecodeRun(ByteReader& r, const Text& previous) {
  RunInput in;
  const std::uint8_t control = r.Byte();
  in.fields = static_cast<Fields>(control & 3);
  in.poke = (control & 0x0C) == 0x0C;
  if (in.fields == Fields::Arbitrary) {
    in.charsPerItem = r.Int16();
    in.bitsPerItem = r.Int16();
  }
  if (in.poke) {
    in.presetBit = r.Int16();
    in.digitValue = r.Int16();
    in.scramble = r.Word();
  }
  for (Int16& box : in.boxes) box = DecodeBox(r);
  const unsigned mode = (control >> 4) & 7;
  in.text = DecodeText(r, mode == 5 && !(control & 0x80) ? 0 : mode, previous);
  return in;
}

// Fills every field that a run writes before it reads with values drawn
// from a seed, cells 0 to 16 and list bounds included: a run must give the
// same results whatever they held.
void Scramble(CalcState& s, std::uint16_t seed) {
  std::uint32_t x = seed * 2654435761u + 1;
  auto next = [&x] {
    x = x * 1103515245u + 12345u;
    return static_cast<Int16>(x >> 16);
  };
  for (Int16* field : {&s.LoopIndex, &s.ItemCount, &s.CharOffset, &s.OddLength, &s.ByteValue,
                       &s.LowNibble, &s.HighNibble, &s.ItemIndex, &s.BitIndex, &s.NibbleCursor}) {
    *field = next();
  }
  for (Text* text : {&s.DataText, &s.PairText, &s.DigitText, &s.ResultText}) {
    text->assign(static_cast<std::size_t>(next() & 7), static_cast<char16_t>(next()));
  }
  for (Cells* cells : {&s.Crc16Reg, &s.OutBits, &s.Crc16Prev, &s.CcittReg, &s.CcittPrev}) {
    for (Int16& cell : *cells) cell = next();
  }
  for (TextList* list : {&s.PairList, &s.ItemList}) {
    const Int16 lower = static_cast<Int16>(next() % 64);
    list->Create(lower, static_cast<Int16>(lower + (next() & 63)));
  }
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The refusal a run must give for this text, if any: a length beyond the
// mode's limit first, else the first character the mode does not take.
std::optional<Refusal> ExpectedRefusal(const Text& text, bool byteEntry) {
  const std::size_t limit = byteEntry ? 32766 : 32765;
  if (text.size() > limit) {
    Refusal why;
    why.kind = Refusal::Kind::TooLong;
    why.length = text.size();
    why.limit = limit;
    return why;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool ok = byteEntry ? HexValue(c) >= 0 : (c == u'0' || c == u'1');
    if (!ok) {
      Refusal why;
      why.kind = byteEntry ? Refusal::Kind::NotHexDigit : Refusal::Kind::NotBinaryDigit;
      why.position = i + 1;
      why.character = c;
      return why;
    }
  }
  return std::nullopt;
}

bool SameRefusal(const Refusal& got, const Refusal& want) {
  if (got.kind != want.kind) return false;
  if (want.kind == Refusal::Kind::TooLong) {
    return got.length == want.length && got.limit == want.limit;
  }
  return got.position == want.position && got.character == want.character;
}

// Byte values of a byte entry: pairs of digits, a lone last digit counting
// as the digit twice ("C" is 0xCC).
std::vector<std::uint8_t> EntryBytes(const Text& text) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexValue(text[i]);
    const int low = i + 1 < text.size() ? HexValue(text[i + 1]) : high;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

bool IsResultText(const Text& t) {
  if (t.size() != 4) return false;
  for (char16_t c : t) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
  }
  return true;
}

// The four result texts of an accepted run; std::nullopt where the entry
// mode fields hold values that no window can set (then only the form of
// the text is checked).
struct Expected {
  std::optional<Text> reverseCrc16, reverseCcitt, forwardCcitt, forwardCrc16;
};

Expected ExpectedResults(const RunInput& in, const CalcState& s, Int16 presetBit) {
  const bool byteEntry = in.boxes[3] == 1;
  const bool threeSevenNineOne = in.boxes[2] == 1;
  // Cells preset to anything but 0 or 1 are beyond the numeric form.
  if (!threeSevenNineOne && presetBit != 0 && presetBit != 1) return {};
  const std::uint16_t fill = presetBit == 1 ? 0xFFFF : 0x0000;
  const std::uint16_t reverseInit = threeSevenNineOne ? 0x3791 : fill;
  const std::uint16_t forwardInit = threeSevenNineOne ? 0x89EC : fill;
  const std::uint16_t xorOut = in.boxes[4] == 1 ? 0xFFFF : 0x0000;

  std::uint16_t rc16 = reverseInit, rcc = reverseInit, fcc = forwardInit, fc16 = forwardInit;
  if (!byteEntry) {
    // Reverse variants take each typed bit as a byte 0x00 or 0x01, forward
    // variants as one bit.
    for (char16_t c : in.text) {
      const bool bit = c == u'1';
      rc16 = ReverseByte(rc16, bit, kReverseCrc16Poly);
      rcc = ReverseByte(rcc, bit, kReverseCcittPoly);
      fcc = ShiftLeft(fcc, bit, kForwardCcittPoly);
      fc16 = ShiftLeft(fc16, bit, kForwardCrc16Poly);
    }
  } else {
    if (s.CharsPerItem != 2) return {};
    // Forward variants feed BitsPerItem bits of each byte: one bit means
    // the lowest bit, more run down from the top and feed 0 past bit 0.
    const int bits = s.BitsPerItem;
    for (std::uint8_t byte : EntryBytes(in.text)) {
      rc16 = ReverseByte(rc16, byte, kReverseCrc16Poly);
      rcc = ReverseByte(rcc, byte, kReverseCcittPoly);
      for (int i = 0; i < bits; ++i) {
        const int mask = bits == 1 ? 1 : (i < 8 ? 0x80 >> i : 0);
        const bool bit = (byte & mask) != 0;
        fcc = ShiftLeft(fcc, bit, kForwardCcittPoly);
        fc16 = ShiftLeft(fc16, bit, kForwardCrc16Poly);
      }
    }
  }
  auto x = [xorOut](std::uint16_t r) { return static_cast<std::uint16_t>(r ^ xorOut); };
  return {ReverseText(x(rc16)), ReverseText(x(rcc)), ForwardText(x(fcc)), ForwardText(x(fc16))};
}

// Runs the same inputs in the cells and compares the captions, the refusal
// and every field of the two records.
void CheckAgainstCells(int run, const RunInput& in, const Calculator& calc,
                       const GivenValues& window, Calculator& cells, GivenValues& cellWindow) {
  cellWindow.results = {kStale, kStale, kStale, kStale};
  cellWindow.entry = window.entry;
  cellWindow.boxes = window.boxes;
  const std::optional<Refusal> got = cells.CalculateInCells();
  if (cellWindow.refusals != window.refusals ||
      (got && !(window.lastRefusal && SameRefusal(*got, *window.lastRefusal)))) {
    Fail("the cells and the table refuse differently", run, in);
  }
  if (cellWindow.results != window.results) Fail("the cells give other captions", run, in);
  const std::string field = records::FirstDifference(calc.State(), cells.State());
  if (!field.empty()) {
    std::fprintf(stderr, "calc_run_fuzz: field %s differs\n", field.c_str());
    Fail("the table-driven record differs from the cells'", run, in);
  }
}

void CheckRun(int run, const RunInput& in, Calculator& calc, GivenValues& window,
              Int16& presetBit) {
  const CalcState& s = calc.State();
  const bool byteEntry = in.boxes[3] == 1;
  const int refusalsBefore = window.refusals;
  window.results = {kStale, kStale, kStale, kStale};

  const std::optional<Refusal> got = calc.Calculate();
  const std::optional<Refusal> want = ExpectedRefusal(in.text, byteEntry);

  if (window.entry != in.text) Fail("the run changed the entry text", run, in);
  if (want) {
    if (!got) Fail("text accepted that must be refused", run, in);
    if (!SameRefusal(*got, *want)) Fail("wrong reason for a refusal", run, in);
    // The reason is printed as it stands by the command-line tool.
    const std::string reason = got->Describe();
    if (reason.empty() ||
        !std::all_of(reason.begin(), reason.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
      Fail("the reason is not one line of printable ASCII", run, in);
    }
    if (window.refusals != refusalsBefore + 1) Fail("refusal not told once", run, in);
    if (!window.lastRefusal || !SameRefusal(*window.lastRefusal, *want)) {
      Fail("window told a different refusal", run, in);
    }
    for (const Text& caption : window.results) {
      if (!caption.empty()) Fail("refused run left a caption", run, in);
    }
    if (s.PresetBit != presetBit) Fail("refused run changed PresetBit", run, in);
    return;
  }

  if (got) Fail("text refused that must be accepted", run, in);
  if (window.refusals != refusalsBefore) Fail("accepted run told a refusal", run, in);
  if (in.boxes[0] == 1) presetBit = 0;
  if (in.boxes[1] == 1) presetBit = 1;
  if (s.PresetBit != presetBit) Fail("PresetBit differs", run, in);

  // The counts of an accepted text stay within 16 bits and match the text.
  const std::size_t items = byteEntry ? (in.text.size() + 1) / 2 : in.text.size();
  if (s.DataText != in.text) Fail("DataText is not the entry text", run, in);
  if (static_cast<std::size_t>(s.ItemCount) != items) Fail("ItemCount differs", run, in);
  if (s.ItemList.Lower() != 0 || s.ItemList.Upper() != s.ItemCount + 2) {
    Fail("ItemList bounds differ", run, in);
  }
  if (s.PairList.Lower() != 0 || s.PairList.Upper() != s.ItemCount + 2) {
    Fail("PairList bounds differ", run, in);
  }
  if (byteEntry && s.OddLength != static_cast<Int16>(in.text.size() % 2)) {
    Fail("OddLength differs", run, in);
  }

  for (const Text& caption : window.results) {
    if (!IsResultText(caption)) Fail("a caption is not four hexadecimal digits", run, in);
  }
  if (s.ResultText != window.results[3]) Fail("ResultText is not the last result", run, in);
  const Expected e = ExpectedResults(in, s, presetBit);
  const std::array<const std::optional<Text>*, 4> expected = {&e.reverseCrc16, &e.reverseCcitt,
                                                              &e.forwardCcitt, &e.forwardCrc16};
  static const char* const kMismatch[4] = {"Reverse CRC-16 differs from the bit-serial form",
                                           "Reverse CCITT differs from the bit-serial form",
                                           "Forward CCITT differs from the bit-serial form",
                                           "Forward CRC-16 differs from the bit-serial form"};
  for (std::size_t i = 0; i < 4; ++i) {
    if (*expected[i] && **expected[i] != window.results[i]) Fail(kMismatch[i], run, in);
  }
}

}  // namespace
}  // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  using namespace vantrel::fuzz;
  ByteReader reader(data, size);
  GivenValues window, cellWindow;
  Calculator calc(window), cells(cellWindow);
  Int16 presetBit = 0;  // a fresh engine presets every cell to 0
  Text previous;

  const int runs = 1 + static_cast<int>(reader.Below(3));
  for (int run = 1; run <= runs; ++run) {
    RunInput in = DecodeRun(reader, previous);
    for (Calculator* c : {&calc, &cells}) {
      switch (in.fields) {
        case Fields::ByteEntry:
          c->SetByteEntryFields();
          break;
        case Fields::BitEntry:
          c->SetBitEntryFields();
          break;
        case Fields::Unchanged:
          break;
        case Fields::Arbitrary:
          c->State().CharsPerItem = in.charsPerItem;
          c->State().BitsPerItem = in.bitsPerItem;
          break;
      }
      if (in.poke) {
        c->State().PresetBit = in.presetBit;
        c->State().DigitValue = in.digitValue;
        Scramble(c->State(), in.scramble);
      }
    }
    if (in.poke) presetBit = in.presetBit;
    // A forward variant feeds BitsPerItem bits per byte; with huge counts
    // (left from an earlier run too) keep to a few items so one input stays
    // fast.
    if (calc.State().BitsPerItem > 64 && in.text.size() > 4) in.text.resize(4);
    window.entry = in.text;
    window.boxes = in.boxes;
    CheckRun(run, in, calc, window, presetBit);
    CheckAgainstCells(run, in, calc, window, cells, cellWindow);
    previous = in.text;
  }
  return 0;
}
