# Fills a page template's {{id}} with the English (US) text of that id in the
# text tables, so that the page is painted with the window's texts before its
# scripts run. Texts are escaped for the output's kind: JSON for the manifest
# (.webmanifest), HTML for the rest. An id the table lacks, or a {{ or }} left
# over, stops the build, naming it.
#
# An HTML page speaks every language: each element's text from the tables is
# marked with its id (<p data-text="Page.results">, title="..."
# data-text-title="...tip"), and {{page.translations}} holds every other
# language's texts of those ids, {"de": {"Page.results": "Ergebnisse", ...}},
# for the page's inline step to put in before the first paint. The page's own
# place holders, not texts:
#   {{page.codes}}         every code as a JavaScript array: ["en","cs",...]
#   {{page.options}}       an <option> for each language, named in itself
#   {{page.translations}}  as above
include(${CMAKE_CURRENT_LIST_DIR}/../calc/texts/TextTable.cmake)

function(_kettlewise_escape_html text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A JSON string that is safe inside a <script>: no "</script>" can end it.
function(_kettlewise_json_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "<" "\\u003c" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Reads the tables once for every page filled after it.
macro(kettlewise_read_page_texts table_dir)
    kettlewise_find_languages(${table_dir})
    kettlewise_read_languages()
endmacro()

# The languages' place holders of an HTML page whose texts are `ids`.
function(_kettlewise_fill_languages page ids out)
    list(JOIN KETTLEWISE_LANGUAGES "\",\"" codes)
    string(REPLACE "{{page.codes}}" "[\"${codes}\"]" page "${page}")
    set(options "")
    set(translations "")
    foreach(code IN LISTS KETTLEWISE_LANGUAGES)
        kettlewise_text_in(${code} Page.languageName US name)
        _kettlewise_escape_html("${name}" name)
        string(REPLACE "_" "-" tag "${code}")
        string(APPEND options "<option value=\"${code}\" lang=\"${tag}\">${name}</option>")
        if(code STREQUAL "en")
            continue()
        endif()
        set(texts "")
        foreach(id IN LISTS ids)
            kettlewise_text_in(${code} "${id}" US text)
            _kettlewise_json_string("${text}" text)
            string(APPEND texts ",\"${id}\":${text}")
        endforeach()
        string(SUBSTRING "${texts}" 1 -1 texts)
        string(APPEND translations ",\n\"${code}\":{${texts}}")
    endforeach()
    string(SUBSTRING "${translations}" 1 -1 translations)
    string(REPLACE "{{page.options}}" "${options}" page "${page}")
    string(REPLACE "{{page.translations}}" "{${translations}}" page "${page}")
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

function(kettlewise_fill_page_texts template output)
    file(READ ${template} page)
    set(html TRUE)
    if(output MATCHES "\\.webmanifest$")
        set(html FALSE)
    endif()
    if(html)
        # Each text marked with its id where it stands: as an element's only content...
        string(REGEX REPLACE "(<[a-zA-Z0-9]+)([^<>]*)>{{([A-Z][A-Za-z0-9.]*)}}<" "\\1\\2 data-text=\"\\3\">{{\\3}}<"
            page "${page}")
        # ...or as an attribute's value.
        string(REGEX REPLACE " ([a-z-]+)=\"{{([A-Z][A-Za-z0-9.]*)}}\"" " \\1=\"{{\\2}}\" data-text-\\1=\"\\2\""
            page "${page}")
    endif()
    string(REGEX MATCHALL "{{[^{}]*}}" placeholders "${page}")
    list(REMOVE_DUPLICATES placeholders)
    set(ids "")
    foreach(placeholder IN LISTS placeholders)
        string(REGEX REPLACE "^{{(.*)}}$" "\\1" id "${placeholder}")
        if(id MATCHES "^page\\.")
            continue()
        endif()
        list(APPEND ids "${id}")
        if(NOT DEFINED KETTLEWISE_TEXT_US_${id})
            message(FATAL_ERROR "${template}: ${placeholder} names no text of the tables")
        endif()
        set(text "${KETTLEWISE_TEXT_US_${id}}")
        if(html)
            _kettlewise_escape_html("${text}" text)
        else()
            string(REPLACE "\\" "\\\\" text "${text}")
            string(REPLACE "\"" "\\\"" text "${text}")
        endif()
        string(REPLACE "${placeholder}" "${text}" page "${page}")
    endforeach()
    string(REGEX REPLACE "{{page\\.[a-z]+}}" "" rest "${page}")
    if(rest MATCHES "({{|}})")
        message(FATAL_ERROR "${template}: a ${CMAKE_MATCH_1} is left that fills no text")
    endif()
    if(html)
        _kettlewise_fill_languages("${page}" "${ids}" page)
    endif()
    kettlewise_write_if_changed(${output} "${page}")
endfunction()
