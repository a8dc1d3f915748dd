/*
 * Writes what a search found, as text for a reader or as JSON. In text, WriteChecksumReport goes
 * through the widths, and WriteWidth writes for each range a note, the CRC report and the other
 * algorithms. WriteSearchReport takes one of three ways: nothing fits, the poly stays open, or
 * solutions and families. The JSON writers nest the same way, with ReportFields giving the fields
 * of one report. The functions keep no state and leave the report unchanged, and FirstSolution
 * picks the solution that both the text and the --code run use.
 */
#include "search_output.h"

#include <algorithm>
#include <cstdio>

#include "json_text.h"
#include "model_options.h"
#include "odds_text.h"

namespace vantrel::cli {
namespace {

std::string Hex(CrcValue value, int width) { return FormatHex(value, HexDigits(width)); }

const char* OrderName(SentOrder sent) {
  return sent == SentOrder::kLsbFirst ? "lsb-first" : "msb-first";
}

// Whether the CRC goes out in the other order than the model's own.
bool Swapped(const CrcModel& model, SentOrder sent) {
  // lsb-first belongs to refout true and msb-first to refout false. A model with refout false
  // whose CRC came lsb-first gives true != false, so it is swapped.
  return (sent == SentOrder::kLsbFirst) != model.refout;
}

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The options that give this model to the other commands.
std::string ModelOptions(const CrcModel& m, bool bits) {
  if (!m.name.empty()) return "--model " + std::string(m.name);
  std::string text = "--width " + std::to_string(m.width) + " --poly " + Hex(m.poly, m.width) +
                     " --init " + Hex(m.init, m.width);
  // refin is the order of the bits inside a byte, which bit frames do not have; the table shows
  // "-" and JSON null for it.
  if (m.refin && !bits) text += " --refin";
  if (m.refout) text += " --refout";
  return text + " --xorout " + Hex(m.xorout, m.width);
}

// The units outside the CRC, for a report's first line.
void WriteRange(std::ostream& out, const SearchReport& r) {
  const char* unit = r.bits ? " bits" : " bytes";
  if (r.skip > 0) out << ", the first " << r.skip << unit << " left out";
  if (r.gap > 0) out << ", the last " << r.gap << unit << " before the CRC left out";
  if (r.trailer > 0) out << ", " << r.trailer << unit << " after the CRC";
}

// The --sent option that check and append need for a CRC sent in the
// other order than its model's own.
std::string SentOption(bool swapped, SentOrder sent) {
  return swapped ? std::string(" --sent ") + OrderName(sent) : std::string();
}

// What check takes of each frame when the CRC does not cover all of it.
std::string CutNote(const SearchReport& r) {
  // The word "and" goes in where an earlier part was written: skip 1, gap 0 and trailer 2 give "
  // (each frame without its first 1 byte and the 2 bytes after it)".
  if (r.skip == 0 && r.gap == 0 && r.trailer == 0) return "";
  const std::string one = r.bits ? "bit" : "byte";
  const std::string many = r.bits ? "bits" : "bytes";
  std::string note = " (each frame without";
  if (r.skip > 0) note += " its first " + Plural(static_cast<std::size_t>(r.skip), one, many);
  if (r.gap > 0) {
    note += std::string(r.skip > 0 ? " and" : "") + " the " +
            Plural(static_cast<std::size_t>(r.gap), one, many) + " before its check";
  }
  if (r.trailer > 0) {
    note += std::string(r.skip > 0 || r.gap > 0 ? " and" : "") + " the " +
            Plural(static_cast<std::size_t>(r.trailer), one, many) + " after it";
  }
  return note + ")";
}

// The solutions in aligned columns.
void WriteTable(std::ostream& out, const std::vector<CrcSolution>& solutions, bool bits) {
  // The headings are row 0, so they count in the column widths and set the number of columns; a
  // solution's row needs its cells in the same order, and one with more cells would index widths
  // past its end.
  std::vector<std::vector<std::string>> rows = {
      {"name", "poly", "init", "refin", "refout", "xorout", "check", "sent", "options"}};
  for (const CrcSolution& s : solutions) {
    const CrcModel& m = s.model;
    std::string sent = std::string(OrderName(s.sent)) + (Swapped(m, s.sent) ? " (swapped)" : "");
    rows.push_back({m.name.empty() ? "-" : std::string(m.name), Hex(m.poly, m.width),
                    Hex(m.init, m.width), bits ? "-" : Flag(m.refin), Flag(m.refout),
                    Hex(m.xorout, m.width), Hex(m.check, m.width), sent, ModelAsOptions(m)});
  }
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  for (const auto& row : rows) {
    std::string line = " ";
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += " " + row[c];
      // The padding plus the blank that starts the next cell leaves two blanks after the longest
      // cell: with a longest name of 24 characters, the heading "name" gets 24 - 4 + 1 = 21 and
      // then that one. The last cell gets no padding, so lines do not trail off in blanks.
      if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 1, ' ');
    }
    out << line << '\n';
  }
}

