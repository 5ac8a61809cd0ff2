# Run at build time (cmake -P): the kit's public headers copied into one tree under the prefix
# "waystrike/", where they include each other as a game includes them
# ("waystrike/core/GameControl.hpp"), so that no folder of a game's own (its core/, its app/) can
# stand in for one of the kit's. A game that adds the kit as a subdirectory has this tree on its
# include path, and the install copies it. The sources keep the short form, which the kit's own
# build resolves from its source folder. A file whose text is already right is left alone, so a
# header's change rebuilds only what includes it; a header no longer listed is removed.
#   WAYSTRIKE_HEADER_LIST     a file of the headers' paths below their folder, one a line
#   WAYSTRIKE_HEADER_SOURCES  the folders they are read from, joined by "|" (the first that holds one wins)
#   WAYSTRIKE_HEADER_ROOT     the tree's waystrike/ folder
#   WAYSTRIKE_HEADER_FOLDERS  the kit's top-level header folders joined by "|" (engine|app|core|...)
#   WAYSTRIKE_HEADER_STAMP    touched when the tree is up to date
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${WAYSTRIKE_HEADER_LIST}" names)
string(REPLACE "|" ";" sources "${WAYSTRIKE_HEADER_SOURCES}")
set(folders "${WAYSTRIKE_HEADER_FOLDERS}")
foreach(name IN LISTS names)
  foreach(source IN LISTS sources)
    if(EXISTS "${source}/${name}")
      file(READ "${source}/${name}" text)
      break()
    endif()
  endforeach()
  string(REGEX REPLACE "#include \"(${folders})/" "#include \"waystrike/\\1/" prefixed "${text}")
  set(target "${WAYSTRIKE_HEADER_ROOT}/${name}")
  set(old "")
  if(EXISTS "${target}")
    file(READ "${target}" old)
  endif()
  if(NOT old STREQUAL prefixed)
    file(WRITE "${target}" "${prefixed}")
  endif()
endforeach()
file(GLOB_RECURSE present RELATIVE "${WAYSTRIKE_HEADER_ROOT}" "${WAYSTRIKE_HEADER_ROOT}/*")
foreach(name IN LISTS present)
  if(NOT name IN_LIST names)
    file(REMOVE "${WAYSTRIKE_HEADER_ROOT}/${name}")
  endif()
endforeach()
file(TOUCH "${WAYSTRIKE_HEADER_STAMP}")
