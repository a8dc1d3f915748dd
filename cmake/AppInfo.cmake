# Generates vantrel/app_version.h from the project's name and version, so that
# every executable shows the same title and numbers.
set(VANTREL_TITLE "Vantrel")
# File version text: major, two-digit minor, four-digit revision ("2.05.0005").
math(EXPR _minor2 "${PROJECT_VERSION_MINOR}")
string(LENGTH "${PROJECT_VERSION_MINOR}" _len)
if(_len LESS 2)
  set(_minor2 "0${PROJECT_VERSION_MINOR}")
endif()
set(_rev4 "${PROJECT_VERSION_TWEAK}")
string(LENGTH "${_rev4}" _len)
while(_len LESS 4)
  set(_rev4 "0${_rev4}")
  string(LENGTH "${_rev4}" _len)
endwhile()
set(VANTREL_FILE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${_minor2}.${_rev4}")

set(VANTREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/app_version.h.in
               ${VANTREL_GENERATED_DIR}/vantrel/app_version.h @ONLY)

add_library(vantrel_version INTERFACE)
target_include_directories(vantrel_version INTERFACE ${VANTREL_GENERATED_DIR})
