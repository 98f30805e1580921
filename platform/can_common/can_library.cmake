# tavrin_can_library(<target> SOURCES <files...> [DEFINITIONS <defs...>])
#
# One of our CAN adapter libraries: a shared library with a plain C interface, named like the
# vendor's library, linking canlink, installed to lib/tavrin. Alongside it, <target>_testhooks:
# the same library built with the test hooks (failure switch and call journal) into
# lib/tavrin-test/, never installed; only the tests build it.
include_guard(GLOBAL)

set(TAVRIN_CAN_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "our CAN libraries' common sources")

function(tavrin_can_library target)
  cmake_parse_arguments(L "" "" "SOURCES;DEFINITIONS" ${ARGN})
  set(common ${TAVRIN_CAN_COMMON_DIR}/can_library.h ${TAVRIN_CAN_COMMON_DIR}/can_library.cpp)
  foreach(variant "" "_testhooks")
    set(t ${target}${variant})
    if(variant STREQUAL "")
      add_library(${t} SHARED ${L_SOURCES} ${common})
      install(TARGETS ${t} LIBRARY DESTINATION ${TAVRIN_LIBDIR})
    else()
      add_library(${t} SHARED EXCLUDE_FROM_ALL ${L_SOURCES} ${common})
      target_compile_definitions(${t} PRIVATE TAVRIN_TEST_HOOKS)
      set_target_properties(${t} PROPERTIES
        OUTPUT_NAME ${target}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/tavrin-test
        INSTALL_RPATH "$ORIGIN/../tavrin")
    endif()
    target_compile_definitions(${t} PRIVATE ${L_DEFINITIONS})
    target_include_directories(${t} PRIVATE ${TAVRIN_CAN_COMMON_DIR})
    target_link_libraries(${t} PRIVATE tavrin_canlink tavrin_platform_abi)
    set_target_properties(${t} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_options(${t} PRIVATE -Wl,--no-undefined)
    # Unloading must really unload (a PEAK shut-down closes the device that way): no GNU
    # unique symbols, which would pin the library in memory.
    target_compile_options(${t} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  endforeach()
endfunction()
