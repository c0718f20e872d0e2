# Marks texts of translations as made from today's English, once a translator
# has checked them against it: writes the English's digest of each into
# translators/<code>.made-from.json.
#   cmake -DLANGUAGES="de;fr" -DIDS="Strike.sentence;Tun.result" -P calc/texts/translators/MarkReviewed.cmake
# LANGUAGES defaults to every translation. Without IDS it records only the
# texts that have no digest yet (a text that came with its translations) and
# drops the digests of ids en.json no longer has: a text already recorded is
# marked only when named, so that a changed English stays reported until a
# translator has seen it. TABLE_DIR defaults to the tables beside this script.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../TextTable.cmake)
if(NOT DEFINED TABLE_DIR)
    get_filename_component(TABLE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()

kettlewise_find_languages(${TABLE_DIR})
kettlewise_read_languages()
kettlewise_english_ids(english_ids)
list(SORT english_ids)
if(NOT DEFINED LANGUAGES)
    set(LANGUAGES ${KETTLEWISE_LANGUAGES})
    list(REMOVE_ITEM LANGUAGES en)
endif()
foreach(id IN LISTS IDS)
    if(NOT id IN_LIST english_ids)
        message(FATAL_ERROR "${id} is not an id of en.json")
    endif()
endforeach()

foreach(code IN LISTS LANGUAGES)
    if(code STREQUAL "en" OR NOT code IN_LIST KETTLEWISE_LANGUAGES)
        message(FATAL_ERROR "${code} is not a translation in ${TABLE_DIR}")
    endif()
    kettlewise_made_from_file(${TABLE_DIR} ${code} file)
    kettlewise_read_id_map(${file} made_from)
    set(lines "")
    set(marked 0)
    foreach(id IN LISTS english_ids)
        if(NOT DEFINED KETTLEWISE_${code}_US_${id})
            if(id IN_LIST IDS)
                message(FATAL_ERROR "${code}.json has no text of ${id} to mark")
            endif()
            continue()
        endif()
        if(id IN_LIST IDS OR NOT id IN_LIST made_from_IDS)
            kettlewise_english_digest(${id} digest)
            math(EXPR marked "${marked} + 1")
        else()
            set(digest ${made_from_${id}})
        endif()
        list(APPEND lines "  \"${id}\": \"${digest}\"")
    endforeach()
    list(JOIN lines ",\n" members)
    kettlewise_write_if_changed(${file} "{\n${members}\n}\n")
    message(STATUS "${code}: ${marked} texts marked as made from today's English")
endforeach()
