# Checks that every translation in TABLE_DIR is complete: every id of en.json
# there, none empty, none still the English where a translator should have
# written something (numbers and the names below excepted), every place holder
# of the English kept, none of the numbers of ../mash/numbers.json, the file's
# "language" its own name, and each text made from today's English (the digest
# in translators/<code>.made-from.json). Also that every English text with
# place holders has a note in translators/notes.json, and that no note or
# digest names an id en.json lacks. Prints each problem and fails when there
# is one.
# cmake -DTABLE_DIR=calc/texts -P CheckTranslations.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../../calc/texts/TextTable.cmake)

# Texts that read the same in every language: the program's name, the About
# box's date, the "OK" most languages write as English does, and the units'
# symbols. <code>:<id> allows one language alone.
set(kettlewise_same_as_english
    Form1.title Name.caption Version.caption OKButton.caption ErrorBoxOKButton.caption
    UnitsButton.caption Unit.temperature Unit.weight Unit.thickness Unit.volume)


kettlewise_find_languages(${TABLE_DIR})
kettlewise_read_languages()
kettlewise_english_ids(english_ids)

# "%2 to %1" -> "%1;%2": the place holders, sorted.
function(_kettlewise_place_holders text out)
    string(REGEX MATCHALL "%[1-9]" found "${text}")
    list(SORT found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# One line per problem; a string, not a list, since texts hold semicolons.
set(problems "")

# Ids a translators' file names that en.json lacks.
function(_kettlewise_check_known_ids file ids)
    foreach(id IN LISTS ids)
        if(NOT id IN_LIST english_ids)
            string(APPEND problems "\n${file}: ${id} is not an id of en.json")
        endif()
    endforeach()
    set(problems "${problems}" PARENT_SCOPE)
endfunction()

kettlewise_read_id_map(${TABLE_DIR}/translators/notes.json KETTLEWISE_NOTE)
_kettlewise_check_known_ids(translators/notes.json "${KETTLEWISE_NOTE_IDS}")
foreach(id IN LISTS english_ids)
    kettlewise_has_place_holders(${id} takes_values)
    if(takes_values AND NOT id IN_LIST KETTLEWISE_NOTE_IDS)
        string(APPEND problems "\ntranslators/notes.json: ${id} has place holders and no note of what they hold")
    endif()
endforeach()
set(out_of_date "")
foreach(code IN LISTS KETTLEWISE_LANGUAGES)
    if(code STREQUAL "en")
        continue()
    endif()
    file(READ ${KETTLEWISE_TABLE_${code}} json)
    string(JSON named ERROR_VARIABLE no_name GET "${json}" language)
    if(NOT named STREQUAL code)
        string(APPEND problems "\n${code}.json: \"language\" is \"${named}\", not \"${code}\"")
    endif()
    kettlewise_made_from_file(${TABLE_DIR} ${code} made_from_file)
    kettlewise_read_id_map(${made_from_file} made_from)
    _kettlewise_check_known_ids(translators/${code}.made-from.json "${made_from_IDS}")
    # The numbers are shown as they stand in every language: none is translated.
    foreach(id IN LISTS KETTLEWISE_NUMBER_IDS)
        if(DEFINED KETTLEWISE_${code}_US_${id})
            string(APPEND problems
                "\n${code}.json: ${id} is a number of mash/numbers.json, which no translation holds")
        endif()
    endforeach()
    foreach(id IN LISTS english_ids)
        if(NOT DEFINED KETTLEWISE_${code}_US_${id})
            string(APPEND problems "\n${code}.json: ${id} is missing")
            continue()
        endif()
        kettlewise_translation_age(${id} made_from age)
        if(age STREQUAL "unrecorded")
            string(APPEND problems "\n${code}.json: ${id} has no digest of the English it was made from")
            list(APPEND out_of_date ${code})
        elseif(age STREQUAL "older")
            string(APPEND problems "\n${code}.json: ${id} is older than its English")
            list(APPEND out_of_date ${code})
        endif()
        set(systems US)
        if(NOT KETTLEWISE_TEXT_US_${id} STREQUAL KETTLEWISE_TEXT_METRIC_${id}
           OR NOT KETTLEWISE_${code}_US_${id} STREQUAL KETTLEWISE_${code}_METRIC_${id})
            list(APPEND systems METRIC)
        endif()
        foreach(units IN LISTS systems)
            set(english "${KETTLEWISE_TEXT_${units}_${id}}")
            set(text "${KETTLEWISE_${code}_${units}_${id}}")
            string(TOLOWER ${units} system)
            string(STRIP "${text}" stripped)
            if(stripped STREQUAL "" AND NOT english STREQUAL "")
                string(APPEND problems "\n${code}.json: ${id} (${system}) is empty")
            elseif(text STREQUAL english AND english MATCHES "[A-Za-z]"
                   AND NOT id IN_LIST kettlewise_same_as_english
                   AND NOT "${code}:${id}" IN_LIST kettlewise_same_as_english)
                string(APPEND problems "\n${code}.json: ${id} (${system}) is still the English: ${english}")
            endif()
            _kettlewise_place_holders("${english}" wanted)
            _kettlewise_place_holders("${text}" kept)
            if(NOT kept STREQUAL wanted)
                string(REPLACE ";" " " wanted "${wanted}")
                string(REPLACE ";" " " kept "${kept}")
                string(APPEND problems
                    "\n${code}.json: ${id} (${system}) has place holders [${kept}], not [${wanted}]")
            endif()
        endforeach()
    endforeach()
endforeach()

if(NOT out_of_date STREQUAL "")
    list(REMOVE_DUPLICATES out_of_date)
    string(APPEND problems "\nOnce a text fits today's English, mark it reviewed (docs/texts.md):"
        "\n  cmake -DLANGUAGES=\"${out_of_date}\" -DIDS=\"<id>;...\" -P calc/texts/translators/MarkReviewed.cmake")
endif()
if(NOT problems STREQUAL "")
    # NOTICE prints the lines as they are; an error's text would be wrapped.
    message(NOTICE "The translations are not complete:${problems}")
    message(FATAL_ERROR "${TABLE_DIR}: translations not complete")
endif()
list(LENGTH KETTLEWISE_LANGUAGES count)
message(STATUS "${count} languages, every text in each")
