// vantrel-crc sum: one line per file, "CRC SIZE NAME" as cksum lays it
// out, for one model (CRC-32/ISO-HDLC unless told); and sum --check, which
// reads such lines back and says whether each file still has its CRC and
// size.
#include <memory>
#include <optional>

#include "command_runs.h"
#include "engine/crc/catalogue.h"
#include "file_input.h"
#include "json_text.h"
#include "model_json.h"
#include "model_options.h"
#include "output_buffer.h"
#include "sum_lines.h"

namespace vantrel::cli {
namespace {

constexpr std::string_view kDefaultModel = "CRC-32/ISO-HDLC";

// The model the options name, or CRC-32/ISO-HDLC when none is given.
ModelChoice SumModel(const GivenOptions& given) {
  const ModelArguments arguments = ModelArgumentsFrom(given);
  if (!arguments.Any()) return {*FindCrcModel(kDefaultModel), {}};
  return ChooseModel(arguments);
}

// The CRC and size of one file ("-": standard input), read into block,
// or why it cannot be read.
SourceCrc SumOf(const CrcEngine& engine, const std::string& name, ByteSource& in,
                FileBlock& block) {
  SourceCrc sum;
  if (name == "-") {
    sum = FeedSource(engine, engine.Start(), in, block);
  } else {
    FileSource file(name);
    if (!file.Opened()) {
      sum.error = file.Error();
      return sum;
    }
    sum = FeedSource(engine, engine.Start(), file, block);
  }
  sum.reg = engine.Finish(sum.reg);
  return sum;
}

std::string Hex(CrcValue value, const CrcModel& model) {
  return FormatHex(value, HexDigits(model.width));
}

// "vantrel-crc: "NAME": REASON" on err, after what out holds so far; the
// name quoted as the tool quotes any text given to it.
void Complain(OutputBuffer& out, std::ostream& err, std::string_view name,
              std::string_view reason) {
  out.Flush();
  err << "vantrel-crc: " << JsonQuote(name) << ": " << reason << '\n';
}

int Sum(const CommandLine& line, const CrcModel& model) {
  const CrcEngine engine(model);
  const bool json = line.given.Has("--json");
  const Json modelJson = json ? ModelJson(model) : Json();
  std::vector<std::string> names = line.given.operands;
  if (names.empty()) names.push_back("-");
  OutputBuffer out(line.out);
  FileBlock block;
  int unreadable = 0;
  for (const std::string& name : names) {
    const SourceCrc sum = SumOf(engine, name, line.in, block);
    if (sum.error) {
      ++unreadable;
      Complain(out, line.err, name, *sum.error);
      if (json) {
        Json record = {{"file", name}, {"error", *sum.error}};
        AppendMembers(record, modelJson);
        out.Append(JsonText(record) + '\n');
      }
      continue;
    }
    if (json) {
      Json record = {{"file", name}, {"crc", Hex(sum.reg, model)}, {"size", sum.size}};
      AppendMembers(record, modelJson);
      out.Append(JsonText(record) + '\n');
    } else {
      out.Append(SumLine(sum.reg, model.width, sum.size, name));
    }
  }
  return unreadable > 0 ? 1 : 0;
}

// The lines of a list one at a time, without their newline; the last
// line may lack one.
class ListLines {
 public:
  explicit ListLines(ByteSource& source) : source_(source), block_(new char[kBlock]) {}

  // The next line; false at the end of the list or after a read error.
  bool Next(std::string& line) {
    line.clear();
    for (;;) {
      for (; pos_ < end_; ++pos_) {
        if (block_[pos_] == '\n') {
          ++pos_;
          return true;
        }
        line += block_[pos_];
      }
      if (ended_) return !line.empty();
      const std::ptrdiff_t got = source_.Read(block_.get(), kBlock);
      if (got < 0) error_ = source_.Error();
      if (got <= 0) ended_ = true;
      pos_ = 0;
      end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
      if (error_) return false;
    }
  }

