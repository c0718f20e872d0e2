# Runs CheckTranslations.cmake on a small table and one translation of it per
# case, each a complete German table with one edit, and checks that it passes
# the complete one and names each fault.
# cmake -DCHECKER=CheckTranslations.cmake -DWORK_DIR=... -P CheckTranslationsTest.cmake
cmake_minimum_required(VERSION 3.25)
set(english [=[{"language": "en",
 "forms": {"Form1": {"Form1.title": "Kettlewise", "Label2.caption": "Grain Weight:"}},
 "texts": {"Strike.sentence": {"us": "Add %1 gallons at %2 degrees F.", "metric": "Add %1 litres at %2 degrees C."},
           "BoilTempEditBox.start": {"us": "212", "metric": "100"},
           "Desktop.keywords": "brewing;mash;"}}]=])
set(german [=[{"language": "de",
 "forms": {"Form1": {"Form1.title": "Kettlewise", "Label2.caption": "Malzmenge:"}},
 "texts": {"Strike.sentence": {"us": "Bei %2 Grad F %1 Gallonen", "metric": "Bei %2 Grad C %1 Liter"},
           "BoilTempEditBox.start": {"us": "212", "metric": "100"},
           "Desktop.keywords": "Brauen;Maische;"}}]=])

set(failures "")

# The German table with `from` replaced by `to` must be reported with
# `expected`, or pass when `expected` is empty.
function(check_case name from to expected)
    string(REPLACE "${from}" "${to}" table "${german}")
    set(dir ${WORK_DIR}/${name})
    file(REMOVE_RECURSE ${dir})
    file(WRITE ${dir}/en.json "${english}")
    file(WRITE ${dir}/de.json "${table}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE_DIR=${dir} -P ${CHECKER}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0)
            string(APPEND failures "\n${name}: failed a complete translation:\n${output}")
        endif()
    elseif(result EQUAL 0)
        string(APPEND failures "\n${name}: passed, but should report: ${expected}")
    else()
        string(FIND "${output}" "${expected}" found)
        if(found EQUAL -1)
            string(APPEND failures "\n${name}: reports\n${output}\nnot\n${expected}")
        endif()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

check_case(complete "" "" "")
check_case(missing [=[, "Label2.caption": "Malzmenge:"]=] ""
    "de.json: Label2.caption is missing")
check_case(empty [=["Malzmenge:"]=] [=[" "]=]
    "de.json: Label2.caption (us) is empty")
check_case(stillEnglish "Malzmenge:" "Grain Weight:"
    "de.json: Label2.caption (us) is still the English: Grain Weight:")
check_case(metricStillEnglish "Bei %2 Grad C %1 Liter" "Add %1 litres at %2 degrees C."
    "de.json: Strike.sentence (metric) is still the English: Add %1 litres at %2 degrees C.")
check_case(lostPlaceHolder "Grad C %1 Liter" "Grad C Liter"
    "de.json: Strike.sentence (metric) has place holders [%2], not [%1 %2]")
check_case(changedPlaceHolder "Bei %2 Grad F" "Bei %3 Grad F"
    "de.json: Strike.sentence (us) has place holders [%1 %3], not [%1 %2]")
check_case(numberChanged [=["metric": "100"]=] [=["metric": "100,0"]=]
    "de.json: BoilTempEditBox.start (metric) is read as a number: 100, not 100,0")
check_case(wrongLanguage [=["language": "de"]=] [=["language": "fr"]=]
    "de.json: \"language\" is \"fr\", not \"de\"")
check_case(extraId [=["Form1.title"]=] [=["Label9.caption": "x", "Form1.title"]=]
    "de.json has \"Label9.caption\", which en.json has not")
check_case(idTwice [=["Desktop.keywords": "Brauen;Maische;"]=]
    [=["Desktop.keywords": "Brauen;", "Desktop.keywords": "Brauen;Maische;"]=]
    "the id \"Desktop.keywords\" is there twice")

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "CheckTranslations.cmake:${failures}")
endif()
