# tavrin_flash_library(<target> SOURCES <files...>)
#
# One of our flash loader libraries: a shared library with a plain C interface, named like the
# vendor's library, installed to lib/tavrin, linking the common serial line and the Intel-hex
# parser.
include_guard(GLOBAL)

function(tavrin_flash_library target)
  cmake_parse_arguments(L "" "" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${L_SOURCES})
  install(TARGETS ${target} LIBRARY DESTINATION ${TAVRIN_LIBDIR})
  target_link_libraries(${target} PRIVATE tavrin_flash_common tavrin_intel_hex tavrin_platform_abi)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endfunction()
