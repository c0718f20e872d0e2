# The build steps that turn the text tables (calc/texts/<language>.json) into
# C++, the page and the desktop files share these. en.json is the source; every
# other table is a translation of it, with the same ids.
# After kettlewise_read_texts(<file>):
#   KETTLEWISE_FORMS               the forms ("AboutBox", "Form1", "TunDialog")
#   KETTLEWISE_FORM_IDS_<form>     the ids of a form's control texts ("Label1.caption", ...)
#   KETTLEWISE_TEXT_IDS            every other id ("Strike.sentence", ...)
#   KETTLEWISE_NUMBER_IDS          after kettlewise_read_languages: the ids of
#                                  calc/mash/numbers.json, never translated
#   KETTLEWISE_TEXT_US_<id>, KETTLEWISE_TEXT_METRIC_<id>   each text in both unit systems
# Lists come in the order of the names (CMake's JSON reader sorts an object's
# members). A text is a string, the same in both systems, or {"us": ..., "metric": ...}.
# An id is letters and digits in parts joined by points; an id of a form is
# <object name>.<title|caption|tip>. Anything else stops the build, naming it.
# kettlewise_read_texts(<file> <prefix>) reads a translation instead into
# <prefix>_US_<id> and <prefix>_METRIC_<id>; kettlewise_text_in() then gives
# its text of an id, or the English where it has none (the completeness test,
# texts.translations_complete in tests/calc/CMakeLists.txt, fails on that).

function(_kettlewise_read_text json group id prefix)
    if(NOT id MATCHES "^[A-Za-z][A-Za-z0-9]*(\\.[A-Za-z][A-Za-z0-9]*)*$")
        message(FATAL_ERROR "text table: the id \"${id}\" is not letters and digits joined by points")
    endif()
    if(DEFINED ${prefix}_US_${id})
        message(FATAL_ERROR "text table: the id \"${id}\" is there twice")
    endif()
    string(JSON type TYPE "${json}" ${group} "${id}")
    if(type STREQUAL "STRING")
        string(JSON us GET "${json}" ${group} "${id}")
        set(metric "${us}")
    elseif(type STREQUAL "OBJECT")
        string(JSON length LENGTH "${json}" ${group} "${id}")
        if(NOT length EQUAL 2)
            message(FATAL_ERROR "text table: \"${id}\" must hold exactly \"us\" and \"metric\"")
        endif()
        string(JSON us GET "${json}" ${group} "${id}" us)
        string(JSON metric GET "${json}" ${group} "${id}" metric)
    else()
        message(FATAL_ERROR "text table: \"${id}\" is a ${type}, not a text")
    endif()
    set(${prefix}_US_${id} "${us}" PARENT_SCOPE)
    set(${prefix}_METRIC_${id} "${metric}" PARENT_SCOPE)
endfunction()

macro(kettlewise_read_texts file)
    set(_kw_prefix KETTLEWISE_TEXT)
    set(_kw_lists KETTLEWISE)
    if(${ARGC} GREATER 1)
        set(_kw_prefix ${ARGV1})
        set(_kw_lists ${ARGV1})
    endif()
    file(READ "${file}" _kw_json)
    # CMake's JSON reader keeps the last of two members of one name and never
    # says so: an id written twice in a group is found in the file's text.
    string(REGEX MATCHALL "\"[A-Za-z][A-Za-z0-9]*\\.[A-Za-z0-9.]*\"[ \t\r\n]*:" _kw_keys "${_kw_json}")
    set(_kw_seen "")
    foreach(_kw_key IN LISTS _kw_keys)
        string(REGEX REPLACE "^\"([^\"]*)\".*$" "\\1" _kw_key "${_kw_key}")
        list(FIND _kw_seen "${_kw_key}" _kw_found)
        if(NOT _kw_found EQUAL -1)
            message(FATAL_ERROR "text table: the id \"${_kw_key}\" is there twice (${file})")
        endif()
        list(APPEND _kw_seen "${_kw_key}")
    endforeach()
    set(${_kw_lists}_FORMS "")
    set(${_kw_lists}_TEXT_IDS "")
    string(JSON _kw_forms LENGTH "${_kw_json}" forms)
    math(EXPR _kw_last_form "${_kw_forms} - 1")
    foreach(_kw_f RANGE ${_kw_last_form})
        string(JSON _kw_form MEMBER "${_kw_json}" forms ${_kw_f})
        list(APPEND ${_kw_lists}_FORMS "${_kw_form}")
        set(${_kw_lists}_FORM_IDS_${_kw_form} "")
        string(JSON _kw_count LENGTH "${_kw_json}" forms "${_kw_form}")
        math(EXPR _kw_last "${_kw_count} - 1")
        foreach(_kw_i RANGE ${_kw_last})
            string(JSON _kw_id MEMBER "${_kw_json}" forms "${_kw_form}" ${_kw_i})
            if(NOT _kw_id MATCHES "^[A-Za-z][A-Za-z0-9]*\\.(title|caption|tip)$")
                message(FATAL_ERROR "text table: \"${_kw_id}\" of ${_kw_form} is not <object name>.<title|caption|tip>")
            endif()
            _kettlewise_read_text("${_kw_json}" "forms;${_kw_form}" "${_kw_id}" ${_kw_prefix})
            list(APPEND ${_kw_lists}_FORM_IDS_${_kw_form} "${_kw_id}")
        endforeach()
    endforeach()
    string(JSON _kw_count LENGTH "${_kw_json}" texts)
    math(EXPR _kw_last "${_kw_count} - 1")
    foreach(_kw_i RANGE ${_kw_last})
        string(JSON _kw_id MEMBER "${_kw_json}" texts ${_kw_i})
        _kettlewise_read_text("${_kw_json}" texts "${_kw_id}" ${_kw_prefix})
        list(APPEND ${_kw_lists}_TEXT_IDS "${_kw_id}")
    endforeach()
