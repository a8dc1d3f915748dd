// What a code writer is asked for (a model, a language, a style, a name)
// and what it gives back (the files, each a name and its text).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel::codegen {

enum class Language { kC, kPython, kVerilog, kVhdl };

// How the software languages step through the data: a bit at a time, a
// byte at a time through one 256-entry table, or eight bytes at a time
// through eight tables. The hardware languages ignore it.
enum class Style { kBitwise, kTable, kSlice8 };

inline constexpr int kMaxCodeWidth = 64;
inline constexpr int kMaxDataWidth = 64;

struct CodeRequest {
  CrcModel model;
  Language language = Language::kC;
  Style style = Style::kTable;
  int dataWidth = 8;        // bits per clock, Verilog and VHDL only
  std::string prefix;       // the C name of the functions; empty for the model's own
  bool headerOnly = false;  // C only: one header of static inline functions
};

struct CodeFile {
  std::string name;  // file name without a folder, e.g. "crc16_xmodem.h"
  std::string text;
};

// The language and style names the command line takes, and back.
std::optional<Language> ParseLanguage(std::string_view name);
std::optional<Style> ParseStyle(std::string_view name);
std::string_view LanguageName(Language language);
std::string_view StyleName(Style style);

}  // namespace vantrel::codegen
