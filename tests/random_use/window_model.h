// What the main window must hold: the boxes and labels by name, and the
// entry text and result texts a correct window shows.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vantrel::random_use {

// The six boxes, in this order throughout the test.
enum Box { kSValue1, kSValue2, kSValue3, kSValue4, kSValue5, kOneComp, kBoxCount };
inline constexpr const char* kBoxNames[kBoxCount] = {"SValue1", "SValue2", "SValue3",
                                                     "SValue4", "SValue5", "OneComp"};
using Ticks = std::array<bool, kBoxCount>;

inline constexpr const char* kLabelNames[4] = {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"};
using Captions = std::array<QString, 4>;

bool IsHexDigit(QChar c);
// The longest entry a calculation takes: 32766 characters in byte entry,
// 32765 on the bit path.
int LengthLimit(bool byteEntry);
// Whether a character belongs to the digits of byte entry or of bit entry.
bool OfMode(QChar c, bool byteEntry);

// The text a typed key or a paste leaves in a line edit: the selection, or
// else the text from the caret, replaced by the inserted text.
QString Inserted(const QString& text, int selStart, int selLength, int cursor,
                 const QString& insert);

// The four texts a run must show, from the bit-serial form of the CRCs, or
// std::nullopt when the run must refuse the text. presetBit is the start
// bit carried from earlier runs; the run updates it.
std::optional<Captions> ExpectedCaptions(const QString& text, const Ticks& t, int& presetBit);

}  // namespace vantrel::random_use