// Whether two solutions send the same bits for every frame: one poly,
// reflection, order and check value (they differ in init and xorout only
// where the poly has the factor x+1); or, in bit frames, one the mirror of
// the other (refout flipped, the CRC's bits sent the other way, xorout
// reflected).
bool Twins(const CrcSolution& a, const CrcSolution& b) {
  const CrcModel& x = a.model;
  const CrcModel& y = b.model;
  if (x.poly != y.poly) return false;
  // init and xorout are left out of the test because they are where twins differ. In the help's
  // example, C6C6/0000 and 36D9/F80F under poly 1021 share both reflections, the order and check
  // BF05, so they are twins.
  return (x.refin == y.refin && x.refout == y.refout && x.check == y.check && a.sent == b.sent);
}

// Gives false for byte frames. xorout is reflected over the width, so at width 8 an xorout of 01
// has its mirror in 80. Reflecting twice gives the value back, so the order of a and b does not
// matter.
bool Mirrors(const CrcSolution& a, const CrcSolution& b, bool bits) {
  const CrcModel& x = a.model;
  const CrcModel& y = b.model;
  return bits && x.poly == y.poly && x.init == y.init && x.refout != y.refout && a.sent != b.sent &&
         x.xorout == Reflect(y.xorout, y.width);
}

// How many of the solutions give different CRCs on some frame.
std::size_t Kinds(const std::vector<CrcSolution>& solutions, bool bits) {
  // A solution counts as a new kind when no earlier one is its twin or mirror. The two twins of
  // the help's example count as one, so WriteSearchReport does not ask for another frame, which
  // could not separate them.
  std::size_t kinds = 0;
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) {
      seen = Twins(solutions[i], solutions[j]) || Mirrors(solutions[i], solutions[j], bits);
    }
    if (!seen) ++kinds;
  }
  return kinds;
}

// Whether some pair of solutions is of the given kind.
template <typename Same>
bool AnyPair(const std::vector<CrcSolution>& solutions, Same same) {
  // Comparing with earlier solutions alone meets each pair once and no solution with itself, which
  // is enough because both relations passed in are symmetric.
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (same(solutions[i], solutions[j])) return true;
    }
  }
  return false;
}

// The forms under a poly with the factor (x+1)^k that no frame can tell
// apart: what frames can and cannot narrow, the forms or their rule, and
// the check value they share.
void WriteSameForms(std::ostream& out, const CrcFamily& f, bool bits) {
  if (f.sameBits == 0) return;
  const CrcModel& m = f.model;
  const std::size_t forms = std::size_t{1} << f.sameBits;
  out << "    the poly has the factor (x+1)^" << f.x1Power << ": " << forms
      << " of these forms give the same CRC for every " << (bits ? "bit" : "byte")
      << " frame of any length, so no frame can tell them apart";
  if (bits) {
    out << " (frames whose lengths differ by an odd number of bits narrow the rest)";
  } else if (f.x1Power > 8) {
    // Byte frames differ in length by multiples of 8 bits, and x^8 + 1 is (x+1)^8 over GF(2), so
    // no set of byte lengths gets below that power and 2^8 forms stay.
    out << " (2^8 stay whatever the lengths; only bit frames narrow them further)";
  }
  out << "; they share the check value " << Hex(m.check, m.width) << ".\n";
  if (forms <= 16) {
    out << "    the forms (init, xorout):";
    for (std::size_t pick = 0; pick < forms; ++pick) {
      CrcValue init = m.init, xorout = m.xorout;
      for (std::size_t i = 0; i < f.sameSteps.size(); ++i) {
        // Each bit of pick says whether step i is applied: pick 0 is the model itself, and pick 5
        // (binary 101) applies steps 0 and 2. A step changes init and xorout together, since one
        // without the other would change the CRC.
        if ((pick >> i) & 1) {
          init ^= f.sameSteps[i].first;
          xorout ^= f.sameSteps[i].second;
        }
      }
      out << ' ' << Hex(init, m.width) << '/' << Hex(xorout, m.width);
    }
    out << '\n';
  } else {
    out << "    the rule: init " << Hex(m.init, m.width) << " and xorout " << Hex(m.xorout, m.width)
        << ", each xor the same choice of these steps (init/xorout):";
    for (const auto& [init, xorout] : f.sameSteps) {
      out << ' ' << Hex(init, m.width) << '/' << Hex(xorout, m.width);
    }
    out << '\n';
  }
}