endmacro()

# The countries that measure in US customary units: a first run in a language
# other than English, from any other country, opens in metric units. The
# window's calculation and the page's head, which decides before the
# calculator has loaded, both take them from here.
set(KETTLEWISE_CUSTOMARY_COUNTRIES US LR MM)

# The languages, from the tables in `dir`: en first, then the others by code
# ("de", "pt_BR"), and each table's file as KETTLEWISE_TABLE_<code>.
macro(kettlewise_find_languages dir)
    # Beside the tables' folder, when the tables are the program's own.
    set(KETTLEWISE_NUMBERS_FILE ${dir}/../mash/numbers.json)
    file(GLOB _kw_tables RELATIVE ${dir} ${dir}/*.json)
    list(SORT _kw_tables)
    set(KETTLEWISE_LANGUAGES en)
    foreach(_kw_table IN LISTS _kw_tables)
        string(REGEX REPLACE "\\.json$" "" _kw_code "${_kw_table}")
        if(NOT _kw_code MATCHES "^[a-z][a-z](_[A-Z][A-Z])?$")
            message(FATAL_ERROR "text table: ${_kw_table} is not named <language>[_<COUNTRY>].json")
        endif()
        if(NOT _kw_code STREQUAL "en")
            list(APPEND KETTLEWISE_LANGUAGES ${_kw_code})
        endif()
        set(KETTLEWISE_TABLE_${_kw_code} ${dir}/${_kw_table})
    endforeach()
endmacro()

# Reads every table kettlewise_find_languages found: English as
# kettlewise_read_texts(<file>), each other language with the prefix
# KETTLEWISE_<code> (whose lists are KETTLEWISE_<code>_FORMS, ...). An id
# English lacks stops the build.
macro(kettlewise_read_languages)
    kettlewise_read_texts(${KETTLEWISE_TABLE_en})
    kettlewise_read_numbers()
    foreach(_kw_code IN LISTS KETTLEWISE_LANGUAGES)
        if(NOT _kw_code STREQUAL "en")
            kettlewise_read_texts(${KETTLEWISE_TABLE_${_kw_code}} KETTLEWISE_${_kw_code})
            set(_kw_ids ${KETTLEWISE_${_kw_code}_TEXT_IDS})
            foreach(_kw_form IN LISTS KETTLEWISE_${_kw_code}_FORMS)
                list(APPEND _kw_ids ${KETTLEWISE_${_kw_code}_FORM_IDS_${_kw_form}})
            endforeach()
            foreach(_kw_id IN LISTS _kw_ids)
                if(NOT DEFINED KETTLEWISE_TEXT_US_${_kw_id})
                    message(FATAL_ERROR "text table: ${_kw_code}.json has \"${_kw_id}\", which en.json has not")
                endif()
            endforeach()
        endif()
    endforeach()
endmacro()

# The numbers shown as texts but never translated (calc/mash/numbers.json),
# read as English texts, their ids as KETTLEWISE_NUMBER_IDS: every language
# shows them as English has them. None where that file is not there.
macro(kettlewise_read_numbers)
    set(KETTLEWISE_NUMBER_IDS "")
    if(EXISTS ${KETTLEWISE_NUMBERS_FILE})
        file(READ ${KETTLEWISE_NUMBERS_FILE} _kw_json)
        string(JSON _kw_count LENGTH "${_kw_json}" texts)
        math(EXPR _kw_last "${_kw_count} - 1")
        foreach(_kw_i RANGE ${_kw_last})
            string(JSON _kw_id MEMBER "${_kw_json}" texts ${_kw_i})
            _kettlewise_read_text("${_kw_json}" texts "${_kw_id}" KETTLEWISE_TEXT)
            list(APPEND KETTLEWISE_NUMBER_IDS "${_kw_id}")
        endforeach()
    endif()
endmacro()

# The text of `id` in `code` for the unit system `units` (US or METRIC), or
# the English where that language has none.
function(kettlewise_text_in code id units out)
    if(code STREQUAL "en" OR NOT DEFINED KETTLEWISE_${code}_${units}_${id})
        set(${out} "${KETTLEWISE_TEXT_${units}_${id}}" PARENT_SCOPE)
    else()
        set(${out} "${KETTLEWISE_${code}_${units}_${id}}" PARENT_SCOPE)
    endif()
endfunction()

# The text escaped for HTML or XML, in an element or a double-quoted attribute.
function(kettlewise_escape_markup text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes a generated file only when its content changes, so that nothing
# rebuilds for a table that did not.
function(kettlewise_write_if_changed file content)
    if(EXISTS ${file})
        file(READ ${file} written)
    endif()
    if(NOT written STREQUAL content)
        file(WRITE ${file} "${content}")
    endif()
endfunction()

# Every id of the English table (after kettlewise_read_texts), the forms' first.
function(kettlewise_english_ids out)
    set(ids "")
    foreach(form IN LISTS KETTLEWISE_FORMS)
        list(APPEND ids ${KETTLEWISE_FORM_IDS_${form}})
    endforeach()
    list(APPEND ids ${KETTLEWISE_TEXT_IDS})
    set(${out} "${ids}" PARENT_SCOPE)
endfunction()

# The translators' files, in translators/ beside the tables (in a folder of
# their own so that no step takes them for a language's table):
#   notes.json             id -> what the text is, and what each %1...%n holds
#   <code>.made-from.json  id -> the digest of the English that language's
#                          text was made from; a text whose English has changed
#                          since is older than its English.
function(kettlewise_made_from_file dir code out)
    set(${out} ${dir}/translators/${code}.made-from.json PARENT_SCOPE)
endfunction()

# Reads a file of one object, id -> text, into <prefix>_IDS and <prefix>_<id>.
# A file that is not there reads as no ids.
macro(kettlewise_read_id_map file prefix)
    set(${prefix}_IDS "")
    if(EXISTS "${file}")
        file(READ "${file}" _kw_map)
        string(JSON _kw_count LENGTH "${_kw_map}")
        if(_kw_count GREATER 0)
            math(EXPR _kw_last "${_kw_count} - 1")
            foreach(_kw_i RANGE ${_kw_last})
                string(JSON _kw_id MEMBER "${_kw_map}" ${_kw_i})
                string(JSON ${prefix}_${_kw_id} GET "${_kw_map}" "${_kw_id}")
                list(APPEND ${prefix}_IDS "${_kw_id}")
            endforeach()
        endif()
    endif()
endmacro()

# The digest of the English text of `id`, both unit systems: short, since it
# only has to tell one wording from the next.
function(kettlewise_english_digest id out)
    string(SHA256 digest "${KETTLEWISE_TEXT_US_${id}}\n${KETTLEWISE_TEXT_METRIC_${id}}")
    string(SUBSTRING "${digest}" 0 12 digest)
    set(${out} ${digest} PARENT_SCOPE)
endfunction()

# How a translation's text of `id` stands to today's English, by the digests
# kettlewise_read_id_map read into <prefix>_IDS and <prefix>_<id>: "current",
# "older" (made from another English) or "unrecorded" (no digest).
function(kettlewise_translation_age id prefix out)
    kettlewise_english_digest(${id} today)
    if(NOT id IN_LIST ${prefix}_IDS)
        set(${out} unrecorded PARENT_SCOPE)
    elseif(${prefix}_${id} STREQUAL today)
        set(${out} current PARENT_SCOPE)
    else()
        set(${out} older PARENT_SCOPE)
    endif()
endfunction()

# Whether the English of `id` takes values (%1, %2, ...) in either unit system.
function(kettlewise_has_place_holders id out)
    if("${KETTLEWISE_TEXT_US_${id}}${KETTLEWISE_TEXT_METRIC_${id}}" MATCHES "%[1-9]")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()
