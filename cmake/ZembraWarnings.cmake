# Warnings and sanitizers for every target of the project.
# Bounded formatting into fixed buffers is deliberate throughout, so truncation is no warning.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-format-truncation)
endif()
if(ZEMBRA_WERROR)
  add_compile_options(-Werror)
endif()
if(ZEMBRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