void WriteFamilies(std::ostream& out, const SearchReport& r) {
  const bool oneLength = r.lengths == 1;
  out << (oneLength ? "Frames of one length cannot tell init from xorout"
                    : "These frames cannot tell init from xorout")
      << " under " << Plural(r.families.size(), "poly and reflection", "polys and reflections")
      << ":\n";
  for (const CrcFamily& f : r.families) {
    const CrcModel& m = f.model;
    out << "  poly " << Hex(m.poly, m.width);
    if (!r.bits) out << "  refin " << Flag(m.refin);
    out << "  refout " << Flag(m.refout) << "  sent " << OrderName(f.sent) << '\n';
    const std::string ones = Hex(CrcMask(m.width), m.width);
    // Here m.xorout has to be the partner of init 0, since it is printed beside it. The formula
    // gives the rest: with poly 07, width 8, 8 length bits and no refout, init 01 gives 01 * x^8
    // mod poly = 07, so its xorout is m.xorout xor 07.
    if (f.everyInit) {
      out << "    every init fits, each with one xorout: init " << Hex(0, m.width)
          << " with xorout " << Hex(m.xorout, m.width) << ", init " << ones << " with xorout "
          << Hex(f.xoroutForOnes, m.width) << "\n    (xorout = " << Hex(m.xorout, m.width)
          << " xor " << (m.refout ? "reflected " : "") << "(init * x^" << f.lengthBits
          << " mod poly))\n";
    } else {
      out << "    2^" << f.freeBits << " init and xorout pairs fit, for example init "
          << Hex(m.init, m.width) << " with xorout " << Hex(m.xorout, m.width) << '\n';
    }
    if (!f.models.empty()) {
      out << "    catalogue models inside:";
      for (std::string_view name : f.models) out << ' ' << name;
      out << '\n';
    }
    WriteSameForms(out, f, r.bits);
  }
  // Frames can narrow the pairs down to the sameBits forms and no further. With freeBits 3 and
  // sameBits 1, 8 pairs can come down to 2, so the advice is given; with both equal, another
  // length would not help.
  const bool narrowable = std::any_of(r.families.begin(), r.families.end(),
                                      [](const CrcFamily& f) { return f.freeBits > f.sameBits; });
  if (narrowable) out << "Add a frame of another length to tell the rest apart.\n";
}

void WriteOpen(std::ostream& out, const SearchReport& r) {
  out << "Too few frames: ";
  // The first case that holds is written: a count of fits, then candidates that were left
  // unchecked, then the degree of a polynomial the poly must divide. A negative fitCount or
  // remainderDegree means there is no such number, so 0 in either is a real value.
  if (r.fitCount >= 0) {
    out << r.fitCount << " polys of width " << r.width
        << ", each with a way of reading the CRC, fit.\n";
  } else if (r.uncheckedPolys > 0 && r.remainderDegree < 0) {
    out << "they leave " << r.uncheckedPolys << " candidate polys, more than a search checks.\n";
  } else if (r.remainderDegree >= 0) {
    out << "the poly can be any factor of degree " << r.width << " of a polynomial of degree "
        << r.remainderDegree << ", too many to try.\n";
  } else {
    out << "they do not narrow the poly down: nearly any poly of width " << r.width
        << " fits, with an init and xorout of its own.\n";
  }
  if (!r.namedFits.empty()) {
    out << "Catalogue models among them:\n";
    WriteTable(out, r.namedFits, r.bits);
  }
  out << "Add a frame of another length, or one that differs from another frame in one "
      << (r.bits ? "bit" : "bit or byte") << ".";
  if (r.width > 16) {
    out << " A search wider than 16 bits takes the poly from the frames: it needs two frames of"
           " one length or three of different lengths, and usually four or more frames.";
  }
  out << '\n';
}

