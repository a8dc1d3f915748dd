/*
 * Computes check values over the bytes of files, given texts or standard input, read block by
 * block so that a CRC never needs the whole input in memory. The entries are gathered from the
 * command line, then printed with a model's CRC, written out with a CRC appended, checked against
 * the CRC at their end, or tried against many candidate settings. The first three jobs read
 * through StreamEntry; the last has its own loop, which feeds many engines in one reading. An
 * entry that cannot be read is reported through Complain and counted, and the next one is taken.
 */
#include "byte_entries.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/crc/crc_engine.h"
#include "engine/crc/crc_sent.h"
#include "engine/frames/checksum.h"
#include "engine/frames/frame_crc.h"
#include "engine/frames/frame_match.h"
#include "file_input.h"
#include "frame_report.h"
#include "json_text.h"
#include "model_json.h"
#include "model_options.h"
#include "odds_text.h"
#include "setting_text.h"
#include "units_text.h"

namespace vantrel::cli {
namespace {

// A string's bytes as a byte source.
class TextSource : public ByteSource {
 public:
  // Only a view is held, so the entry's string has to outlive the source.
  explicit TextSource(std::string_view text) : text_(text) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // Each read hands out the next piece and drops it from the view; a used-up text therefore
    // gives 0, which the reading loops take for the end.
    const std::size_t n = std::min(size, text_.size());
    std::memcpy(buffer, text_.data(), n);
    text_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Error() const override { return {}; }

 private:
  std::string_view text_;
};

// The entry's bytes as a source: the text, standard input, or the file.
class EntrySource {
 public:
  EntrySource(const ByteEntry& entry, ByteSource& in) {
    // Texts are settled first, so --text "-" is a plain hyphen and only --file "-" means standard
    // input.
    if (!entry.file) {
      text_ = std::make_unique<TextSource>(entry.value);
      source_ = text_.get();
    } else if (entry.value == "-") {
      // Borrowed from the caller and not rewound: a second "-" goes on from where the first
      // stopped.
      source_ = &in;
    } else {
      file_ = std::make_unique<FileSource>(entry.value);
      // A file that did not open is kept in file_ all the same, because OpenError() asks it for
      // the reason.
      if (file_->Opened()) source_ = file_.get();
    }
  }
  // Null when the file cannot be opened; OpenError() says why.
  ByteSource* Source() const { return source_; }
  std::string OpenError() const { return file_ ? file_->Error() : std::string(); }

