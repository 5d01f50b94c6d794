# Compiler warnings, in one place.
#
#  tw_warnings         every target of the build (product, tests, probes, fuzz
#                      drivers): the common set, as errors unless
#                      TW_WARNINGS_AS_ERRORS is off (e.g. for a newer compiler
#                      that finds new things to say).
#  tw_strict_warnings  the product code only (tw_strict_warnings_under): also
#                      shadowed names and implicit narrowing or float/int
#                      conversions, where pixel and point arithmetic could lose
#                      values silently. Clang's -Wconversion also reports every
#                      signed index into a container; that is left out, as
#                      GCC's -Wconversion leaves it out.
#
# C and C++ only: the resource compiler gets none of these.
option(TW_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)

set(tw_code "$<COMPILE_LANGUAGE:C,CXX>")

add_library(tw_warnings INTERFACE)
add_library(tw_strict_warnings INTERFACE)
if(MSVC)
  # /W4 already covers shadowing (C4456-C4459) and narrowing (C4244, C4267);
  # unused parameters (C4100) are allowed, as with GCC and Clang.
  target_compile_options(tw_warnings INTERFACE
    "$<${tw_code}:/W4;/wd4100;/permissive->"
    "$<$<AND:${tw_code},$<BOOL:${TW_WARNINGS_AS_ERRORS}>>:/WX>")
else()
  target_compile_options(tw_warnings INTERFACE
    "$<${tw_code}:-Wall;-Wextra;-Wno-unused-parameter>"
    "$<$<AND:${tw_code},$<BOOL:${TW_WARNINGS_AS_ERRORS}>>:-Werror>")
  target_compile_options(tw_strict_warnings INTERFACE
    "$<${tw_code}:-Wshadow;-Wconversion>"
    "$<$<AND:${tw_code},$<CXX_COMPILER_ID:Clang>>:-Wno-sign-conversion>")
endif()

# Gives tw_strict_warnings to every target defined in `dir` and the folders
# below it.
function(tw_strict_warnings_under dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE tw_strict_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tw_strict_warnings_under("${sub}")
  endforeach()
endfunction()
