# Runs CheckTranslations.cmake on a small table and one translation of it per
# case, each the complete German table, its notes and the digests
# MarkReviewed.cmake records for it, with one edit, and checks that it passes
# the complete one and names each fault; and that ExportPo.cmake writes the
# German as gettext messages.
# cmake -DCHECKER=CheckTranslations.cmake -DTRANSLATORS_DIR=calc/texts/translators
#       -DWORK_DIR=... -P CheckTranslationsTest.cmake
cmake_minimum_required(VERSION 3.25)
set(english [=[{"language": "en",
 "forms": {"Form1": {"Form1.title": "Kettlewise", "Label2.caption": "Grain Weight:"}},
 "texts": {"Strike.sentence": {"us": "Add %1 gallons at %2 degrees F.", "metric": "Add %1 litres at %2 degrees C."},
           "Desktop.keywords": "brewing;mash;"}}]=])
set(german [=[{"language": "de",
 "forms": {"Form1": {"Form1.title": "Kettlewise", "Label2.caption": "Malzmenge:"}},
 "texts": {"Strike.sentence": {"us": "Bei %2 Grad F %1 Gallonen", "metric": "Bei %2 Grad C %1 Liter"},
           "Desktop.keywords": "Brauen;Maische;"}}]=])
# The numbers beside the tables' folder, shown as English has them in every language.
set(numbers [=[{"texts": {"BoilTempEditBox.start": {"us": "212", "metric": "100"}}}]=])

set(notes [=[{"Strike.sentence": "%1 the volume, %2 the temperature.",
 "Label2.caption": "Caption of the grain weight field."}]=])
set(mark_reviewed ${TRANSLATORS_DIR}/MarkReviewed.cmake)

set(failures "")

# Writes the complete tables into `dir` and records the German's digests.
function(write_tables dir)
    file(REMOVE_RECURSE ${dir})
    file(WRITE ${dir}/en.json "${english}")
    file(WRITE ${dir}/de.json "${german}")
    file(WRITE ${dir}/translators/notes.json "${notes}")
    file(WRITE ${dir}/../mash/numbers.json "${numbers}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE_DIR=${dir} -P ${mark_reviewed}
        COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
endfunction()

# The files of the complete tables (the two tables when `files` is
# "en.json;de.json") with `from` replaced by `to`, then MarkReviewed.cmake run
# as `mark` says (none; "unrecorded": without IDS; else the ids to mark), must
# be reported with each line of `expected`, or pass when `expected` is empty.
function(check_case name files from to mark expected)
    set(dir ${WORK_DIR}/${name})
    write_tables(${dir})
    foreach(file IN LISTS files)
        file(READ ${dir}/${file} table)
        string(FIND "${table}" "${from}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${name}: ${file} holds no ${from}")
        endif()
        string(REPLACE "${from}" "${to}" table "${table}")
        file(WRITE ${dir}/${file} "${table}")
    endforeach()
    if(mark STREQUAL "unrecorded")
        execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE_DIR=${dir} -P ${mark_reviewed}
            COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    elseif(NOT mark STREQUAL "none")
        execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE_DIR=${dir} -DIDS=${mark} -P ${mark_reviewed}
            COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE_DIR=${dir} -P ${CHECKER}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0)
            string(APPEND failures "\n${name}: failed a complete translation:\n${output}")
        endif()
    elseif(result EQUAL 0)
        string(APPEND failures "\n${name}: passed, but should report: ${expected}")
    endif()
    foreach(line IN LISTS expected)
        string(FIND "${output}" "${line}" found)
        if(found EQUAL -1)
            string(APPEND failures "\n${name}: reports\n${output}\nnot\n${line}")
        endif()
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The German table's gaps.
check_case(complete de.json "Malzmenge:" "Malzmenge:" none "")
check_case(missing de.json [=[, "Label2.caption": "Malzmenge:"]=] "" none
    "de.json: Label2.caption is missing")
check_case(empty de.json [=["Malzmenge:"]=] [=[" "]=] none
    "de.json: Label2.caption (us) is empty")
check_case(stillEnglish de.json "Malzmenge:" "Grain Weight:" none
    "de.json: Label2.caption (us) is still the English: Grain Weight:")
check_case(metricStillEnglish de.json "Bei %2 Grad C %1 Liter" "Add %1 litres at %2 degrees C." none
    "de.json: Strike.sentence (metric) is still the English: Add %1 litres at %2 degrees C.")
check_case(lostPlaceHolder de.json "Grad C %1 Liter" "Grad C Liter" none
    "de.json: Strike.sentence (metric) has place holders [%2], not [%1 %2]")
