# What the tests need when building for another system (Windows with
# mingw-w64): GoogleTest built from Debian's googletest source, and the
# header-only nlohmann JSON and Boost through a folder that holds links to
# their two header folders alone. The build machine's /usr/include is never
# on the include path, so mingw's own headers are not shadowed.
set(VANTREL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (Debian's googletest)")
if(NOT EXISTS ${VANTREL_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${VANTREL_GTEST_SOURCE} (Debian: googletest)")
endif()

set(VANTREL_CROSS_HEADERS ${CMAKE_BINARY_DIR}/cross-headers)
file(MAKE_DIRECTORY ${VANTREL_CROSS_HEADERS})
foreach(folder nlohmann boost)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "No /usr/include/${folder} (Debian: nlohmann-json3-dev, libboost-dev)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${VANTREL_CROSS_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(vantrel_cross_headers INTERFACE)
target_include_directories(vantrel_cross_headers SYSTEM INTERFACE ${VANTREL_CROSS_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS vantrel_cross_headers)
add_library(Boost::headers ALIAS vantrel_cross_headers)

add_subdirectory(${PROJECT_SOURCE_DIR}/cmake/googletest ${CMAKE_BINARY_DIR}/googletest)

# find_package() takes these before any Find module or search.
foreach(package GTest nlohmann_json Boost)
  string(TOLOWER ${package} lower)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config.cmake
       "# ${package}: made by cmake/CrossTestDeps.cmake\n")
endforeach()
