# Run at install time, on the installed headers: they include each other under the one prefix
# ("waystrike/core/GameControl.hpp"), as a game includes them, so that no folder of a game's own
# (its core/, its app/) can stand in for one of the kit's. The sources keep the short form, which
# the kit's own build resolves from its source folder.
#   WAYSTRIKE_HEADER_ROOT     the installed include/waystrike folder
#   WAYSTRIKE_HEADER_FOLDERS  the kit's top-level header folders (engine, app, core, ...)
list(JOIN WAYSTRIKE_HEADER_FOLDERS "|" folders)
file(GLOB_RECURSE headers "${WAYSTRIKE_HEADER_ROOT}/*.hpp")
foreach(header IN LISTS headers)
  file(READ "${header}" text)
  string(REGEX REPLACE "#include \"(${folders})/" "#include \"waystrike/\\1/" prefixed "${text}")
  if(NOT prefixed STREQUAL text)
    file(WRITE "${header}" "${prefixed}")
  endif()
endforeach()