void WriteNothing(std::ostream& out, const SearchReport& r) {
  out << "No CRC of width " << r.width << " fits these " << Plural(r.frames, "frame", "frames")
      << ".\n";
  // Bytes are rounded up: width 12 gives (12 + 7) / 8 = 2 bytes, width 7 gives 1. A length of 1
  // has a single order, so "in both orders" is left out for it.
  std::size_t crcLength =
      r.bits ? static_cast<std::size_t>(r.width) : static_cast<std::size_t>((r.width + 7) / 8);
  out << "Tried: every poly the frames allow, with ";
  out << (r.bits ? "refout false and true" : "refin and refout each false and true") << ", the "
      << Plural(crcLength, r.bits ? "CRC bit" : "CRC byte", r.bits ? "CRC bits" : "CRC bytes")
      << (crcLength > 1 ? " in both orders" : "") << " ("
      << Plural(r.tried.size(), "combination", "combinations") << ")";
  if (r.skip > 0) out << ", the first " << r.skip << (r.bits ? " bits" : " bytes") << " left out";
  out << ".\nLikely causes:\n";
  out << "  - the CRC does not cover the first " << (r.bits ? "bits" : "bytes")
      << " (sync or start of frame): try --skip K";
  if (r.skipHint) out << "; with --skip " << *r.skipHint << " the frames fit";
  out << "\n  - the width is not " << r.width;
  // Holds when each combination tried was unreadable because the check has bits above the width.
  // At width 7 the check fills one byte, and a last byte of hex 80 or more has such a bit.
  if (r.unreadable == r.tried.size()) {
    out << (crcLength == 1 ? ": the last byte of a frame has"
                           : ": the last " + std::to_string(crcLength) + " bytes of a frame have")
        << " bits set above it";
  }
  out << "\n";
  out << "  - frames from different commands or protocols are mixed";
  // fitsWithout counts from 0; the text counts frames from 1, as RunSearch does when it refuses a
  // frame.
  if (r.fitsWithout) out << "; without frame " << *r.fitsWithout + 1 << " the others fit";
  out << "\n  - a frame was captured with an error, or its CRC is not at its end\n";
}

std::string SolutionJson(const CrcSolution& s, bool bits) {
  const CrcModel& m = s.model;
  // The values go out as hex strings, which keep 64 bits exact; many JSON readers hold numbers as
  // doubles, exact only up to 2^53. An unnamed model is null, and so is refin in bit frames.
  std::string text = "{\"model\": ";
  text += m.name.empty() ? "null" : JsonQuote(m.name);
  text += ", \"width\": " + std::to_string(m.width);
  text += ", \"poly\": \"" + Hex(m.poly, m.width) + "\", \"init\": \"" + Hex(m.init, m.width);
  text += "\", \"refin\": ";
  text += bits ? "null" : Flag(m.refin);
  text += ", \"refout\": ";
  text += Flag(m.refout);
  text += ", \"xorout\": \"" + Hex(m.xorout, m.width) + "\", \"check\": \"" +
          Hex(m.check, m.width) + "\", \"sent\": \"" + OrderName(s.sent) + "\", \"swapped\": ";
  text += Flag(Swapped(m, s.sent));
  return text + ", \"options\": " + JsonQuote(std::string_view(ModelAsOptions(m))) + "}";
}

