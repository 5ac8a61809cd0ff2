# For the kit and for games: component libraries that survive a static link. A component type
# registers itself from its own source file, which nothing else refers to, and a static link
# keeps only the archive members something refers to; so such a library is linked whole.

if(NOT CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
  # Emscripten's platform file lacks it; its linker takes the GNU flags.
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()

# waystrike_whole_library(<name> <archive> [<installed archive>]): <name> links the static
# library <archive> whole. Link <name> only, never <archive> itself (CMake refuses a library
# linked both ways). An installed <name> names the archive by its exported name, which CMake
# does not write into $<LINK_LIBRARY> by itself.
function(waystrike_whole_library name archive)
  add_library(${name} INTERFACE)
  if(ARGC GREATER 2)
    target_link_libraries(${name} INTERFACE "$<BUILD_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>>"
      "$<INSTALL_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARGV2}>>")
  else()
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>")
  endif()
endfunction()

# waystrike_components(<name> <source>...): a game's own components as a static library
# <name>_code, linked whole through <name>, with the kit's command library.
function(waystrike_components name)
  add_library(${name}_code STATIC ${ARGN})
  target_link_libraries(${name}_code PUBLIC Waystrike::command)
  waystrike_whole_library(${name} ${name}_code)
endfunction()
