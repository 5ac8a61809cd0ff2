# The kit's public headers as a game sees them: a tree in the build folder, include/waystrike/...,
# made at build time by cmake/PrefixIncludes.cmake from every header of the libraries but the
# internals that name another library's types (the Bullet-facing physics scene and the front
# end's own: only Desktop.hpp and InputMapFile.hpp are its public face). It is the libraries'
# include folder for a game that adds the kit as a subdirectory (the kit's own targets read the
# source folder instead), and what the install copies.
set(WAYSTRIKE_HEADER_FOLDERS engine rules app ${GAME_FOLDERS})
set(WAYSTRIKE_PUBLIC_HEADERS)
foreach(folder IN LISTS WAYSTRIKE_HEADER_FOLDERS)
  file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.hpp)
  list(APPEND WAYSTRIKE_PUBLIC_HEADERS ${found})
endforeach()
list(FILTER WAYSTRIKE_PUBLIC_HEADERS EXCLUDE REGEX "(^|/)PhysicsScene\\.hpp$")
list(FILTER WAYSTRIKE_PUBLIC_HEADERS EXCLUDE REGEX "^engine/desktop/")
if(WAYSTRIKE_DESKTOP)
  list(APPEND WAYSTRIKE_PUBLIC_HEADERS engine/desktop/Desktop.hpp engine/desktop/InputMapFile.hpp)
endif()
list(APPEND WAYSTRIKE_PUBLIC_HEADERS engine/base/Version.hpp)  # configured into generated/
list(TRANSFORM WAYSTRIKE_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE header_files)
list(FILTER header_files EXCLUDE REGEX "/engine/base/Version\\.hpp$")
list(JOIN WAYSTRIKE_PUBLIC_HEADERS "\n" header_lines)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/include/headers.txt CONTENT "${header_lines}\n")
set(stamp ${PROJECT_BINARY_DIR}/include/headers.stamp)
list(JOIN WAYSTRIKE_HEADER_FOLDERS "|" folders)
add_custom_command(OUTPUT ${stamp}
  COMMAND ${CMAKE_COMMAND} -DWAYSTRIKE_HEADER_LIST=${PROJECT_BINARY_DIR}/include/headers.txt
    "-DWAYSTRIKE_HEADER_SOURCES=${PROJECT_SOURCE_DIR}|${PROJECT_BINARY_DIR}/generated"
    -DWAYSTRIKE_HEADER_ROOT=${PROJECT_BINARY_DIR}/include/waystrike
    "-DWAYSTRIKE_HEADER_FOLDERS=${folders}" -DWAYSTRIKE_HEADER_STAMP=${stamp}
    -P ${PROJECT_SOURCE_DIR}/cmake/PrefixIncludes.cmake
  DEPENDS ${header_files} ${PROJECT_BINARY_DIR}/generated/engine/base/Version.hpp
    ${PROJECT_BINARY_DIR}/include/headers.txt ${PROJECT_SOURCE_DIR}/cmake/PrefixIncludes.cmake
  COMMENT "The kit's public headers under include/waystrike/"
  VERBATIM)
add_custom_target(waystrike_headers ALL DEPENDS ${stamp})
# Every library's user builds after it: they all link the engine.
add_dependencies(waystrike_engine_code waystrike_headers)