std::string FamilyJson(const CrcFamily& f, bool bits) {
  const CrcModel& m = f.model;
  std::string text = "{\"width\": " + std::to_string(m.width) + ", \"poly\": \"" +
                     Hex(m.poly, m.width) + "\", \"refin\": ";
  text += bits ? "null" : Flag(m.refin);
  text += ", \"refout\": ";
  text += Flag(m.refout);
  text += ", \"sent\": \"" + std::string(OrderName(f.sent)) +
          "\", \"free_bits\": " + std::to_string(f.freeBits) + ", \"init\": \"" +
          Hex(m.init, m.width) + "\", \"xorout\": \"" + Hex(m.xorout, m.width) + "\", \"steps\": [";
  for (std::size_t i = 0; i < f.steps.size(); ++i) {
    if (i > 0) text += ", ";
    text += "{\"init\": \"" + Hex(f.steps[i].first, m.width) + "\", \"xorout\": \"" +
            Hex(f.steps[i].second, m.width) + "\"}";
  }
  text += "], \"every_init\": ";
  text += Flag(f.everyInit);
  // The two extra keys are there only when every_init is true, so a reader has to look at that
  // flag before it takes them.
  if (f.everyInit) {
    text += ", \"length_bits\": " + std::to_string(f.lengthBits) + ", \"xorout_for_ones\": \"" +
            Hex(f.xoroutForOnes, m.width) + "\"";
  }
  text += ", \"models\": [";
  for (std::size_t i = 0; i < f.models.size(); ++i) {
    if (i > 0) text += ", ";
    text += JsonQuote(f.models[i]);
  }
  return text + "]}";
}

// The text of an item goes in as it is, so the function passed in has to return finished JSON,
// quotes included. An empty vector gives [].
template <typename T, typename F>
std::string JsonArray(const std::vector<T>& items, F each) {
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += ", ";
    text += each(items[i]);
  }
  return text + "]";
}

}  // namespace

// Prefers the first solution whose model has a name and falls back on the first of the list.
// Returns nullptr when there are no solutions, as when a report has families alone. The pointer
// goes into r.solutions, so the report has to outlive it; RunSearch takes the model for --code
// from here.
const CrcSolution* FirstSolution(const SearchReport& r) {
  if (r.solutions.empty()) return nullptr;
  const auto named = std::find_if(r.solutions.begin(), r.solutions.end(),
                                  [](const CrcSolution& s) { return !s.model.name.empty(); });
  return named != r.solutions.end() ? &*named : &r.solutions.front();
}

void WriteSearchReport(std::ostream& out, const SearchReport& r) {
  out << "Width " << r.width << ", " << Plural(r.frames, "frame", "frames") << " of "
      << Plural(r.lengths, "length", "lengths");
  WriteRange(out, r);
  out << ": ";
  // The first line is finished by one of three endings, and the first two return, so the code
  // after them has a report that fits and is not open.
  if (!r.Found()) {
    out << "nothing fits.\n";
    WriteNothing(out, r);
    return;
  }
  if (r.open) {
    out << "the poly stays open.\n";
    WriteOpen(out, r);
    return;
  }
  if (!r.solutions.empty()) out << Plural(r.solutions.size(), "solution", "solutions");
  if (!r.solutions.empty() && !r.families.empty()) out << ", ";
  if (!r.families.empty()) out << Plural(r.families.size(), "family", "families");
  out << ".\n";
  if (!r.solutions.empty()) {
    WriteTable(out, r.solutions, r.bits);
    const CrcSolution& first = *FirstSolution(r);
    // A CRC of any width travels right-aligned in whole bytes, which
    // check takes as search does.
    out << "Check with: vantrel-crc check " << ModelOptions(first.model, r.bits)
        << SentOption(Swapped(first.model, first.sent), first.sent) << (r.bits ? " --bits" : "")
        << " FRAME..." << CutNote(r) << '\n';
    const std::size_t kinds = Kinds(r.solutions, r.bits);
    if (AnyPair(r.solutions, Twins)) {
      out << "Solutions with one poly, reflection and check value give the same CRC on every"
             " frame:\nthe poly has the factor x+1, so frames cannot tell them apart.\n";
    }
    if (AnyPair(r.solutions, [&r](const CrcSolution& a, const CrcSolution& b) {
          return Mirrors(a, b, r.bits);
        })) {
      out << "In bit frames refout with the CRC sent lsb-first is, on the wire, no refout sent"
             " msb-first\n(xorout reflected): such pairs are one CRC.\n";
    }
    if (kinds > 1) {
      out << "More than one CRC fits: a frame of another length, or one that differs from"
             " another in one bit, tells them apart.\n";
    }
    if (Swapped(first.model, first.sent)) {
      out << "(its CRC is sent in the other order than the model's own: --sent "
          << OrderName(first.sent) << " tells check and append)\n";
    }
  }
  if (!r.families.empty()) WriteFamilies(out, r);
}

