# Fills a page template's placeholders with English texts from the text
# tables, so that the page is painted with the window's texts before its
# scripts run:
#   {{id}}         the US text of that id
#   {{metric:id}}  its metric text
#   {{units:id}}   an element's content in both systems: the text when they
#                  agree (in every language), else <span data-units-text="us">...</span>
#                  and <span data-units-text="metric">...</span>, of which the
#                  page's styles show the one of its unit system
# Texts are escaped for the output's kind: JSON for the manifest
# (.webmanifest), HTML for the rest. An id the table lacks, or a {{ or }} left
# over, stops the build, naming it.
#
# An HTML page speaks every language: each element's text from the tables is
# marked with its id (<p data-text="Page.results">, title="..."
# data-text-title="...tip", <span data-text="metric:Label4.caption">), and
# {{page.ids}} lists those ids once; each language gets a script
# texts/<code>.js beside the page with its texts in that order, which the page
# loads only to speak that language (English is the markup's). After them
# come, for a language the module has not built in, the module's texts of it
# (KETTLEWISE_LOADED_TEXT_IDS, in that order, from the LoadedTexts.cmake the
# module's build writes): each a string, or [US, metric] where the systems
# differ. The page's own place holders, not texts:
#   {{page.codes}}    every code as a JavaScript array: ["en","cs",...]
#   {{page.options}}  an <option> for each language, named in itself
#   {{page.ids}}      the ids of the marked texts as a JavaScript array
#   {{page.digest}}   a digest of that list and of every language's texts, as a
#                     JavaScript string, which each language's script hands in
#                     with its texts
#   {{page.customaryCountries}}  the countries that measure in US units, as a
#                     JavaScript array of lower-case codes: ["us",...]
#   {{page.markedSelector}}  a selector of every marked element, as a JavaScript
#                     string: '[data-text],[data-text-title],...'
include(${CMAKE_CURRENT_LIST_DIR}/../calc/texts/TextTable.cmake)

