# Run after the browser build links: copies the site's own files next to the game, names the
# service worker's cache after a digest of everything the site serves and gives the worker each
# file's digest, so that it serves nothing damaged.
# settings.json: the site's settings, none by default; a site that has some replaces it (the
# service worker asks for it fresh first). Shipped empty, so that a browser logs no missing file.
file(COPY "${WEB}/index.html" "${WEB}/boot.js" "${WEB}/manifest.webmanifest" "${WEB}/settings.json" DESTINATION "${SITE}")
# The interface font's licence travels with the font files the game's data packs.
file(COPY_FILE "/usr/share/doc/fonts-comfortaa/copyright" "${SITE}/fonts-licence.txt")
# The browser has its own privacy page: its save lives in the browser, not in a file.
file(COPY_FILE "${ASSETS}/privacy-web.html" "${SITE}/privacy.html")

# The page's own texts (shown before the game, or instead of it), taken from the game's language
# tables so that they are translated where everything else is.
set(page_keys "Loading…"
    "ringburst is already open in another tab. Close that tab and the game starts here."
    "The game could not be loaded. Check the connection and reload."
    "Your progress cannot be saved right now: the browser's storage is full. The game keeps it and saves it as soon as there is room.")
set(tables "")
file(GLOB languages "${ASSETS}/I18n/*.json")
foreach(language ${languages})
    get_filename_component(code "${language}" NAME_WE)
    file(READ "${language}" table)
    set(entries "")
    foreach(key ${page_keys})
        string(JSON text ERROR_VARIABLE missing GET "${table}" "${key}")
        if(missing)
            message(FATAL_ERROR "${language} has no text for \"${key}\"")
        endif()
        foreach(value key text)
            string(REPLACE "\\" "\\\\" ${value} "${${value}}")
            string(REPLACE "\"" "\\\"" ${value} "${${value}}")
        endforeach()
        string(APPEND entries "        \"${key}\": \"${text}\",\n")
    endforeach()
    string(APPEND tables "    ${code}: {\n${entries}    },\n")
endforeach()
file(WRITE "${SITE}/page-texts.js"
     "// Written by the build from the game's language tables.\n\"use strict\";\n\nwindow.ringburstPageTexts = {\n${tables}};\n")

set(files index.html page-texts.js boot.js manifest.webmanifest privacy.html ringburst.js ringburst.wasm ringburst.data)
file(GLOB icons RELATIVE "${SITE}" "${SITE}/icon-*.png")
list(APPEND files ${icons})
set(all "")
set(digests "")
foreach(f ${files})
    file(SHA256 "${SITE}/${f}" digest)
    string(APPEND all "${f}:${digest}\n")
    string(APPEND digests "    \"${f}\": \"${digest}\",\n")
endforeach()
set(DIGESTS "{\n${digests}}")
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 BUILD)
list(JOIN files "\", \"./" listed)
set(FILES "\"./\", \"./${listed}\"")
configure_file("${WEB}/sw.js.in" "${SITE}/sw.js" @ONLY)
file(WRITE "${SITE}/build.txt" "${VERSION} ${BUILD}\n")