namespace {

// A report's own fields: what was tried, what fits, and the hints.
std::string ReportFields(const SearchReport& r) {
  // A piece of an object without its braces, so that callers can put fields of their own around
  // it. The order and spelling of the keys matter: WriteChecksumJson cuts this text at the keys
  // tried, open and fits, and relies on fits coming right after open.
  const bool bits = r.bits;
  std::string text = "\"skip\": " + std::to_string(r.skip) + ", \"gap\": " + std::to_string(r.gap) +
                     ", \"trailer\": " + std::to_string(r.trailer);
  text += ", \"tried\": " + JsonArray(r.tried, [bits](const SearchCombo& c) {
            std::string item = "{\"refin\": ";
            item += bits ? "null" : Flag(c.refin);
            return item + ", \"refout\": " + Flag(c.refout) + ", \"sent\": \"" + OrderName(c.sent) +
                   "\"}";
          });
  auto solution = [bits](const CrcSolution& s) { return SolutionJson(s, bits); };
  text += ", \"solutions\": " + JsonArray(r.solutions, solution);
  text += ", \"families\": " +
          JsonArray(r.families, [bits](const CrcFamily& f) { return FamilyJson(f, bits); });
  text += ", \"open\": ";
  text += Flag(r.open);
  text += ", \"fits\": ";
  text += r.fitCount >= 0 ? std::to_string(r.fitCount) : "null";
  text += ", \"remainder_degree\": ";
  // The degree is given in the same case in which WriteOpen would name it: an open poly without a
  // count of fits. Elsewhere it is null, even if the report holds a number.
  text += r.open && r.fitCount < 0 && r.remainderDegree >= 0 ? std::to_string(r.remainderDegree)
                                                             : "null";
  text += ", \"named_fits\": " + JsonArray(r.namedFits, solution);
  text += ", \"hints\": {\"skip\": ";
  text += r.skipHint ? std::to_string(*r.skipHint) : "null";
  text += ", \"without_frame\": ";
  text += r.fitsWithout ? std::to_string(*r.fitsWithout + 1) : "null";
  return text + "}";
}

std::string AlgorithmJson(const AlgorithmFit& a) {
  const Checksum sum(*a.algorithm);
  return "{\"model\": " + JsonQuote(a.algorithm->name) +
         ", \"kind\": " + JsonQuote(KindName(a.algorithm->kind)) +
         ", \"width\": " + std::to_string(a.algorithm->width) + ", \"check\": \"" +
         Hex(sum.Check(), a.algorithm->width) + "\", \"sent\": \"" + OrderName(a.sent) + "\"}";
}

std::string RangeJson(const RangeFits& f) {
  // start counts from 0 here, while the text report prints start + 1: the range "from byte 2" has
  // start 1 in JSON.
  return "{\"start\": " + std::to_string(f.start) + ", \"gap\": " + std::to_string(f.gap) +
         ", \"shared_start\": " + std::to_string(f.sharedStart) + ", " + ReportFields(f.crc) +
         ", \"algorithms\": " + JsonArray(f.algorithms, AlgorithmJson) + "}";
}

std::string WidthJson(const WidthFits& w) {
  std::string text = "{\"width\": " + std::to_string(w.width) + ", \"found\": " + Flag(w.Found()) +
                     ", \"open\": " + Flag(w.open) +
                     ", \"ranges_tried\": " + std::to_string(w.rangesTried) +
                     ", \"ranges_unsearched\": " + std::to_string(w.rangesUnsearched) +
                     ", \"odds\": {\"crc\": " + OddsJson(w.crcOdds) +
                     ", \"algorithm\": " + OddsJson(w.algorithmOdds) +
                     "}, \"fits\": " + JsonArray(w.fits, RangeJson) + ", \"nothing\": ";
  text += w.Found() ? "null"
                    : "{" + ReportFields(w.unfit) +
                          ", \"first_frames_only\": " + Flag(w.unfitFirstFrames) + "}";
  return text + "}";
}

std::string FramesJson(const std::vector<std::string>& frames) {
  return JsonArray(frames, [](const std::string& f) { return JsonQuote(f); });
}

void WriteAlgorithms(std::ostream& out, const RangeFits& f) {
  for (const AlgorithmFit& a : f.algorithms) {
    const Checksum sum(*a.algorithm);
    out << "  " << a.algorithm->name;
    for (std::string_view alias : a.algorithm->aliases) out << " (" << alias << ")";
    out << ", " << KindName(a.algorithm->kind) << ", check " << Hex(sum.Check(), sum.Width())
        << ", sent " << OrderName(a.sent) << ".\n  Check with: vantrel-crc check --model "
        << a.algorithm->name << SentOption(a.sent != sum.Order(), a.sent) << " FRAME..."
        << CutNote(f.crc) << '\n';
  }
}

void WriteRangeNote(std::ostream& out, const RangeFits& f, bool rangeAuto, bool bits) {
  // The leading blank suits text that follows a number; unit + 1 below steps over it to give the
  // bare word to Plural.
  const char* unit = bits ? " bits" : " bytes";
  if (rangeAuto) {
    out << "Covered: from " << (bits ? "bit " : "byte ") << f.start + 1 << " of each frame to ";
    out << (f.gap == 0 ? std::string("the check")
                       : std::to_string(f.gap) + unit + " before the check")
        << ".\n";
  }
  // A start shared by the frames takes the CRC register to the same value in each, so a CRC that
  // begins later with that value as init gives the same results. With a shared first byte, ranges
  // from byte 1 and from byte 2 both fit.
  if (f.sharedStart > 0) {
    out << "The frames share their first "
        << Plural(static_cast<std::size_t>(f.sharedStart), bits ? "bit" : "byte", unit + 1)
        << ": a CRC whose range starts anywhere up to there fits as well, with another init, so"
           " the frames cannot tell those ranges apart; the widest is shown.\n";
    for (const auto& [start, s] : f.namedLater) {
      out << "  From " << (bits ? "bit " : "byte ") << start + 1 << " on, the same CRC is "
          << s.model.name << " (init " << Hex(s.model.init, s.model.width) << ").\n";
    }
  }
}

// Everything that fits at one width.
void WriteWidth(std::ostream& out, const WidthFits& w, const ChecksumSearchReport& r,
                bool rangeAuto) {
  if (!w.Found()) {
    WriteSearchReport(out, w.unfit);
  }
  for (const RangeFits& f : w.fits) {
    WriteRangeNote(out, f, rangeAuto, r.bits);
    // A range can be listed for its algorithms alone. The CRC part is then left out, with its
    // odds, in place of a line that nothing fits.
    if (!f.crc.solutions.empty() || !f.crc.families.empty()) {
      WriteSearchReport(out, f.crc);
      out << OddsSentence(w.crcOdds);
    }
    if (!f.algorithms.empty()) {
      out << "Width " << w.width << ": " << Plural(f.algorithms.size(), "algorithm", "algorithms")
          << " beside the CRCs " << (f.algorithms.size() == 1 ? "fits" : "fit") << ".\n";
      WriteAlgorithms(out, f);
      out << OddsSentence(w.algorithmOdds);
    }
  }
  if (w.rangesUnsearched > 0) {
    out << w.rangesUnsearched << " of the " << w.rangesTried
        << " ranges were left unsearched: searching them all would take too long with these"
           " frames.\n";
  }
}

}  // namespace

