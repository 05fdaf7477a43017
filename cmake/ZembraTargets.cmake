# Functions that make the project's kinds of targets, so that adding one is one call.

# korvel_flavour(NAME DIAG|RELEASE): the engine base library as a shared library.
# Every .cpp under engine/core, engine/storage and engine/library is part of both
# flavours; engine/release only of the release flavour. Diagnostic-only code is kept out
# of the release flavour by #if defined(QEL_DIAGNOSTIC) where it lives (see
# docs/ARCHITECTURE.md). The platform stand-ins are linked
# in whole, so that the one copy of their state lives in the engine library.
function(korvel_flavour name kind)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/engine/core/*.cpp
       ${CMAKE_SOURCE_DIR}/engine/storage/*.cpp
       ${CMAKE_SOURCE_DIR}/engine/library/*.cpp)
  if(kind STREQUAL "RELEASE")
    file(GLOB_RECURSE _rel CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/release/*.cpp)
    list(APPEND _src ${_rel})
  endif()
  add_library(${name} SHARED ${_src})
  target_include_directories(${name} PUBLIC
    ${CMAKE_SOURCE_DIR}/engine/core/include
    ${CMAKE_SOURCE_DIR}/engine/storage/include)
  target_include_directories(${name} PRIVATE
    ${CMAKE_SOURCE_DIR}/engine/core
    ${CMAKE_SOURCE_DIR}/engine/storage)
  if(kind STREQUAL "DIAG")
    target_compile_definitions(${name} PUBLIC QEL_DIAGNOSTIC=1)
  else()
    target_compile_definitions(${name} PUBLIC QEL_RELEASE=1)
  endif()
  target_compile_definitions(${name} PRIVATE KORVEL_BUILDING=1 KORVEL_FLAVOUR_NAME="${name}")
  # Private, so that programs linking the engine never get a second copy of the platform.
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,platform>")
  target_link_libraries(${name} PUBLIC ZLIB::ZLIB Threads::Threads)
  # Whole items are inflated with libdeflate; partial reads stream through zlib.
  target_link_libraries(${name} PRIVATE PkgConfig::LIBDEFLATE)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/platform/include)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  # Only what callers use is exported: the names marked QEL_API (and the platform's own
  # face, which the platform library marks itself).
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# zembra_links_engine(TARGET LINKS...): marks a program that links an engine flavour, so
# that the outside libraries take the platform from the engine (platform_link in
# platform/CMakeLists.txt).
function(zembra_links_engine name)
  foreach(l ${ARGN})
    if(l MATCHES "^korvel_[OR]$|^volume_source_[OR]$|^game_")
      set_target_properties(${name} PROPERTIES ZEMBRA_LINKS_ENGINE ON)
    endif()
  endforeach()
endfunction()

# zembra_program(NAME SOURCES... LINKS...): a program under build/bin.
function(zembra_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LINKS})
  zembra_links_engine(${name} ${P_LINKS})
endfunction()

# zembra_test_tree(ROOT): every folder below tests/ROOT that holds *_test.cpp
# files becomes one GoogleTest program (tests are run one program per ctest
# entry, so programs that share a log file never run at once). Files in a
# "programs" folder become small helper programs that the tests start; their
# folder is passed to the tests as ZEMBRA_TEST_BIN.
function(zembra_test_tree root)
  cmake_parse_arguments(T "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${root}/*_test.cpp)
  set(_dirs "")
  foreach(f ${_tests})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND _dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  foreach(d ${_dirs})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" tname "test_${rel}")
    file(GLOB _src CONFIGURE_DEPENDS ${d}/*_test.cpp ${d}/*_support.cpp)
    add_executable(${tname} ${_src})
    target_include_directories(${tname} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support ${d})
    target_link_libraries(${tname} PRIVATE test_support ${T_LINKS} GTest::gtest GTest::gtest_main)
    zembra_links_engine(${tname} ${T_LINKS})
    target_compile_definitions(${tname} PRIVATE ZEMBRA_TEST_BIN="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                               ZEMBRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(TARGET test_precompiled)
      target_precompile_headers(${tname} REUSE_FROM test_precompiled)
      target_compile_definitions(${tname} PRIVATE _REENTRANT)
    endif()
    # GCC 12 reports its own string copies out of bounds in optimised test code (a false
    # report that the tests' string building meets).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${tname} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
    # One batch per program keeps its tests in the order of their files, as without batches.
    set_target_properties(${tname} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
    add_test(NAME ${tname} COMMAND ${tname})
    set_tests_properties(${tname} PROPERTIES TIMEOUT 600)
    file(GLOB _progs CONFIGURE_DEPENDS ${d}/programs/*.cpp)
    foreach(p ${_progs})
      get_filename_component(pn ${p} NAME_WE)
      add_executable(${pn} ${p})
      target_link_libraries(${pn} PRIVATE ${T_LINKS})
      zembra_links_engine(${pn} ${T_LINKS})
    target_include_directories(${pn} PRIVATE ${CMAKE_SOURCE_DIR}/engine/core/diag)
      add_dependencies(${tname} ${pn})
    endforeach()
  endforeach()
endfunction()
