// The font family both windows are laid out for.
#pragma once

namespace vantrel {

// Liberation Sans stands in for MS Sans Serif and Arial, which a Debian
// desktop lacks: it has Arial's metrics at the same sizes. The package
// depends on fonts-liberation for it.
inline constexpr const char* kFontFamily = "Liberation Sans";

}  // namespace vantrel
