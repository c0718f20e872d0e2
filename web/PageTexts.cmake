# Fills a page template's placeholders with texts from the text table, so that
# the page is painted with the window's texts before its scripts run:
#   {{id}}         the US text of that id
#   {{metric:id}}  its metric text
#   {{units:id}}   an element's content in both systems: the text when they
#                  agree, else <span data-units-text="us">...</span> and
#                  <span data-units-text="metric">...</span>, of which the page's
#                  styles show the one of its unit system
# Texts are escaped for the output's kind: JSON for the manifest
# (.webmanifest), HTML for the rest. An id the table lacks, or a {{ or }} left
# over, stops the build, naming it.
include(${CMAKE_CURRENT_LIST_DIR}/../calc/texts/TextTable.cmake)

function(_kettlewise_escaped_text text output out)
    if(output MATCHES "\\.webmanifest$")
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
    else()
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        string(REPLACE "\"" "&quot;" text "${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(kettlewise_fill_page_texts table template output)
    kettlewise_read_texts(${table})
    file(READ ${template} page)
    string(REGEX MATCHALL "{{[^{}]*}}" placeholders "${page}")
    list(REMOVE_DUPLICATES placeholders)
    foreach(placeholder IN LISTS placeholders)
        set(form "")
        string(REGEX REPLACE "^{{(.*)}}$" "\\1" id "${placeholder}")
        if(id MATCHES "^(units|metric):(.*)$")
            set(form "${CMAKE_MATCH_1}")
            set(id "${CMAKE_MATCH_2}")
        endif()
        if(NOT DEFINED KETTLEWISE_TEXT_US_${id})
            message(FATAL_ERROR "${template}: ${placeholder} names no text of ${table}")
        endif()
        _kettlewise_escaped_text("${KETTLEWISE_TEXT_US_${id}}" ${output} us)
        _kettlewise_escaped_text("${KETTLEWISE_TEXT_METRIC_${id}}" ${output} metric)
        if(form STREQUAL "metric")
            set(text "${metric}")
        elseif(form STREQUAL "units" AND NOT us STREQUAL metric)
            set(text "<span data-units-text=\"us\">${us}</span>")
            string(APPEND text "<span data-units-text=\"metric\">${metric}</span>")
        else()
            set(text "${us}")
        endif()
        string(REPLACE "${placeholder}" "${text}" page "${page}")
    endforeach()
    if(page MATCHES "({{|}})")
        message(FATAL_ERROR "${template}: a ${CMAKE_MATCH_1} is left that fills no text")
    endif()
    kettlewise_write_if_changed(${output} "${page}")
endfunction()