  const std::optional<std::string>& Error() const { return error_; }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  ByteSource& source_;
  std::unique_ptr<char[]> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::optional<std::string> error_;
};

// "N thing(s)" for the closing warnings.
std::string Count(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Each listed file summed again and compared with its line: CRC and size.
int Check(const CommandLine& line, const CrcModel& model, const std::string& listName) {
  const CrcEngine engine(model);
  const bool json = line.given.Has("--json");
  const Json modelJson = json ? ModelJson(model) : Json();
  OutputBuffer out(line.out);
  FileBlock block;

  std::unique_ptr<FileSource> listFile;
  ByteSource* list = &line.in;
  if (listName != "-") {
    listFile = std::make_unique<FileSource>(listName);
    if (!listFile->Opened()) {
      Complain(out, line.err, listName, listFile->Error());
      return 1;
    }
    list = listFile.get();
  }

  int failed = 0, unreadable = 0, improper = 0, listedCount = 0;
  long number = 0;
  ListLines lines(*list);
  for (std::string text; lines.Next(text);) {
    ++number;
    if (text.empty() || text == "\r") continue;
    const std::optional<ListedSum> listed = ReadSumLine(text);
    if (listed) ++listedCount;
    if (!listed) {
      ++improper;
      Complain(out, line.err, listName,
               "line " + std::to_string(number) + " is not a sum line (CRC SIZE NAME)");
      if (json) {
        const Json record = {{"list", listName}, {"line", number}, {"error", "not a sum line"}};
        out.Append(JsonText(record) + '\n');
      }
      continue;
    }
    const ShownName shown = ShowName(listed->name);
    const std::string name = (shown.escaped ? "\\" : "") + shown.text;
    const bool fromList = listed->name == "-" && listName == "-";
    const SourceCrc sum = fromList ? SourceCrc{0, 0, "standard input holds the list"}
                                   : SumOf(engine, listed->name, line.in, block);
    const Json listedJson = {{"listed_crc", Hex(listed->crc, model)},
                             {"listed_size", listed->size}};
    if (sum.error) {
      ++unreadable;
      Complain(out, line.err, listed->name, *sum.error);
      if (json) {
        Json record = {{"file", listed->name}, {"ok", false}, {"error", *sum.error}};
        AppendMembers(record, listedJson);
        AppendMembers(record, modelJson);
        out.Append(JsonText(record) + '\n');
      } else {
        out.Append(name + ": FAILED open or read\n");
      }
      continue;
    }
    const bool ok = sum.reg == listed->crc && sum.size == listed->size;
    if (!ok) ++failed;
    if (json) {
      Json record = {
          {"file", listed->name}, {"ok", ok}, {"crc", Hex(sum.reg, model)}, {"size", sum.size}};
      AppendMembers(record, listedJson);
      AppendMembers(record, modelJson);
      out.Append(JsonText(record) + '\n');
    } else {
      out.Append(name + (ok ? ": OK\n" : ": FAILED\n"));
    }
  }
  out.Flush();
  if (lines.Error()) {
    line.err << "vantrel-crc: cannot read " << JsonQuote(listName) << ": " << *lines.Error()
             << '\n';
  }
  if (listedCount == 0 && improper == 0 && !lines.Error()) {
    line.err << "vantrel-crc: " << JsonQuote(listName) << ": no sum lines\n";
    return 1;
  }
  if (improper > 0) {
    line.err << "vantrel-crc: WARNING: " << Count(improper, "line is", "lines are")
             << " improperly formatted\n";
  }
  if (unreadable > 0) {
    line.err << "vantrel-crc: WARNING: " << Count(unreadable, "listed file", "listed files")
             << " could not be read\n";
  }
  if (failed > 0) {
    line.err << "vantrel-crc: WARNING: " << Count(failed, "computed CRC", "computed CRCs")
             << " did NOT match\n";
  }
  return failed + unreadable + improper > 0 || lines.Error() ? 1 : 0;
}

}  // namespace

int RunSum(const CommandLine& line) {
  const ModelChoice choice = SumModel(line.given);
  if (!choice.model) return UsageError(line, choice.error);
  if (const std::optional<std::string> list = line.given.Value("--check")) {
    if (!line.given.operands.empty()) {
      return UsageError(line, "sum --check takes its files from LIST, not FILE arguments");
    }
    return Check(line, *choice.model, *list);
  }
  return Sum(line, *choice.model);
}

}  // namespace vantrel::cli
