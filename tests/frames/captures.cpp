/*
 * Holds sample radio captures as tables of frames, each with the verdict expected for it, and
 * turns them into traces and back into frames. A capture can be written as a binary trace or as
 * plain text lines, and ReadFrames takes either form through the matching reader. The expected
 * verdicts stay in the tables: neither written form contains them. The captures are built once and
 * shared, and a flag in each tells whether its frames are typed as hex bytes or as single bits,
 * which the writer and the reader must agree on.
 */
#include "captures.h"

#include <stdexcept>

#include "engine/frames/byte_input.h"
#include "engine/frames/pm3_trace.h"
#include "engine/frames/text_traces.h"
#include "support/trace_writer.h"

namespace vantrel::captures {
namespace {

// Verdicts that several rows share. A row with a second check, or with a wrong CRC, spells its
// text out.
constexpr const char* kCrcA = "crc ok CRC-16/ISO-IEC-14443-3-A";
constexpr const char* kSdlc = "crc ok CRC-16/IBM-SDLC";
constexpr const char* kIclass = "crc ok CRC-16/ICLASS";
constexpr const char* kGenibus = "crc ok CRC-16/GENIBUS";
constexpr const char* kHitag = "crc ok CRC-8/HITAG";

// Each row gives the side, R or T, the frame, the expected verdict and, where needed, the
// positions of bad parity. Row order matters: in iso14443a the frames from "11 22 33 44 55 66 77
// 88" on are expected to be encrypted because of the exchange before them, until "52" starts
// afresh.
std::vector<Capture> MakeCaptures() {
  // A bcc is the XOR of the four bytes before it: 88 ^ 04 ^ A8 ^ 1D = 39, so the frame ending in
  // 38 is wrong and wants 39. A wanted CRC is given in the order sent. In the bit captures it is
  // the hex value of the last bits: the good EPC frame ends in 11101, which is 1D, and the changed
  // one in 11100.
  return {
      {"iso14443a",
       false,
       {
           {'R', "26", "none"},
           {'T', "44 00", "none"},
           {'R', "93 20", "none"},
           {'T', "88 04 A8 1D 39", "bcc ok"},
           {'R', "93 70 88 04 A8 1D 39 BB 3B", "bcc ok; crc ok CRC-16/ISO-IEC-14443-3-A"},
           {'T', "04 DA 17", kCrcA},
           {'R', "95 20", "none"},
           {'T', "11 22 33 44 44", "bcc ok"},
           {'R', "95 70 11 22 33 44 44 9C C4", "bcc ok; crc ok CRC-16/ISO-IEC-14443-3-A"},
           {'T', "08 B6 DD", kCrcA},
           {'R', "30 04 26 EE", kCrcA},
           {'T', "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF CC 69", kCrcA},
           {'R', "30 04 26 EF", "crc wrong CRC-16/ISO-IEC-14443-3-A (want 26EE)"},
           {'T', "0A", "none"},
           {'R', "93 20", "none"},
           {'T', "88 04 A8 1D 38", "bcc wrong (want 39)"},
           {'R', "50 00 57 CD", kCrcA, {1}},
           {'R', "60 04 D1 3D", kCrcA},
           {'T', "01 02 03 04", "none"},
           {'R', "11 22 33 44 55 66 77 88", "encrypted"},
           {'T', "A1 B2 C3 D4", "encrypted"},
           {'R', "C5 D6 E7 F8 01 02", "encrypted"},
           {'T', "05", "encrypted"},
           {'R', "52", "none"},
           {'T', "44 00", "none"},
       }},
      {"iso14443b",
       false,
       {
           {'R', "05 00 08 39 73", kSdlc},
           {'T', "50 01 02 03 04 11 22 33 44 00 00 00 0C E5", kSdlc},
           {'R', "1D 01 02 03 04 00 08 01 00 D2 0B", kSdlc},
           {'T', "00 78 F0", kSdlc},
           {'R', "50 01 02 03 04 5A 7F", kSdlc},
           {'T', "00 78 F1", "crc wrong CRC-16/IBM-SDLC (want 78F0)"},
       }},
      {"iso15693",
       false,
       {
           {'R', "26 01 00 F6 0A", kSdlc},
           {'T', "", "none"},
           {'T', "00 00 E0 04 01 50 12 34 56 78 54 02", kSdlc},
           {'R', "22 20 78 56 34 12 50 01 04 E0 05 A3 1F", kSdlc},
           {'T', "00 11 22 33 44 04 3E", kSdlc},
           {'R', "22 20 78 56 34 12 50 01 04 E0 05 A3 1E", "crc wrong CRC-16/IBM-SDLC (want A31F)"},
       }},
      {"felica",
       false,
       {
           {'R', "00 00 00 00 00 00 B2 4D 06 00 FF FF 00 00 09 21", "crc ok CRC-16/XMODEM"},
           {'T', "12 01 01 2E 3C 4D 5E 6F 70 81 05 31 43 45 46 8B 73 FF 60 31",
            "crc ok CRC-16/XMODEM"},
           {'R', "06 00 FF FF 00 00 09 21", "crc ok CRC-16/XMODEM"},
           {'R', "06 00 FF FF 00 00 09 22", "crc wrong CRC-16/XMODEM (want 0921)"},
       }},
      {"iclass",
       false,
       {
           {'R', "0A", "none"},
           {'T', "", "none"},
           {'R', "0C", "none"},
           {'T', "11 22 33 44 F7 FF 12 E0 39 7C", kIclass},
           {'R', "81 11 22 33 44 F7 FF 12 E0", "none"},
           {'T', "11 22 33 44 F7 FF 12 E0 39 7C", kIclass},
           {'R', "88 02", "none"},
           {'T', "12 FF FF FF 7F 1F FF 3C", "none"},
           {'R', "05 01 02 03 04 05 06 07 08", "none"},
           {'T', "01 02 03 04", "none"},
           {'R', "0C 01 FA 22", kIclass},
           {'T', "12 FF FF FF 7F 1F FF 3C 8C 87", kIclass},
           {'R', "0C 01 FA 23", "crc wrong CRC-16/ICLASS (want FA22)"},
       }},
      {"epc-gen2",
       true,
       {
           {'R', "1000000000000010011101", "crc ok CRC-5/EPC-C1G2"},
           {'T', "1010101111001101", "none"},
           {'R', "011010101111001101", "none"},
           {'T',
            "0011000000000000111000000000000000000000101010101010101000000000000000010010001000"
            "10001000110011001100110110010011011001",
            kGenibus},
           {'R', "1100000110101011110011011110101111000001", kGenibus},
           {'T', "00010010001101001111000100110110", kGenibus},
           {'R', "1100001011000000100000001000010010001101000000100100011110", kGenibus},
           {'T', "00001000100010001001000100010001000010010001101000011001110110110", kGenibus},
           {'R', "0000", "none"},
           {'R', "100100000", "none"},
           {'R', "1000000000000010011101", "crc ok CRC-5/EPC-C1G2"},
           {'T', "1010101111001101", "none"},
           {'R', "1100000110101011110011011110101111000001", kGenibus},
           {'R', "11000000", "none"},
           {'R', "1000000000000010011100", "crc wrong CRC-5/EPC-C1G2 (want 1D)"},
       }},
      {"hitag",
       true,
       {
           {'R', "00110", "none"},
           {'T', "00010001001000100011001101000100", "none"},
           {'R', "000000001001000110100010101100111100000001111", kHitag},
           {'T', "0000000000000000000000001000001010111010", kHitag},
           {'R', "11000000000110110110", kHitag},
           {'T', "1111111100000000101010100101010111001001", kHitag},
           {'R', "11000000001010010001", kHitag},
           {'T', "0001000100100010001100110100010001011111", kHitag},
           {'R', "11000000001010010000", "crc wrong CRC-8/HITAG (want 91)"},
       }},
      {"lf-tag",
       false,
       {
           {'R', "10 20 30 25 97", "crc ok CRC-16/KERMIT"},
           {'T', "AB CD BE 56", "crc ok CRC-16/KERMIT"},
           {'R', "10 20 30 25 98", "crc wrong CRC-16/KERMIT (want 2597)"},
       }},
  };
}

}  // namespace

const std::vector<Capture>& AllCaptures() {
  // Built on the first call and kept until the program ends, so references to the captures and
  // their rows stay valid.
  static const std::vector<Capture> captures = MakeCaptures();
  return captures;
}

std::string BinaryTrace(const Capture& capture) {
  std::vector<tracewriter::Record> records;
  std::uint32_t time = 0;
  for (const Row& row : capture.rows) {
    // A new record for each row, so that no bit count or parity mark carries over from the row
    // before.
    tracewriter::Record record;
    record.fromTag = row.side == 'T';
    // The clock is advanced before it is stored: the frames get 1000, 2000, 3000 and so on, always
    // rising.
    record.timestamp = time += 1000;
    if (capture.bits) {
      // A bit frame need not fill its last byte, as "00110" with its five bits shows, so lastBits
      // goes along with the packed data.
      record.data = tracewriter::PackBits(row.frame, record.lastBits);
    } else {
      record.data = tracewriter::Hex(row.frame);
    }
    record.badParity = row.badParity;
    records.push_back(std::move(record));
  }
  return tracewriter::WriteTrace(records);
}

// Text lines have no place for times or bad parity, so both are dropped here. An empty frame still
// gives a line, with the side alone.
std::string PlainLines(const Capture& capture) {
  std::string text;
  for (const Row& row : capture.rows) {
    text += row.side == 'T' ? "T: " : "R: ";
    text += row.frame;
    text += '\n';
  }
  return text;
}

// The bits flag matters only for plain lines, where "0000" could be two bytes or four bits; the
// binary reader is not given it.
std::vector<TraceFrame> ReadFrames(const std::string& text, bool binary, bool bits) {
  // Declared before the reader, so that it is destroyed after the reader that was built on it.
  MemoryInput input(text);
  std::unique_ptr<TraceReader> reader;
  if (binary) {
    reader = std::make_unique<Pm3TraceReader>(input);
  } else {
    reader = std::make_unique<PlainLinesReader>(input, bits);
  }
  std::vector<TraceFrame> frames;
  // One frame object serves every step; push_back stores a copy, so the next read does not change
  // the frames already collected.
  TraceFrame frame;
  std::string damage;
  for (;;) {
    const TraceStep step = reader->Next(frame, damage);
    if (step == TraceStep::End) break;
    // Damage throws instead of returning the frames read so far, so a caller cannot take a broken
    // trace for a short one.
    if (step == TraceStep::Damaged) throw std::runtime_error("damaged: " + damage);
    frames.push_back(frame);
  }
  return frames;
}

}  // namespace vantrel::captures
