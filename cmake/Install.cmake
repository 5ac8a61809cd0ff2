# The package: the kit's libraries, public headers, the waystrike command and the kit's content,
# found by `find_package(Waystrike)` (a config, its version file) or by pkg-config (waystrike.pc).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(WAYSTRIKE_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Waystrike)
set(WAYSTRIKE_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/waystrike/content)
set(WAYSTRIKE_INCLUDE_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/waystrike)

install(TARGETS ${WAYSTRIKE_INSTALLED_TARGETS} EXPORT WaystrikeTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT WaystrikeTargets NAMESPACE Waystrike:: DESTINATION ${WAYSTRIKE_CMAKE_INSTALL_DIR})
if(TARGET waystrike)
  install(TARGETS waystrike RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The public headers as the build's include/waystrike/ tree holds them, under the one prefix
# (cmake/PublicHeaders.cmake).
install(DIRECTORY ${PROJECT_BINARY_DIR}/include/waystrike/ DESTINATION ${WAYSTRIKE_INCLUDE_INSTALL_DIR})

# The kit's content (the demo's scenes, the templates a game places, sprites, sounds, models),
# with the sprites, textures and sounds that the build generated into its own content folder.
install(DIRECTORY content/ DESTINATION ${WAYSTRIKE_CONTENT_INSTALL_DIR})
if(WAYSTRIKE_DEVELOPER)
  install(DIRECTORY ${WAYSTRIKE_GENERATED_CONTENT}/ DESTINATION ${WAYSTRIKE_CONTENT_INSTALL_DIR})
endif()
install(FILES LICENSE README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

configure_package_config_file(cmake/WaystrikeConfig.cmake.in ${PROJECT_BINARY_DIR}/WaystrikeConfig.cmake
  INSTALL_DESTINATION ${WAYSTRIKE_CMAKE_INSTALL_DIR}
  PATH_VARS WAYSTRIKE_CONTENT_INSTALL_DIR CMAKE_INSTALL_BINDIR)
# 0.x: a new minor version may change what a game builds against.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/WaystrikeConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/WaystrikeConfig.cmake ${PROJECT_BINARY_DIR}/WaystrikeConfigVersion.cmake
  cmake/WaystrikeGame.cmake DESTINATION ${WAYSTRIKE_CMAKE_INSTALL_DIR})

# pkg-config: the same libraries, each whole (see waystrike_library), and what they need.
set(WAYSTRIKE_PC_REQUIRES "fmt glm nlohmann_json CLI11 bullet libpng stb")
set(WAYSTRIKE_PC_LIBRARIES "-lwaystrike_command -lwaystrike_game -lwaystrike_engine")
set(WAYSTRIKE_PC_CFLAGS "")
if(WAYSTRIKE_DESKTOP)
  list(JOIN WAYSTRIKE_DESKTOP_MODULES " " desktop_modules)
  string(APPEND WAYSTRIKE_PC_REQUIRES " ${desktop_modules}")
  set(WAYSTRIKE_PC_LIBRARIES "-lwaystrike_command -lwaystrike_desktop -lwaystrike_game -lwaystrike_engine")
  set(WAYSTRIKE_PC_CFLAGS "-DWAYSTRIKE_HAS_DESKTOP=1")
endif()
configure_file(cmake/waystrike.pc.in ${PROJECT_BINARY_DIR}/waystrike.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/waystrike.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
