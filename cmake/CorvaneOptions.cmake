# Compiler settings shared by every target of the project.
add_library(corvane_options INTERFACE)
target_compile_options(corvane_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports impossible overlaps inside its own std::string at -O3 (a known false positive).
  target_compile_options(corvane_options INTERFACE -Wno-restrict)
endif()
if(CORVANE_WERROR)
  target_compile_options(corvane_options INTERFACE -Werror)
endif()

if(CORVANE_SANITIZE)
  string(REPLACE ";" "," _sanitizers "${CORVANE_SANITIZE}")
  add_compile_options(-fsanitize=${_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_sanitizers})
  if("thread" IN_LIST CORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Asio's fences are not modelled by ThreadSanitizer; GCC says so once per handler.
    add_compile_options(-Wno-tsan)
  endif()
endif()

find_package(Threads REQUIRED)
