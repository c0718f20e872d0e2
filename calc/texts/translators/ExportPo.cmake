# Writes one translation as a gettext .po file, for translators' tools: a
# message per text (one per unit system where the English differs) with the
# id as its context, the note as its comment, and "fuzzy" where the
# translation is older than its English or has no digest. Only an export: the
# tables stay the source, and a translator's changes go back into them.
#   cmake -DLANGUAGE=de -DOUTPUT=de.po -P calc/texts/translators/ExportPo.cmake
# TABLE_DIR defaults to the tables beside this script.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../TextTable.cmake)
if(NOT DEFINED TABLE_DIR)
    get_filename_component(TABLE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
if(NOT DEFINED LANGUAGE OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "usage: cmake -DLANGUAGE=<code> -DOUTPUT=<file.po> -P ExportPo.cmake")
endif()

kettlewise_find_languages(${TABLE_DIR})
if(LANGUAGE STREQUAL "en" OR NOT LANGUAGE IN_LIST KETTLEWISE_LANGUAGES)
    message(FATAL_ERROR "${LANGUAGE} is not a translation in ${TABLE_DIR}")
endif()
kettlewise_read_languages()
kettlewise_english_ids(english_ids)
kettlewise_read_id_map(${TABLE_DIR}/translators/notes.json note)
kettlewise_made_from_file(${TABLE_DIR} ${LANGUAGE} made_from_file)
kettlewise_read_id_map(${made_from_file} made_from)

# The text as a quoted .po string.
function(_kettlewise_po_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

string(CONCAT po "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Kettlewise\\n\"\n\"Language: ${LANGUAGE}\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n")
foreach(id IN LISTS english_ids)
    set(flags "")
    kettlewise_english_digest(${id} today)
    if(NOT id IN_LIST made_from_IDS OR NOT made_from_${id} STREQUAL today)
        list(APPEND flags fuzzy)
    endif()
    if("${KETTLEWISE_TEXT_US_${id}}${KETTLEWISE_TEXT_METRIC_${id}}" MATCHES "%[1-9]")
        list(APPEND flags qt-format)
    endif()
    set(systems US)
    set(contexts ${id})
    if(NOT KETTLEWISE_TEXT_US_${id} STREQUAL KETTLEWISE_TEXT_METRIC_${id})
        list(APPEND systems METRIC)
        set(contexts "${id} (us)" "${id} (metric)")
    endif()
    foreach(units context IN ZIP_LISTS systems contexts)
        set(english "${KETTLEWISE_TEXT_${units}_${id}}")
        if(english STREQUAL "")
            continue()
        endif()
        # A text the translation lacks is an empty msgstr, still to translate.
        set(translated "${KETTLEWISE_${LANGUAGE}_${units}_${id}}")
        string(APPEND po "\n")
        if(id IN_LIST note_IDS)
            string(APPEND po "#. ${note_${id}}\n")
        endif()
        if(flags)
            list(JOIN flags ", " joined)
            string(APPEND po "#, ${joined}\n")
        endif()
        _kettlewise_po_string("${english}" english)
        _kettlewise_po_string("${translated}" translated)
        string(APPEND po "msgctxt \"${context}\"\nmsgid ${english}\nmsgstr ${translated}\n")
    endforeach()
endforeach()
file(WRITE ${OUTPUT} "${po}")
