# Compiler settings shared by every target of the project.
add_library(corvane_options INTERFACE)
target_compile_options(corvane_options INTERFACE -Wall -Wextra)
if(CORVANE_WERROR)
  target_compile_options(corvane_options INTERFACE -Werror)
endif()

if(CORVANE_SANITIZE)
  string(REPLACE ";" "," _sanitizers "${CORVANE_SANITIZE}")
  add_compile_options(-fsanitize=${_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_sanitizers})
endif()

find_package(Threads REQUIRED)
