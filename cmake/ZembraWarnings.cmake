# Warnings, sanitizers, debug information and the linker for every target of the project.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(ZEMBRA_WERROR)
  add_compile_options(-Werror)
endif()
# In a batch every file but the batch's own counts as included, and GCC would warn of a
# test fixture in an anonymous namespace that the test's class derives from.
if(ZEMBRA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
if(ZEMBRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# How much debug information: empty for the build type's own, "-g1" for functions and
# line tables only (enough for call stacks and the sanitizers' reports, at a fraction of
# the compile and link time; the test command's builds use it).
set(ZEMBRA_DEBUG_INFO "" CACHE STRING "Debug information option (-g1, -g0; empty: the build type's)")
if(ZEMBRA_DEBUG_INFO)
  add_compile_options(${ZEMBRA_DEBUG_INFO})
endif()
# The linker, for -fuse-ld= (lld links the test programs several times faster than ld).
set(ZEMBRA_LINKER "" CACHE STRING "Linker for -fuse-ld= (lld, gold; empty: the compiler's default)")
if(ZEMBRA_LINKER)
  add_link_options(-fuse-ld=${ZEMBRA_LINKER})
endif()
