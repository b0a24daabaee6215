# corvane_expose_headers(<target> [AS <prefix>] [FILES <header>...])
#
# Gives <target> an include root of its own in the build tree that holds only the headers of the
# current source folder and its topic sub-folders (those without a CMakeLists.txt of their own),
# under <prefix>/ when given. A target that links <target> can then include `prefix/Header.h`,
# and a target that does not link it cannot: the include paths follow the link graph, so a layer
# that reaches up to a header of a layer above it fails to compile.
#
# With FILES, only the named headers of the folder are exposed (for a header-only piece of a
# larger folder).
#
# The root is made of symbolic links to the sources, so an edit is seen at once; the folder is
# globbed with CONFIGURE_DEPENDS, so a new header or sub-folder is picked up at the next build.
function(corvane_expose_headers target)
  cmake_parse_arguments(arg "" "AS" "FILES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(dest ${root})
  if(arg_AS)
    set(dest ${root}/${arg_AS})
  endif()
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${dest})

  if(arg_FILES)
    set(entries ${arg_FILES})
  else()
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*)
  endif()
  foreach(entry ${entries})
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${entry})
    if(IS_DIRECTORY ${path})
      # A sub-folder with its own CMakeLists.txt is a target of its own and exposes itself.
      if(EXISTS ${path}/CMakeLists.txt)
        continue()
      endif()
      file(GLOB headers ${path}/*.h)
      if(NOT headers)
        continue()
      endif()
    elseif(NOT entry MATCHES "\\.h$")
      continue()
    endif()
    get_filename_component(name ${entry} NAME)
    file(CREATE_LINK ${path} ${dest}/${name} SYMBOLIC)
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
