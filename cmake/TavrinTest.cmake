# tavrin_add_test(<name> SOURCES <files...> [GUI] [LIBS <targets...>])
#
# A core test links tavrin_core (Qt Core/Network only); a GUI test links tavrin_gui and
# runs on the offscreen platform. Every test gets the scripted seams of tests/support.
function(tavrin_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE tavrin_gui tavrin_test_support_gui Qt6::Test ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE tavrin_core tavrin_test_support Qt6::Test ${T_LIBS})
  endif()
  target_compile_definitions(${name} PRIVATE TAVRIN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # Features that load a back-end module at first use find it in the build tree.
  add_dependencies(${name} tavrin_modules)
  add_test(NAME ${name} COMMAND ${name})
  # The tests read the German source texts whatever the desktop's language; English cases set their own.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;TAVRIN_LANGUAGE=de"
    TIMEOUT 300)
endfunction()