check_case(changedPlaceHolder de.json "Bei %2 Grad F" "Bei %3 Grad F" none
    "de.json: Strike.sentence (us) has place holders [%1 %3], not [%1 %2]")
check_case(numberTranslated de.json [=["Desktop.keywords"]=]
    [=["BoilTempEditBox.start": {"us": "212", "metric": "100,0"}, "Desktop.keywords"]=] none
    "de.json: BoilTempEditBox.start is a number of mash/numbers.json, which no translation holds")
check_case(wrongLanguage de.json [=["language": "de"]=] [=["language": "fr"]=] none
    "de.json: \"language\" is \"fr\", not \"de\"")
check_case(extraId de.json [=["Form1.title"]=] [=["Label9.caption": "x", "Form1.title"]=] none
    "de.json has \"Label9.caption\", which en.json has not")
check_case(idTwice de.json [=["Desktop.keywords": "Brauen;Maische;"]=]
    [=["Desktop.keywords": "Brauen;", "Desktop.keywords": "Brauen;Maische;"]=] none
    "the id \"Desktop.keywords\" is there twice")

# English changed after the translation: reported in either unit system until
# the text is marked by name, which marking only the unrecorded does not do.
set(stale_weight "de.json: Label2.caption is older than its English")
check_case(stale en.json "Grain Weight:" "Dry Grain Weight:" none
    "${stale_weight};-DLANGUAGES=\"de\" -DIDS=\"<id>\;...\" -P calc/texts/translators/MarkReviewed.cmake")
check_case(metricStale en.json "Add %1 litres at %2 degrees C." "Add %1 L at %2 degrees C." none
    "de.json: Strike.sentence is older than its English")
check_case(staleAfterMarkingUnrecorded en.json "Grain Weight:" "Dry Grain Weight:" unrecorded
    "${stale_weight}")
check_case(staleMarked en.json "Grain Weight:" "Dry Grain Weight:" Label2.caption "")

# Texts added or removed with their translations: marking the unrecorded
# records the new and drops the gone.
check_case(addedUnrecorded "en.json;de.json" [=["Form1.title"]=] [=["Label3.caption": "1 2", "Form1.title"]=]
    none "de.json: Label3.caption has no digest of the English it was made from")
check_case(addedMarked "en.json;de.json" [=["Form1.title"]=] [=["Label3.caption": "1 2", "Form1.title"]=]
    unrecorded "")
check_case(removedMarked "en.json;de.json" [=["Form1.title": "Kettlewise", ]=] "" unrecorded "")
check_case(digestOfNoId translators/de.made-from.json [=["Label2.caption"]=] [=["Label9.caption"]=] none
    "translators/de.made-from.json: Label9.caption is not an id of en.json;de.json: Label2.caption has no digest")

# The notes: every text with place holders has one, and none is of an id en.json lacks.
check_case(noteMissing translators/notes.json [=["Strike.sentence"]=] [=["Boost.sentence"]=] none
    "translators/notes.json: Strike.sentence has place holders and no note of what they hold;translators/notes.json: Boost.sentence is not an id of en.json")

# The German as gettext messages: the id as context, the note as comment, a
# message per unit system where the English differs, quotes escaped, and
# "fuzzy" where the German is older than its English.
write_tables(${WORK_DIR}/export)
file(READ ${WORK_DIR}/export/en.json table)
string(REPLACE "Grain Weight:" [=[Grain \"Weight\":]=] table "${table}")
file(WRITE ${WORK_DIR}/export/en.json "${table}")
execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE_DIR=${WORK_DIR}/export -DLANGUAGE=de
    -DOUTPUT=${WORK_DIR}/export/de.po -P ${TRANSLATORS_DIR}/ExportPo.cmake COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK_DIR}/export/de.po po)
foreach(message
        [=["Language: de\n"]=]
        [=[#. Caption of the grain weight field.
#, fuzzy
msgctxt "Label2.caption"
msgid "Grain \"Weight\":"
msgstr "Malzmenge:"]=]
        [=[#. %1 the volume, %2 the temperature.
#, qt-format
msgctxt "Strike.sentence (metric)"
msgid "Add %1 litres at %2 degrees C."
msgstr "Bei %2 Grad C %1 Liter"]=]
        [=[
msgctxt "Form1.title"
msgid "Kettlewise"
msgstr "Kettlewise"]=])
    string(FIND "${po}" "${message}" found)
    if(found EQUAL -1)
        string(APPEND failures "\nExportPo.cmake: de.po lacks\n${message}\nin\n${po}")
    endif()
endforeach()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "CheckTranslations.cmake:${failures}")
endif()
