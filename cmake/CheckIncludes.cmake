# Refuses an include that points up the layers, a library's header in one of ours, and a log call in Korean. Run with
# cmake -P.

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH root)

function(refuse folder files pattern reason)
  execute_process(COMMAND grep -rnE --include=${files} "^#include ${pattern}" src/${folder}
                  WORKING_DIRECTORY ${root} OUTPUT_VARIABLE found ERROR_QUIET)
  if(found)
    message(SEND_ERROR "${reason}:\n${found}")
  endif()
endfunction()

set(upward "Includes point one way (engine <- platform <- framework <- game <- app)")
refuse(engine * "\"(platform|framework|game|backend|app)/" "${upward}")
refuse(platform * "\"(framework|game|backend|app)/" "${upward}")
refuse(framework * "\"(game|backend|app|platform/desktop)/" "${upward}")
refuse(game * "\"(backend|app|platform/desktop)/" "${upward}")
refuse(backend * "\"(platform|framework|game|app)/" "${upward}")
# The server links the engine's core and io alone: they include nothing of its scenes and media, and no media library.
# The files of io/ that belong to the rest of the engine (CMakeLists.txt names them) are left out.
set(media "\"engine/(scene|ui|render|text|audio|animation)/|\"engine/io/(Assets|Clipboard|Http)\\.h|<(SDL|GLES|EGL|ft2build|freetype|hb|png|libav|libsw|pugixml|curl)")
execute_process(COMMAND grep -rnE --exclude=Assets.* --exclude=Clipboard.* --exclude=Http.* "^#include (${media})"
                        src/engine/core src/engine/io
                WORKING_DIRECTORY ${root} OUTPUT_VARIABLE found ERROR_QUIET)
if(found)
  message(SEND_ERROR "The engine's core and io stand without its media:\n${found}")
endif()
foreach(layer framework game)
  refuse(${layer} * "<(SDL|GLES|EGL|nlohmann|pugixml|sqlite3|libpq|curl|openssl|httplib)" "Libraries stay in the layer that wraps them")
endforeach()
# The HTTP library's classes change size with the macros that it was built with, which only the backend and the tests
# are compiled with.
foreach(layer engine platform app)
  refuse(${layer} * "<httplib" "The HTTP library is used by the backend alone")
endforeach()

# The log is read by developers of any language, so it is in English whatever the player's language is. A Korean text
# in a log call is refused (a translated text that is logged comes from the content, not from here).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 grep -rnP --include=*.cpp --include=*.h
                        "Log::(Trace|Debug|Info|Warning|Error)\\(.*[\\x{AC00}-\\x{D7A3}]" src tools
                WORKING_DIRECTORY ${root} OUTPUT_VARIABLE found ERROR_QUIET)
if(found)
  message(SEND_ERROR "The log is in English:\n${found}")
endif()