# A JSON string.
function(_kettlewise_json_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Reads the tables once for every page filled after it.
macro(kettlewise_read_page_texts table_dir)
    kettlewise_find_languages(${table_dir})
    kettlewise_read_languages()
endmacro()

# The text of a place holder's id ("Label4.caption", "metric:Label4.caption") in a language.
function(_kettlewise_text_of code id out)
    set(units US)
    if(id MATCHES "^metric:(.*)$")
        set(units METRIC)
        set(id "${CMAKE_MATCH_1}")
    endif()
    if(NOT DEFINED KETTLEWISE_TEXT_US_${id})
        message(FATAL_ERROR "{{${id}}} names no text of the tables")
    endif()
    kettlewise_text_in(${code} "${id}" ${units} text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# {{units:id}} as two spans where a language's texts differ between the systems.
function(_kettlewise_expand_units page out)
    string(REGEX MATCHALL "{{units:[A-Za-z0-9.]+}}" placeholders "${page}")
    list(REMOVE_DUPLICATES placeholders)
    foreach(placeholder IN LISTS placeholders)
        string(REGEX REPLACE "^{{units:(.*)}}$" "\\1" id "${placeholder}")
        set(differ FALSE)
        foreach(code IN LISTS KETTLEWISE_LANGUAGES)
            kettlewise_text_in(${code} "${id}" US us)
            kettlewise_text_in(${code} "${id}" METRIC metric)
            if(NOT us STREQUAL metric)
                set(differ TRUE)
            endif()
        endforeach()
        set(content "{{${id}}}")
        if(differ)
            set(content "<span data-units-text=\"us\">{{${id}}}</span><span data-units-text=\"metric\">{{metric:${id}}}</span>")
        endif()
        string(REPLACE "${placeholder}" "${content}" page "${page}")
    endforeach()
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

# The module's texts of a language, each after a comma and a line feed, as
# texts/<code>.js hands them in after the page's.
function(_kettlewise_module_texts code out)
    set(texts "")
    foreach(id IN LISTS KETTLEWISE_LOADED_TEXT_IDS)
        kettlewise_text_in(${code} "${id}" US us)
        kettlewise_text_in(${code} "${id}" METRIC metric)
        _kettlewise_json_string("${us}" text)
        if(NOT us STREQUAL metric)
            _kettlewise_json_string("${metric}" metric)
            set(text "[${text}, ${metric}]")
        endif()
        string(APPEND texts ",\n${text}")
    endforeach()
    set(${out} "${texts}" PARENT_SCOPE)
endfunction()

# The languages' place holders of an HTML page whose texts are `ids`, and a
# script of each language's texts of them beside it, texts/<code>.js, which
# hands them in id order, with the digest of the build's texts, to the page's
# kettlewiseLanguage.arrived. English is the markup's; its script serves to go
# back to it.
function(_kettlewise_fill_languages page ids output out)
    list(JOIN KETTLEWISE_LANGUAGES "\",\"" codes)
    string(REPLACE "{{page.codes}}" "[\"${codes}\"]" page "${page}")
    string(TOLOWER "${KETTLEWISE_CUSTOMARY_COUNTRIES}" countries)
    list(JOIN countries "\",\"" countries)
    string(REPLACE "{{page.customaryCountries}}" "[\"${countries}\"]" page "${page}")
    list(JOIN ids "\",\"" id_list)
    string(REPLACE "{{page.ids}}" "[\"${id_list}\"]" page "${page}")
    # The page finds its marked elements by the attributes that mark them.
    string(REGEX MATCHALL " data-text(-[a-z-]+)?=" marks "${page}")
    list(REMOVE_DUPLICATES marks)
    list(TRANSFORM marks REPLACE "^ (.*)=$" "[\\1]")
    list(JOIN marks "," selector)
    string(REPLACE "{{page.markedSelector}}" "'${selector}'" page "${page}")
    get_filename_component(site ${output} DIRECTORY)
    set(options "")
    set(all_texts "${id_list}")
    foreach(code IN LISTS KETTLEWISE_LANGUAGES)
        kettlewise_text_in(${code} Page.languageName US name)
        kettlewise_escape_markup("${name}" name)
        string(REPLACE "_" "-" tag "${code}")
        string(APPEND options "<option value=\"${code}\" lang=\"${tag}\">${name}</option>")
        set(texts "")
        foreach(id IN LISTS ids)
            _kettlewise_text_of(${code} "${id}" text)
            _kettlewise_json_string("${text}" text)
            string(APPEND texts ",\n${text}")
        endforeach()
        if(NOT code IN_LIST KETTLEWISE_BUILT_IN_LANGUAGES)
            _kettlewise_module_texts(${code} module_texts)
            string(APPEND texts "${module_texts}")
        endif()
        string(SUBSTRING "${texts}" 1 -1 texts_${code})
        string(APPEND all_texts "\n${code}${texts_${code}}")
    endforeach()
    # Texts of another build (during a deploy) are refused by the page: for
    # other ids, the same in another order, or any text worded otherwise.
    string(SHA256 texts_digest "${all_texts}")
    string(SUBSTRING "${texts_digest}" 0 16 texts_digest)
    string(REPLACE "{{page.digest}}" "'${texts_digest}'" page "${page}")
    foreach(code IN LISTS KETTLEWISE_LANGUAGES)
        kettlewise_write_if_changed(${site}/texts/${code}.js
            "kettlewiseLanguage.arrived('${code}', '${texts_digest}', [${texts_${code}}\n]);\n")
    endforeach()
    string(REPLACE "{{page.options}}" "${options}" page "${page}")
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

# Each edit box's role where the markup asks for it with {{role:<name>}}: its
# data-role, "input" or "setting", and a setting's data-stored-name, as the
# calculation declares them (FIELD_ROLES, written by the typing rule's program).
function(_kettlewise_fill_roles page out)
    string(REGEX MATCHALL "{{role:[A-Za-z0-9]+}}" wanted "${page}")
    list(REMOVE_DUPLICATES wanted)
    if(wanted)
        file(READ ${FIELD_ROLES} roles)
    endif()
    foreach(placeholder IN LISTS wanted)
        string(REGEX REPLACE "^{{role:(.*)}}$" "\\1" name "${placeholder}")
        string(JSON role ERROR_VARIABLE missing GET "${roles}" ${name} role)
        if(missing)
            message(FATAL_ERROR "${placeholder} names no edit box of the forms")
        endif()
        set(attributes "data-role=\"${role}\"")
        if(role STREQUAL "setting")
            string(JSON stored GET "${roles}" ${name} storedName)
            string(APPEND attributes " data-stored-name=\"${stored}\"")
        endif()
        string(REPLACE "${placeholder}" "${attributes}" page "${page}")
    endforeach()
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

# The parts of a template, each in a file of web/parts/ for its concern (the
# head's storage and language scripts, the styles, the dialogs), put in where
# a line {{include:<file>}} stands, so that the page is one file as served.
function(_kettlewise_include_parts template page out)
    get_filename_component(dir ${template} DIRECTORY)
    string(REGEX MATCHALL "{{include:[A-Za-z0-9.-]+}}" wanted "${page}")
    foreach(placeholder IN LISTS wanted)
        string(REGEX REPLACE "^{{include:(.*)}}$" "\\1" name "${placeholder}")
        file(READ ${dir}/parts/${name} part)
        string(REGEX REPLACE "\n$" "" part "${part}")
        string(REPLACE "${placeholder}" "${part}" page "${page}")
    endforeach()
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

function(kettlewise_fill_page_texts template output)
    file(READ ${template} page)
    _kettlewise_include_parts(${template} "${page}" page)
    _kettlewise_fill_roles("${page}" page)
    set(html TRUE)
    if(output MATCHES "\\.webmanifest$")
        set(html FALSE)
    endif()
    if(html)
        _kettlewise_expand_units("${page}" page)
        # Each text marked with its id where it stands: as an element's only content...
        string(REGEX REPLACE "(<[a-zA-Z0-9]+)([^<>]*)>{{((metric:)?[A-Z][A-Za-z0-9.]*)}}<"
            "\\1\\2 data-text=\"\\3\">{{\\3}}<" page "${page}")
        # ...or as an attribute's value.
        string(REGEX REPLACE " ([a-z-]+)=\"{{((metric:)?[A-Z][A-Za-z0-9.]*)}}\""
            " \\1=\"{{\\2}}\" data-text-\\1=\"\\2\"" page "${page}")
    else()
        string(REGEX REPLACE "{{units:" "{{" page "${page}")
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
        _kettlewise_text_of(en "${id}" text)
        if(html)
            kettlewise_escape_markup("${text}" text)
        else()
            string(REPLACE "\\" "\\\\" text "${text}")
            string(REPLACE "\"" "\\\"" text "${text}")
        endif()
        string(REPLACE "${placeholder}" "${text}" page "${page}")
    endforeach()
    string(REGEX REPLACE "{{page\\.[A-Za-z]+}}" "" rest "${page}")
    if(rest MATCHES "({{|}})")
        message(FATAL_ERROR "${template}: a ${CMAKE_MATCH_1} is left that fills no text")
    endif()
    if(html)
        _kettlewise_fill_languages("${page}" "${ids}" ${output} page)
    endif()
    kettlewise_write_if_changed(${output} "${page}")
endfunction()
