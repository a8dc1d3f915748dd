// Entries given as bytes rather than hex digits: --file PATH (a file's
// bytes, "-" for standard input) and --text STRING (the string's UTF-8
// bytes), for a model's CRC, append and check. Files are streamed in large
// blocks: any length, memory constant.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crc/crc_model.h"
#include "frame_input.h"
#include "frame_setting.h"
#include "option_reader.h"

namespace vantrel::cli {

struct ByteEntry {
  bool file = false;  // --file; else --text
  std::string value;  // the path, or the text
};

// The --file and --text options in the order given.
std::vector<ByteEntry> ByteEntries(const GivenOptions& given);

// The usage error of --file and --text with a checksum that is no CRC:
// those are computed over a whole frame in memory, not streamed.
inline constexpr std::string_view kByteEntriesTakeCrcs =
    "--file and --text take a CRC model; the other checksums take hex frames";

// Why the command line cannot take its --file and --text entries, or
// empty: they take the place of ENTRY or FRAME arguments, they are bytes
// (no --bits), and --output needs them.
std::string ByteEntryConflict(const GivenOptions& given);

// A model's CRC of each entry, in the model form's human, JSON or
// tab-separated output, the path or text quoted as JSON quotes it;
// returns how many could not be read.
int WriteModelCrcs(const std::vector<ByteEntry>& entries, const CrcModel& model, bool json,
                   bool tsv, ByteSource& in, std::ostream& out, std::ostream& err);

// append: each entry's bytes followed by its CRC as sent, as bytes, to out
// or to the file outputPath (when neither empty nor "-"); with json one
// record per entry on out, and the bytes only to outputPath. An entry that
// cannot be read gives, with json, {"file": ..., "error": ...}, in each
// command. Returns the exit status.
int AppendBytes(const std::vector<ByteEntry>& entries, const FrameSetting& setting, bool json,
                const std::string& outputPath, ByteSource& in, std::ostream& out,
                std::ostream& err);

// check with a setting: whether each entry ends with its right CRC.
// Returns the exit status.
int CheckBytes(const std::vector<ByteEntry>& entries, const FrameSetting& setting, bool json,
               ByteSource& in, std::ostream& out, std::ostream& err);

// check without a setting: each entry against every window setting and,
// unless settingsOnly, every catalogue model, as a hex frame is checked;
// any length, each candidate's CRC computed as the bytes stream past.
// Returns the exit status.
int CheckBytesEverySetting(const std::vector<ByteEntry>& entries, bool settingsOnly, bool json,
                           ByteSource& in, std::ostream& out, std::ostream& err);

}  // namespace vantrel::cli
