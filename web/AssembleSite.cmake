# Puts the page's files and the built module's (from MODULE_DIR) in
# SITE_DIR, writes the service worker that caches them, each checked against
# its digest, and removes every other file. The scripts and the module are
# named by the digest of their content (page.<digest>.js), and the files that
# load them name them so, the page (index.html) last: a page only ever runs
# the files of its own build, even on a first visit while a deploy is half
# done, and the files of the build before stay beside them until removed. A
# page file with a template (index.html.in) is filled with the texts of the
# tables in TEXT_DIR (see PageTexts.cmake), and a page (.html) then gets the
# Content-Security-Policy that pins its inline code.
# cmake -DPAGE_DIR=... -DMODULE_DIR=... -DICON_DIR=... -DSITE_DIR=... -DPAGE_FILES=a;b
#       -DICON_FILES=c;d -DCACHED_ICON_FILES=d -DMODULE_FILES=kettlewise.wasm;kettlewise.js;typing.js
#       -DTEXT_DIR=.../calc/texts -DLOADED_TEXTS=.../LoadedTexts.cmake -P AssembleSite.cmake
# PAGE_FILES and MODULE_FILES list each script after those it loads.
# CACHED_ICON_FILES are the icons among ICON_FILES that the page itself shows,
# which the service worker caches; the others only a browser that installs
# the page fetches, then.
# Run as a script, it gets the project's policies only from here.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PageTexts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ContentSecurityPolicy.cmake)
# Without templates among the page files there is nothing to fill.
if(DEFINED TEXT_DIR)
    kettlewise_read_page_texts(${TEXT_DIR})
endif()
# The texts the module is handed in the languages it has not built in.
if(DEFINED LOADED_TEXTS)
    include(${LOADED_TEXTS})
endif()

# The names files are loaded by, in quotes or after a folder's '/', replaced
# by the names given so far: kettlewise.js becomes kettlewise.<digest>.js.
set(renamed_from "")
set(renamed_to "")
function(_kettlewise_name_loaded_files content out)
    foreach(from to IN ZIP_LISTS renamed_from renamed_to)
        foreach(before IN ITEMS "'" "\"" "/")
            foreach(after IN ITEMS "'" "\"")
                string(REPLACE "${before}${from}${after}" "${before}${to}${after}" content "${content}")
            endforeach()
        endforeach()
    endforeach()
    set(${out} "${content}" PARENT_SCOPE)
endfunction()

# The page's own text as served: without the comment lines, the CSS comments,
# the indentation and the empty lines its sources keep for their readers. No
# line is joined to another, so a script reads as its source does.
function(_kettlewise_compact text out)
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
    string(REGEX REPLACE "\n\n+" "\n" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A script or module file as site_file, named by its digest.
macro(_kettlewise_digest_name file digest)
    string(SUBSTRING ${digest} 0 16 short)
    string(REGEX REPLACE "^(.*)(\\.[a-z]+)$" "\\1.${short}\\2" site_file ${file})
    list(APPEND renamed_from ${file})
    list(APPEND renamed_to ${site_file})
endmacro()

# Each file as the site names it.
file(MAKE_DIRECTORY ${SITE_DIR})
set(site_files "")
foreach(file IN LISTS MODULE_FILES)
    file(SHA256 ${MODULE_DIR}/${file} digest)
    _kettlewise_digest_name(${file} ${digest})
    file(COPY_FILE ${MODULE_DIR}/${file} ${SITE_DIR}/${site_file} ONLY_IF_DIFFERENT)
    list(APPEND site_files ${site_file})
endforeach()
foreach(file IN LISTS PAGE_FILES)
    if(EXISTS ${PAGE_DIR}/${file}.in)
        kettlewise_fill_page_texts(${PAGE_DIR}/${file}.in ${SITE_DIR}/${file})
        file(READ ${SITE_DIR}/${file} content)
        _kettlewise_name_loaded_files("${content}" content)
        _kettlewise_compact("${content}" content)
        kettlewise_write_if_changed(${SITE_DIR}/${file} "${content}")
        if(file MATCHES "\\.html$")
            kettlewise_pin_inline_code(${SITE_DIR}/${file})
        endif()
        set(site_file ${file})
    else()
        file(READ ${PAGE_DIR}/${file} content)
        _kettlewise_name_loaded_files("${content}" content)
        _kettlewise_compact("${content}" content)
        string(SHA256 digest "${content}")
        _kettlewise_digest_name(${file} ${digest})
        kettlewise_write_if_changed(${SITE_DIR}/${site_file} "${content}")
    endif()
    list(APPEND site_files ${site_file})
endforeach()
file(MAKE_DIRECTORY ${SITE_DIR}/icons)
foreach(file IN LISTS ICON_FILES)
    file(COPY_FILE ${ICON_DIR}/${file} ${SITE_DIR}/icons/${file} ONLY_IF_DIFFERENT)
endforeach()

set(cached "./" ${site_files})
foreach(file IN LISTS CACHED_ICON_FILES)
    list(APPEND cached icons/${file})
endforeach()
# Each file with the digest of its content, which the service worker checks as
# it caches the file; the page's folder is served as its index.html.
set(contents "")
set(KETTLEWISE_CACHED_FILES "")
foreach(file IN LISTS cached)
    if(file STREQUAL "./")
        file(SHA256 ${SITE_DIR}/index.html digest)
    else()
        file(SHA256 ${SITE_DIR}/${file} digest)
    endif()
    string(APPEND contents "${file} ${digest}\n")
    string(APPEND KETTLEWISE_CACHED_FILES "  ['${file}', '${digest}'],\n")
endforeach()
# The texts of each language, which a page loads only to speak it: the
# service worker caches English's and those of the browser's languages with
# the rest, and any other once a page has asked for it.
set(language_files "")
set(KETTLEWISE_LANGUAGE_FILES "")
foreach(code IN LISTS KETTLEWISE_LANGUAGES)
    set(file texts/${code}.js)
    list(APPEND language_files ${file})
    file(SHA256 ${SITE_DIR}/${file} digest)
    string(APPEND contents "${file} ${digest}\n")
    string(APPEND KETTLEWISE_LANGUAGE_FILES "  ['${file}', '${digest}', '${code}'],\n")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 digest)
set(KETTLEWISE_CACHE_NAME "kettlewise-${digest}")
configure_file(${PAGE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)

# Files of earlier builds that the page no longer has would be served, and counted, still.
file(GLOB_RECURSE present RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(TRANSFORM ICON_FILES PREPEND icons/ OUTPUT_VARIABLE icons)
list(REMOVE_ITEM present ${cached} ${icons} ${language_files} sw.js)
if(present)
    list(TRANSFORM present PREPEND ${SITE_DIR}/)
    file(REMOVE ${present})
endif()
