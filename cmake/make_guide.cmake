# Writes the player's guide: the HTML template with the version and the
# screenshot (as a data: address, base64) filled in.
#   cmake -DTEMPLATE=<.html.in> -DIMAGE=<.png> -DVERSION=<text> -DOUTPUT=<.html> -P make_guide.cmake
foreach(var TEMPLATE IMAGE VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_guide.cmake: ${var} is not set")
  endif()
endforeach()
execute_process(COMMAND base64 -w 0 ${IMAGE} OUTPUT_VARIABLE TW_SCREENSHOT_BASE64
                RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR TW_SCREENSHOT_BASE64 STREQUAL "")
  message(FATAL_ERROR "make_guide.cmake: could not encode ${IMAGE}")
endif()
set(TW_VERSION "${VERSION}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY NEWLINE_STYLE CRLF)
