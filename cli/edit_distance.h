// How far apart two names are, for suggesting the name meant.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel::cli {

// Edit distance (insertions, deletions and substitutions) between a and b.
std::size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace vantrel::cli
