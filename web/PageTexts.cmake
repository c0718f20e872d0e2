# Fills a page template's {{id}} with the US text of that id from the text
# table, so that the page is painted with the window's texts before its scripts
# run. Texts are escaped for the output's kind: JSON for the manifest
# (.webmanifest), HTML for the rest. An id the table lacks, or a {{ or }} left
# over, stops the build, naming it.
include(${CMAKE_CURRENT_LIST_DIR}/../calc/texts/TextTable.cmake)

function(kettlewise_fill_page_texts table template output)
    kettlewise_read_texts(${table})
    file(READ ${template} page)
    string(REGEX MATCHALL "{{[^{}]*}}" placeholders "${page}")
    list(REMOVE_DUPLICATES placeholders)
    foreach(placeholder IN LISTS placeholders)
        string(REGEX REPLACE "^{{(.*)}}$" "\\1" id "${placeholder}")
        if(NOT DEFINED KETTLEWISE_TEXT_US_${id})
            message(FATAL_ERROR "${template}: ${placeholder} names no text of ${table}")
        endif()
        set(text "${KETTLEWISE_TEXT_US_${id}}")
        if(output MATCHES "\\.webmanifest$")
            string(REPLACE "\\" "\\\\" text "${text}")
            string(REPLACE "\"" "\\\"" text "${text}")
        else()
            string(REPLACE "&" "&amp;" text "${text}")
            string(REPLACE "<" "&lt;" text "${text}")
            string(REPLACE ">" "&gt;" text "${text}")
            string(REPLACE "\"" "&quot;" text "${text}")
        endif()
        string(REPLACE "${placeholder}" "${text}" page "${page}")
    endforeach()
    if(page MATCHES "({{|}})")
        message(FATAL_ERROR "${template}: a ${CMAKE_MATCH_1} is left that fills no text")
    endif()
    kettlewise_write_if_changed(${output} "${page}")
endfunction()
