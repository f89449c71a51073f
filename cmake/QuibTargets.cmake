# Shared compile settings and the rule that keeps the headless core free of Qt Widgets.

add_library(quib_warnings INTERFACE)
target_compile_options(quib_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2)

if(QUIB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Core targets: may link Qt Core at most. Registered here and checked once every target exists.
set_property(GLOBAL PROPERTY QUIB_CORE_TARGETS "")

function(quib_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PRIVATE quib_warnings)
  set_property(GLOBAL APPEND PROPERTY QUIB_CORE_TARGETS ${name})
endfunction()

# Walks the link interface of every core target and fails the configure step
# when Qt6::Widgets (or Qt6::Gui, which only views need) is reachable.
function(_quib_collect_links target out)
  set(seen ${${out}})
  if(NOT TARGET ${target} OR target IN_LIST seen)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND links ${iface})
  endif()
  foreach(dep IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    _quib_collect_links(${dep} seen)
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(quib_check_no_widgets_in_core)
  get_property(cores GLOBAL PROPERTY QUIB_CORE_TARGETS)
  foreach(core IN LISTS cores)
    set(reached "")
    _quib_collect_links(${core} reached)
    foreach(forbidden Qt6::Widgets Qt6::Gui)
      if(forbidden IN_LIST reached)
        message(FATAL_ERROR "Core target ${core} must not link ${forbidden}: views only")
      endif()
    endforeach()
  endforeach()
endfunction()

# One test executable per module: quib_add_test(name SOURCES... LIBS ...)
function(quib_add_test name)
  if(NOT QUIB_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main quib_warnings)
  target_compile_definitions(${name} PRIVATE
    QUIB_PROGRAM_DIR="${QUIB_PROGRAM_DIR}" QUIB_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Builds the given targets before the test, when tests are built at all.
function(quib_test_depends test)
  if(TARGET ${test})
    foreach(dependency IN LISTS ARGN)
      if(TARGET ${dependency})
        add_dependencies(${test} ${dependency})
      endif()
    endforeach()
  endif()
endfunction()