void WriteSearchJson(std::ostream& out, const SearchReport& r,
                     const std::vector<std::string>& frames) {
  out << "{\"width\": " << r.width << ", \"bits\": " << Flag(r.bits)
      << ", \"frames\": " << FramesJson(frames) << ", \"found\": " << Flag(r.Found()) << ", "
      << ReportFields(r) << "}\n";
}

void WriteChecksumReport(std::ostream& out, const ChecksumSearchReport& r, bool rangeAuto,
                         bool everyWidth) {
  if (!everyWidth) {
    for (const WidthFits& w : r.widths) WriteWidth(out, w, r, rangeAuto);
    return;
  }
  std::vector<const WidthFits*> found;
  std::vector<int> open;
  for (const WidthFits& w : r.widths) {
    if (w.Found()) found.push_back(&w);
    // A width with a fit goes into found and not into open, so it is reported in one place even
    // when part of it stays undecided.
    if (w.open && !w.Found()) open.push_back(w.width);
  }
  out << "Every width 1 to " << kMaxSearchWidth << (r.bits ? "" : " and every algorithm") << ", "
      << Plural(r.frames, "frame", "frames") << " of " << Plural(r.lengths, "length", "lengths")
      << ": ";
  if (found.empty()) {
    // An open width may still have a CRC, so the plain "nothing fits" is kept for a search with
    // none open.
    out << (open.empty() ? "nothing fits.\n" : "nothing fits for sure.\n");
  } else {
    out << "fits at " << Plural(found.size(), "width", "widths") << ".\n";
  }
  for (const WidthFits* w : found) {
    out << "\n== Width " << w->width << " ==\n";
    WriteWidth(out, *w, r, rangeAuto);
  }
  if (!open.empty()) {
    out << (found.empty() ? "" : "\n") << "Too few frames to decide at "
        << Plural(open.size(), "width", "widths") << ":";
    for (int w : open) out << ' ' << w;
    out << " (more CRCs fit there than are worth listing): add frames of other lengths.\n";
  }
  if (found.empty() && open.empty()) {
    out << "Likely causes:\n"
           "  - the check does not cover the whole frame: try --range auto, or --trailer K\n"
           "    for bytes after it\n"
           "  - frames from different commands or protocols are mixed\n";
    // The hints are looked up width by width, so one search can print several; the frame number is
    // again counted from 1.
    for (const WidthFits& w : r.widths) {
      if (w.unfit.fitsWithout) {
        out << "    (at width " << w.width << ", without frame " << *w.unfit.fitsWithout + 1
            << " the others fit)\n";
      }
      if (w.unfit.skipHint) {
        out << "    (at width " << w.width << ", with --skip " << *w.unfit.skipHint
            << " the frames fit)\n";
      }
    }
    out << "  - a frame was captured with an error\n";
  }
}

