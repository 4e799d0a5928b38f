# Language level, warnings and sanitizers, for every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Game text is bytes, and 0xFC to 0xFF have meanings: a plain char must compare equal to them.
add_compile_options(-funsigned-char)
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# g++ 12 reports overlapping copies inside std::string's operator+ that cannot happen (bug 105329).
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# clang, which the fuzz targets need, warns of more than g++: of named constants that nothing reads
# yet, of pointer arithmetic on a literal, and of the deprecated helper that g++ 12's
# std::stable_sort calls. They stay warnings there.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-error=unused-const-variable>
                    $<$<CXX_COMPILER_ID:Clang>:-Wno-error=string-plus-int>
                    $<$<CXX_COMPILER_ID:Clang>:-Wno-error=deprecated-declarations>)

set(CAVRUNE_SANITIZERS "" CACHE STRING "The value of -fsanitize=, or empty for none")
if(CAVRUNE_SANITIZERS)
  add_compile_options(-fsanitize=${CAVRUNE_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${CAVRUNE_SANITIZERS})
endif()

# Neither is needed; both shorten the edit-build loop where they are installed.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_link_options(-fuse-ld=mold)
endif()
