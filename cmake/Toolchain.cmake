# Compiler flags, the compiler cache and the precompiled header.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "g++ before 13 destroys temporaries in co_await expressions twice. Use clang-19: see CMakePresets.json.")
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_RELEASE "")

# GAME_LEVEL optimises the bulk of the code; ENGINE_LEVEL the loops that run every frame.
set(language_flags -std=c++20 -ffp-contract=off -fPIE -g1)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(GAME_LEVEL -O2)
  set(ENGINE_LEVEL -O2)
else()
  set(GAME_LEVEL -O0)
  set(ENGINE_LEVEL -O1)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
  list(APPEND language_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The checked copies of the standard library's inline functions stay inside each program. Exported, they would stand
  # in for the libraries' own copies, and check objects of the web engine, which is built without type information, as
  # if they had it: its shared pointers would end the program as bad casts.
  list(APPEND language_flags -fvisibility-inlines-hidden)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  list(APPEND language_flags -D_GLIBCXX_ASSERTIONS)
endif()
# libstdc++ 12 calls a function that it has deprecated from inside std::stable_sort, and clang reports that.
add_compile_options(${language_flags} -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
                    -Wno-sign-compare -Wno-deprecated-declarations -fdebug-compilation-dir=.)
add_link_options(-fuse-ld=mold -pthread)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Compiles `target` at an optimisation level, with the precompiled header. The header is compiled into the user's cache
# folder under a digest of all that it depends on; one inside the build folder would carry that folder's path, and no
# two checkouts could share the compiler cache.
function(quayside_compile target level)
  target_compile_options(${target} PRIVATE ${level})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(source ${CMAKE_SOURCE_DIR}/cmake/Precompiled.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  file(TIMESTAMP /usr/include/stdlib.h libc_date)
  string(MD5 digest "${text} ${language_flags} ${level} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION} ${libc_date}")
  set(folder ${CMAKE_BINARY_DIR}/precompiled/${digest})
  if(DEFINED ENV{HOME})
    set(folder $ENV{HOME}/.cache/quayside-build/${digest})
  endif()
  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  if(NOT EXISTS ${folder}/Precompiled.pch)
    file(WRITE ${folder}/Precompiled.h "${text}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${language_flags} ${level} -fpch-instantiate-templates
                            -Xclang -fno-pch-timestamp -x c++-header ${folder}/Precompiled.h -o ${folder}/Precompiled.pch
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${folder}/Precompiled.pch")
endfunction()
