# The browser build: the game compiled to WebAssembly and the static site around it, in
# ${CMAKE_BINARY_DIR}/site (scripts/build web puts it in build/web/site).
set(site "${CMAKE_BINARY_DIR}/site")
set(web "${CMAKE_SOURCE_DIR}/platform/web/site")
# The interface's display face, from Debian's fonts-comfortaa (SIL Open Font License 1.1).
set(FONT_DIR /usr/share/fonts/truetype/comfortaa)
foreach(font Comfortaa-Regular.ttf Comfortaa-Bold.ttf)
    if(NOT EXISTS "${FONT_DIR}/${font}")
        message(FATAL_ERROR "${FONT_DIR}/${font} is missing (fonts-comfortaa)")
    endif()
endforeach()

file(WRITE "${CMAKE_BINARY_DIR}/web-library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
add_executable(ringburst_web WebMain.cpp GameApp.cpp)
target_include_directories(ringburst_web PRIVATE .)
target_link_libraries(ringburst_web PRIVATE game engine platform_web platform_sdl nlohmann_json::nlohmann_json)
# The shipped content is preloaded into the build's file system at /assets; the fonts at the
# place the text drawer looks for them.
target_compile_definitions(ringburst_web PRIVATE RINGBURST_ASSETS_DIR="/assets")
set_target_properties(ringburst_web PROPERTIES OUTPUT_NAME ringburst RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
target_link_options(
    ringburst_web PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=0
    # Function names for the page's profile (bench/web/measure.mjs), beside the wasm, which
    # stays without them.
    --emit-symbol-map
    "-sEXPORTED_RUNTIME_METHODS=['ccall','stringToNewUTF8','UTF8ToString']"
    # SDL's audio resumes the browser's audio context through these (named in a file, since the
    # makefiles would double their dollar signs).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${FONT_DIR}/Comfortaa-Regular.ttf@${FONT_DIR}/Comfortaa-Regular.ttf"
    "SHELL:--preload-file ${FONT_DIR}/Comfortaa-Bold.ttf@${FONT_DIR}/Comfortaa-Bold.ttf")
file(GLOB site_sources CONFIGURE_DEPENDS "${web}/*" "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET ringburst_web APPEND PROPERTY LINK_DEPENDS ${site_sources})

# The manifest's icons, painted by the engine's painter at build time by a tool built for node.
add_executable(ringburst_icon IconTool.cpp)
target_include_directories(ringburst_icon PRIVATE "${CMAKE_SOURCE_DIR}/game")
target_link_libraries(ringburst_icon PRIVATE engine)
target_link_options(ringburst_icon PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set(icons "${site}/icon-192.png" "${site}/icon-512.png")
add_custom_command(
    OUTPUT ${icons}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}"
    COMMAND node "$<TARGET_FILE:ringburst_icon>" 192 "${site}/icon-192.png"
    COMMAND node "$<TARGET_FILE:ringburst_icon>" 512 "${site}/icon-512.png"
    DEPENDS ringburst_icon
    VERBATIM)
add_custom_target(web_icons DEPENDS ${icons})
add_dependencies(ringburst_web web_icons)

# The page, its boot script, the manifest, the shipped privacy page and the service worker whose
# cache is named after a digest of the build, so a new build replaces the old cache.
# The function names are kept out of the site, which does not serve them.
add_custom_command(
    TARGET ringburst_web POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E rename "${site}/ringburst.js.symbols" "${CMAKE_BINARY_DIR}/ringburst.symbols"
    COMMAND "${CMAKE_COMMAND}" -DSITE=${site} -DWEB=${web} -DASSETS=${CMAKE_SOURCE_DIR}/assets
            -DVERSION=${PROJECT_VERSION} -P "${CMAKE_CURRENT_SOURCE_DIR}/WebSiteFiles.cmake"
    VERBATIM)
