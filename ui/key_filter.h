// Which characters the entry box takes: the keystroke filter's character
// sets, and the cleaning of pasted or dropped text.
#pragma once

#include <optional>

#include <QString>

#include "engine/text_list.h"

namespace vantrel {

// Code of the Backspace character, the one control code the box takes.
inline constexpr Int16 kBackspaceCode = 8;

// Whether a typed character code is let through: hexadecimal digits of either
// case and Backspace in byte entry, otherwise "0", "1" and Backspace.
bool keyAccepted(Int16 code, bool byteEntry);

// The text a paste may insert: blanks, tabs and line breaks are dropped;
// when any other character is not a digit of the mode, nothing may be
// inserted and the result is empty (std::nullopt).
std::optional<QString> cleanPastedText(const QString& text, bool byteEntry);

}  // namespace vantrel
