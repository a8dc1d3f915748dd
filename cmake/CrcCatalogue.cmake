# Generates crc_catalogue_data.h, the engine's built-in CRC catalogue, from
# the tab-separated catalogue file: one CrcModel row per line.
#   vantrel_generate_crc_catalogue(<tsv> <output header>)
function(vantrel_generate_crc_catalogue tsv out)
  file(STRINGS ${tsv} lines)
  list(POP_FRONT lines header)
  if(NOT header MATCHES "^name\twidth\tpoly\tinit\trefin\trefout\txorout\tcheck\tresidue\taliases$")
    message(FATAL_ERROR "${tsv}: unexpected header line: ${header}")
  endif()
  set(alias_arrays "")
  set(rows "")
  set(index 0)
  foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    if(count EQUAL 9)
      list(APPEND fields "")
    elseif(NOT count EQUAL 10)
      message(FATAL_ERROR "${tsv}: line ${index} has ${count} fields: ${line}")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 width)
    list(GET fields 4 refin)
    list(GET fields 5 refout)
    list(GET fields 9 aliases)
    set(values "")
    foreach(column 2 3 6 7 8)
      list(GET fields ${column} hex)
      string(REGEX REPLACE "^0[xX]" "" hex "${hex}")
      if(NOT hex MATCHES "^[0-9a-fA-F]+$")
        message(FATAL_ERROR "${tsv}: ${name}: not a hex value: ${hex}")
      endif()
      string(LENGTH "${hex}" digits)
      if(digits GREATER 16)
        math(EXPR split "${digits} - 16")
        string(SUBSTRING "${hex}" 0 ${split} high)
        string(SUBSTRING "${hex}" ${split} 16 low)
        string(APPEND values "catalogue_data::Wide(0x${high}, 0x${low}), ")
      else()
        string(APPEND values "catalogue_data::Wide(0, 0x${hex}), ")
      endif()
    endforeach()
    string(REGEX MATCHALL "catalogue_data::Wide\\([^)]*\\)" v "${values}")
    list(GET v 0 poly)
    list(GET v 1 init)
    list(GET v 2 xorout)
    list(GET v 3 check)
    list(GET v 4 residue)
    if(aliases STREQUAL "")
      set(alias_span "{}")
    else()
      string(REPLACE "," "\", \"" quoted "${aliases}")
      string(APPEND alias_arrays "inline constexpr std::string_view kAliases${index}[] = {\"${quoted}\"};\n")
      set(alias_span "catalogue_data::kAliases${index}")
    endif()
    string(APPEND rows "    {${width}, ${poly}, ${init}, ${refin}, ${refout}, ${xorout}, ${check}, ${residue}, \"${name}\", ${alias_span}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(text "// Generated from crc-catalogue.tsv by cmake/CrcCatalogue.cmake; do not edit.
#pragma once

#include <cstdint>
#include <string_view>

#include \"engine/crc/crc_model.h\"

namespace vantrel {
namespace catalogue_data {

constexpr CrcValue Wide(std::uint64_t high, std::uint64_t low) {
  return (CrcValue{high} << 64) | low;
}

${alias_arrays}
}  // namespace catalogue_data

// width, poly, init, refin, refout, xorout, check, residue, name, aliases
inline constexpr CrcModel kCrcCatalogueData[] = {
${rows}};

}  // namespace vantrel
")
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tsv})
endfunction()