 private:
  std::unique_ptr<TextSource> text_;
  std::unique_ptr<FileSource> file_;
  // Points into text_ or file_, or at the caller's stream, and so must not be used after this
  // object or that stream is gone.
  ByteSource* source_ = nullptr;
};

// A record that opens with the entry: "file": NAME or "text": TEXT.
Json EntryJson(const ByteEntry& entry) {
  Json record = Json::object();
  record[entry.file ? "file" : "text"] = entry.value;
  return record;
}

// The entry's name in a message: "--file "fw.bin"".
std::string EntryShown(const ByteEntry& entry) {
  return std::string(entry.file ? "--file " : "--text ") + JsonQuote(entry.value);
}

std::string Hex(CrcValue value, const CrcModel& model) {
  return FormatHex(value, HexDigits(model.width));
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  AppendUnitsText(text, bytes.data(), bytes.size(), false);
  return text;
}

// Feeds every byte of the source but the last `keep`, which are left in
// tail (fewer when the source is shorter); sizes count all bytes. Copies
// what it reads to `copy` when given, and stops when a copy fails.
struct Streamed {
  CrcValue reg = 0;
  std::uint64_t size = 0;
  std::vector<std::uint8_t> tail;
  std::optional<std::string> error;
  bool stopped = false;  // the copy failed
};
// The register comes back unfinished, so callers apply Finish themselves. With keep 2 and reads of
// 5 bytes and then 1, the first round feeds 3 and holds 2; the second has 3 at hand, feeds 1 and
// again holds 2. With keep 0 every byte is fed and the tail stays empty.
Streamed Stream(const CrcEngine& engine, ByteSource& source, std::size_t keep, std::ostream* copy) {
  Streamed s;
  s.reg = engine.Start();
  // No more than keep bytes are ever carried over, so a full read placed behind them still fits.
  const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(kFileBlock + keep);
  std::size_t held = 0;  // bytes at the block's start kept back from the last read
  for (;;) {
    const std::ptrdiff_t got = source.Read(reinterpret_cast<char*>(block.get()) + held, kFileBlock);
    if (got < 0) {
      s.error = source.Error();
      return s;
    }
    if (got == 0) break;
    // Only the newly read bytes are copied: those held in front of them went out in the round that
    // read them, so the copy has each byte once, the tail included.
    if (copy && !copy->write(reinterpret_cast<const char*>(block.get()) + held, got)) {
      s.stopped = true;  // no use reading on; the failed write is reported
      return s;
    }
    s.size += static_cast<std::uint64_t>(got);
    const std::size_t have = held + static_cast<std::size_t>(got);
    const std::size_t feed = have > keep ? have - keep : 0;
    s.reg = engine.Update(s.reg, {block.get(), feed});
    // The two ranges may overlap after a short read (feeding 1 and holding 2 moves bytes 1 and 2
    // to 0 and 1), which memcpy would not allow.
    std::memmove(block.get(), block.get() + feed, have - feed);
    held = have - feed;
  }
  s.tail.assign(block.get(), block.get() + held);
  return s;
}

// "vantrel-crc: --file "x": REASON" on err, with json also the record
// {"file": "x", "error": REASON} on out.
void Complain(std::ostream& out, std::ostream& err, const ByteEntry& entry,
              const std::string& reason, bool json) {
  if (json) {
    Json record = EntryJson(entry);
    record["error"] = std::string(reason);
    out << JsonText(record) << '\n';
  }
  // Results already written go out ahead of the message, which keeps the order right where both
  // streams show in one place.
  out.flush();
  err << "vantrel-crc: " << EntryShown(entry) << ": " << reason << '\n';
}

// The entry opened and streamed as Stream does; error set when it cannot
// be opened or read.
Streamed StreamEntry(const ByteEntry& entry, ByteSource& in, const CrcEngine& engine,
                     std::size_t keep, std::ostream* copy) {
  // The source lives until the stream has been read to its end; the result holds copies of the
  // tail's bytes and nothing that points back into it.
  const EntrySource source(entry, in);
  if (source.Source() == nullptr) {
    Streamed s;
    s.error = source.OpenError();
    return s;
  }
  return Stream(engine, *source.Source(), keep, copy);
}

}  // namespace

std::vector<ByteEntry> ByteEntries(const GivenOptions& given) {
  std::vector<ByteEntry> entries;
  // The options are walked in the order given, so files and texts may be mixed and their results
  // come out in that same order.
  for (const GivenOptions::Given& option : given.options) {
    if (option.name == "--file" || option.name == "--text") {
      entries.push_back({option.name == "--file", option.value});
    }
  }
  return entries;
}

// Gives the reason the options do not go together, or an empty string when they do. Without a file
// or text only a stray --output is refused here.
std::string ByteEntryConflict(const GivenOptions& given) {
  const bool entries = given.Has("--file") || given.Has("--text");
  if (!entries) return given.Has("--output") ? "--output needs --file or --text" : "";
  if (!given.operands.empty()) {
    return "--file and --text take the place of arguments; " +
           JsonQuote(std::string_view(given.operands.front())) + " is one too many";
  }
  if (given.Has("--bits")) return "--file and --text give bytes; --bits does not apply";
  return "";
}

// Returns the number of entries that could not be read, not a 0 or 1 as the other writers here do.
int WriteModelCrcs(const std::vector<ByteEntry>& entries, const CrcModel& model, bool json,
                   bool tsv, ByteSource& in, std::ostream& out, std::ostream& err) {
  const CrcEngine engine(model);
  const Json modelJson = ModelJson(model);
  int unreadable = 0;
  bool first = true;
  for (const ByteEntry& entry : entries) {
    Streamed s = StreamEntry(entry, in, engine, 0, nullptr);
    if (s.error) {
      ++unreadable;
      Complain(out, err, entry, *s.error, json);
      continue;
    }
    const CrcValue crc = engine.Finish(s.reg);
    // Empty when the CRC's width is not a whole number of bytes: JSON then shows null, the
    // tab-separated form an empty last column, and the human form a sentence.
    const std::optional<std::vector<std::uint8_t>> sent = SentBytes(model, crc);
    if (json) {
      Json record = EntryJson(entry);
      record["size"] = s.size;
      record["mode"] = "byte";
      AppendMembers(record, modelJson);
      record["crc"] = Hex(crc, model);
      record["sent"] = sent ? Json(HexBytes(*sent)) : Json(nullptr);
      out << JsonText(record) << '\n';
    } else if (tsv) {
      out << JsonQuote(entry.value) << '\t' << Hex(crc, model) << '\t'
          << (sent ? HexBytes(*sent) : "") << '\n';
    } else {
      // The flag changes only after an entry has been written, so a refused first entry leaves no
      // blank line at the top.
      if (!first) out << '\n';
      out << (entry.file ? "File:  " : "Text:  ") << JsonQuote(entry.value) << '\n'
          << "Size:  " << s.size << (s.size == 1 ? " byte\n" : " bytes\n")
          << "Model: " << (model.name.empty() ? ModelParameters(model) : std::string(model.name))
          << '\n'
          << "CRC:   " << Hex(crc, model) << '\n'
          << "Sent:  "
          << (sent ? HexBytes(*sent)
                   : "no byte form: " + std::to_string(model.width) + " bits are not whole bytes")
          << '\n';
    }
    first = false;
  }
  return unreadable;
}

// Writes each entry's bytes followed directly by its CRC, one entry after another into the same
// output. Returns 1 when an entry could not be read or the output file could not be written,
// otherwise 0.
int AppendBytes(const std::vector<ByteEntry>& entries, const FrameSetting& setting, bool json,
                const std::string& outputPath, ByteSource& in, std::ostream& out,
                std::ostream& err) {
  const CrcModel& model = setting.model;
  const CrcEngine engine(model);
  const SettingCheck checker(setting);
  std::ofstream file;
  // "-" stands for standard output, the same as no path at all; together with --json neither of
  // them gets any bytes.
  const bool toFile = !outputPath.empty() && outputPath != "-";
  if (toFile) {
    file.open(outputPath, std::ios::binary | std::ios::trunc);
    if (!file) {
      err << "vantrel-crc: cannot write " << JsonQuote(outputPath) << ": " << std::strerror(errno)
          << '\n';
      return 1;
    }
  }
  std::ostream& bytes = toFile ? file : out;
  // With --json standard output takes the records; the bytes go only to
  // --output.
  const bool writesBytes = toFile || !json;
  const Json settingJson = SettingJson(setting);
  int failed = 0;
  for (const ByteEntry& entry : entries) {
    // The entry's own bytes reach the output during this call, so just the CRC is left to write
    // afterwards.
    Streamed s = StreamEntry(entry, in, engine, 0, writesBytes ? &bytes : nullptr);
    // The output takes no more, so the remaining entries are given up too; for a file, the failed
    // state is still set when it is tested after the loop.
    if (s.stopped) break;
    if (s.error) {
      ++failed;
      Complain(out, err, entry, *s.error, json);
      continue;
    }
    const CrcValue crc = engine.Finish(s.reg);
    const std::vector<std::uint8_t> sent = checker.Sent(crc);
    if (writesBytes) {
      bytes.write(reinterpret_cast<const char*>(sent.data()),
                  static_cast<std::streamsize>(sent.size()));
    }
    if (json) {
      Json record = EntryJson(entry);
      record["size"] = s.size;
      record["crc"] = Hex(crc, model);
      record["sent"] = HexBytes(sent);
      record["setting"] = settingJson;
      out << JsonText(record) << '\n';
    }
  }
  if (toFile) {
    // Closing writes out what is still buffered, so a late failure shows only now. The test also
    // catches failures of earlier writes, whose state the stream keeps.
    file.close();
    if (!file) {
      err << "vantrel-crc: cannot write " << JsonQuote(outputPath) << '\n';
      return 1;
    }
  }
  return failed > 0 ? 1 : 0;
}

// Splits each entry into a frame and the CRC at its end: of 10 bytes with a 2-byte CRC, 8 go
// through the engine and 2 are compared. Returns 1 when any entry is wrong, too short or
// unreadable.
int CheckBytes(const std::vector<ByteEntry>& entries, const FrameSetting& setting, bool json,
               ByteSource& in, std::ostream& out, std::ostream& err) {
  const CrcModel& model = setting.model;
  const std::size_t crcBytes = setting.Units();
  const CrcEngine engine(model);
  const SettingCheck checker(setting);
  const Json settingJson = SettingJson(setting);
  int wrong = 0;
  for (const ByteEntry& entry : entries) {
    Streamed s = StreamEntry(entry, in, engine, crcBytes, nullptr);
    // A read error keeps its own reason, as the tail may be short only because reading broke off.
    // An entry of exactly the CRC's size passes and is checked as an empty frame.
    if (!s.error && s.tail.size() < crcBytes) {
      s.error = std::string(entry.file ? "file" : "text") + " of " + std::to_string(s.size) +
                (s.size == 1 ? " byte" : " bytes") + " is shorter than its " +
                std::to_string(crcBytes) + "-byte CRC";
    }
    if (s.error) {
      ++wrong;
      Complain(out, err, entry, *s.error, json);
      continue;
    }
    const CrcValue crc = engine.Finish(s.reg);
    const std::vector<std::uint8_t> expected = checker.Sent(crc);
    const FrameMatch match = checker.Match(s.tail, crc);
    // Swapped bytes count as wrong; the match is told apart only so that the output can say so.
    const bool ok = match == FrameMatch::Exact;
    if (!ok) ++wrong;
    if (json) {
      Json record = EntryJson(entry);
      record["size"] = s.size;
      record["sent"] = HexBytes(s.tail);
      record["ok"] = ok;
      record["swapped"] = match == FrameMatch::Swapped;
      record["expected"] = HexBytes(expected);
      record["setting"] = settingJson;
      out << JsonText(record) << '\n';
    } else {
      out << (ok ? "right  " : "wrong  ") << EntryShown(entry) << "  CRC " << HexBytes(s.tail);
      if (!ok) {
        out << "  expected " << HexBytes(expected);
        if (match == FrameMatch::Swapped) out << " (bytes swapped)";
      }
      out << '\n';
    }
  }
  return wrong > 0 ? 1 : 0;
}

// Reads each entry once for all candidates, though their check values differ in size and so end
// their frames at different places. Returns 1 when an entry matches no candidate or cannot be
// read.
int CheckBytesEverySetting(const std::vector<ByteEntry>& entries, bool settingsOnly, bool json,
                           ByteSource& in, std::ostream& out, std::ostream& err) {
  const FrameMatcher matcher(FrameCandidates(false, settingsOnly, true), false);
  const std::vector<Candidate>& candidates = matcher.Candidates();
  const std::vector<int> widths = CandidateWidths(matcher);
  // The CRCs stream; the other algorithms are computed over the bytes kept
  // in memory, for entries up to kKept bytes.
  std::vector<std::optional<CrcEngine>> engines;
  // Engines, checksums, registers and matches all share the candidates' index, so each candidate
  // must add exactly one item to both lists, with an empty engine for an algorithm.
  std::vector<Checksum> checksums;
  for (const Candidate& candidate : candidates) {
    if (candidate.algorithm) {
      engines.emplace_back();
      checksums.emplace_back(*candidate.algorithm);
    } else {
      engines.emplace_back(candidate.model);
      checksums.emplace_back(candidate.model);
    }
  }
  // Has to be no less than the largest SentSize(): a candidate with a longer value would be
  // skipped for every entry.
  constexpr std::size_t kHeld = 16;  // more bytes than the widest check value has
  constexpr std::size_t kKept = 1 << 20;
  const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(kFileBlock + kHeld);
  std::vector<CrcValue> regs(engines.size());
  std::vector<FrameMatch> matches(candidates.size());
  std::vector<std::uint8_t> kept;
  int unmatched = 0;
  for (const ByteEntry& entry : entries) {
    // Every CRC's register over all but the last kHeld bytes, which stay
    // at the block's start.
    const EntrySource source(entry, in);
    std::optional<std::string> error;
    // With the error set the loop below is not entered, so the null source is never read.
    if (source.Source() == nullptr) error = source.OpenError();
    // The registers are reused from entry to entry and have to start afresh for each.
    for (std::size_t i = 0; i < engines.size(); ++i) regs[i] = engines[i] ? engines[i]->Start() : 0;
    std::uint64_t size = 0;
    std::size_t held = 0;
    kept.clear();
    while (!error) {
      const std::ptrdiff_t got =
          source.Source()->Read(reinterpret_cast<char*>(block.get()) + held, kFileBlock);
      if (got < 0) error = source.Source()->Error();
      if (got <= 0) break;
      size += static_cast<std::uint64_t>(got);
      // Once size passes 1048576 bytes nothing more is added, and kept is then only the beginning
      // of the entry; the size test in the matching loop keeps it from being used.
      if (size <= kKept) kept.insert(kept.end(), block.get() + held, block.get() + held + got);
      const std::size_t have = held + static_cast<std::size_t>(got);
      const std::size_t feed = have > kHeld ? have - kHeld : 0;
      for (std::size_t i = 0; i < engines.size(); ++i) {
        if (engines[i]) regs[i] = engines[i]->Update(regs[i], {block.get(), feed});
      }
      std::memmove(block.get(), block.get() + feed, have - feed);
      held = have - feed;
    }
    if (error) {
      ++unmatched;
      Complain(out, err, entry, *error, json);
      continue;
    }
    // Each candidate takes its own check value's bytes off the end.
    const std::span<const std::uint8_t> tail(block.get(), held);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const std::size_t sentBytes = checksums[i].SentSize();
      // Set before the skip below, so that a match from the entry before cannot linger.
      matches[i] = FrameMatch::None;
      // Passing this also makes the subtractions below sound: held is at least sentBytes, and for
      // an algorithm kept holds the whole entry, which is no shorter than held.
      if (sentBytes > held || (!engines[i] && size > kKept)) continue;
      // For an entry of 100 bytes, 84 are already in the registers and 16 are held. A 2-byte value
      // takes 14 more into its frame and compares the last 2; a 4-byte value takes 12 and compares
      // 4. The stored register itself is left unchanged.
      const CrcValue value =
          engines[i] ? engines[i]->Finish(engines[i]->Update(regs[i], tail.first(held - sentBytes)))
                     : checksums[i].Compute(std::span(kept).first(kept.size() - sentBytes));
      matches[i] = CompareSent(tail.last(sentBytes), checksums[i].Sent(value), false);
    }
    const std::vector<SettingMatch> found = OrderedMatches(matcher, matches);
    if (found.empty()) ++unmatched;
    std::optional<ChanceOdds> odds;
    // The odds are worked out for the width of the first match in the ordered list; with no match
    // there are none, and JSON shows null.
    if (!found.empty()) odds = FixedModelOdds(found.front().setting.Width(), widths, false, 1);
    if (json) {
      Json record = EntryJson(entry);
      record["size"] = size;
      record["matches"] = MatchesJson(found);
      record["odds"] = odds ? OddsJson(*odds) : Json(nullptr);
      out << JsonText(record) << '\n';
    } else {
      std::string text =
          std::string(entry.file ? "File:  " : "Text:  ") + JsonQuote(entry.value) + "\n";
      AppendMatchLines(text, found, HexBytes({tail.begin(), tail.end()}));
      if (odds) text += "  " + OddsSentence(*odds);
      out << text;
    }
  }
  return unmatched > 0 ? 1 : 0;
}

}  // namespace vantrel::cli