void WriteChecksumJson(std::ostream& out, const ChecksumSearchReport& r, const SearchQueryText& q,
                       const std::vector<std::string>& frames) {
  std::string text = "{\"width\": ";
  text += q.width > 0 ? std::to_string(q.width) : "null";
  text += ", \"bits\": " + std::string(Flag(r.bits)) + ", \"skip\": " + std::to_string(q.skip) +
          ", \"trailer\": " + std::to_string(q.trailer) + ", \"range\": ";
  text += q.rangeAuto ? "\"auto\"" : "null";
  text += ", \"frames\": " + FramesJson(frames) + ", \"found\": " + Flag(r.Found()) +
          ", \"open\": " + Flag(r.Open());
  // One width and one range: its report's fields at the top as well.
  if (q.width > 0 && !q.rangeAuto && r.widths.size() == 1) {
    const WidthFits& w = r.widths[0];
    // With one width and one range there is a single report to repeat at the top: the first fit's,
    // or the unfit one when there is no fit.
    const SearchReport& one = w.fits.empty() ? w.unfit : w.fits[0].crc;
    std::string fields = ReportFields(one);
    // "open" is given above, for the whole search.
    const std::size_t at = fields.find(", \"open\": ");
    // Both positions are taken before the front of the text is cut below, which would shift them.
    // The keys are found by their spelling, so renaming one in ReportFields means renaming it
    // here.
    const std::size_t end = fields.find(", \"fits\": ");
    fields.erase(at, end - at);
    // Cuts skip, gap and trailer, since skip and trailer are already given from q. The + 2 takes
    // the comma and blank with them, so the text starts at "tried" and the ", " put before it
    // below fits.
    fields.erase(0, fields.find(", \"tried\": ") + 2);
    text += ", " + fields;
  }
  text += ", \"widths\": " + JsonArray(r.widths, WidthJson);
  out << text << "}\n";
}

void WriteSearchErrorJson(std::ostream& out, std::string_view error,
                          const std::vector<std::string>& frames) {
  // found and open are written as false so that a reader can test the same keys as after a search.
  // frames holds the ones read before the error: a refused third frame leaves two.
  out << "{\"error\": " << JsonQuote(error) << ", \"frames\": " << FramesJson(frames)
      << ", \"found\": false, \"open\": false}\n";
}

}  // namespace vantrel::cli
