# Every dependency is a Debian package installed by scripts/deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(simdjson 3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
# Images are read with libpng; stb only writes them.
find_package(PNG REQUIRED)
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(bullet REQUIRED IMPORTED_TARGET bullet)
# The reference project server (apps/project_server) and the web tests.
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
if(THIEF_TESTS)
  find_package(GTest REQUIRED)
endif()
if(THIEF_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Recast and Detour (navigation meshes): Debian ships no CMake config for them.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
# House-ad video playback (src/platform/video).
pkg_check_modules(av REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
