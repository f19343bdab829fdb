# The browser build's libraries, under the same target names as the desktop's so that the
# libraries' own CMake files stay as they are. SDL2, SDL2_ttf, SDL2_mixer and freetype come built
# for WebAssembly by scripts/web-libs (RINGBURST_WEB_LIBS is its prefix) and are linked by their
# full paths, since emcc would try to fetch a port for a library given by name. The JSON library
# is header-only: its host headers are used through a folder of their own, so that no other host
# header can reach the build.
set(RINGBURST_WEB_LIBS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-libs)")
if(NOT EXISTS "${RINGBURST_WEB_LIBS}/lib/libSDL2.a")
    message(FATAL_ERROR "RINGBURST_WEB_LIBS must name the prefix scripts/web-libs printed")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${RINGBURST_WEB_LIBS}/include/SDL2"
                                                      "${RINGBURST_WEB_LIBS}/include")
target_link_libraries(
    PkgConfig::SDL2 INTERFACE "${RINGBURST_WEB_LIBS}/lib/libSDL2_mixer.a" "${RINGBURST_WEB_LIBS}/lib/libSDL2_ttf.a"
                              "${RINGBURST_WEB_LIBS}/lib/libfreetype.a" "${RINGBURST_WEB_LIBS}/lib/libSDL2.a")

find_file(RINGBURST_HOST_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_filename_component(json_dir "${RINGBURST_HOST_JSON}" DIRECTORY)
set(json_include "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${json_include}")
file(CREATE_LINK "${json_dir}" "${json_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${json_include}")
