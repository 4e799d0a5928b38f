# The bitmap fonts that the program ships are made at build time, by tools/fonts/make_font, from
# the X fonts of the build machine. Their licences are installed beside them.

set(font_sources /usr/share/fonts/X11/misc)
set(font_folder ${PROJECT_BINARY_DIR}/lib/xtra/font)

add_executable(make_font tools/fonts/make_font.cpp)
target_link_libraries(make_font PRIVATE PkgConfig::FreeType)
set_target_properties(make_font PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

# Face, source, cell width and height. A source smaller than the cell is centred in it.
set(program_fonts
    "5X8 5x8 5 8"
    "6X10 6x10 6 10"
    "8X13 8x13 8 13"
    "9X15 9x15 9 15"
    "10X14X ter-u14n_unicode 10 14"
    "12X18X ter-u18n_unicode 12 18"
    "16X24X ter-u24n_unicode 16 24")

set(font_outputs "")
foreach(row IN LISTS program_fonts)
  separate_arguments(fields UNIX_COMMAND "${row}")
  list(GET fields 0 face)
  list(GET fields 1 source)
  list(GET fields 2 width)
  list(GET fields 3 height)
  set(source_file ${font_sources}/${source}.pcf.gz)
  if(NOT EXISTS ${source_file})
    message(FATAL_ERROR "Missing ${source_file}: install xfonts-base and xfonts-terminus")
  endif()
  add_custom_command(
    OUTPUT ${font_folder}/${face}.FON
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_folder}
    COMMAND make_font ${source_file} ${width} ${height} ${face} ${font_folder}/${face}.FON
    DEPENDS make_font ${source_file}
    COMMENT "Making font ${face}")
  list(APPEND font_outputs ${font_folder}/${face}.FON)
endforeach()

foreach(package xfonts-base xfonts-terminus)
  add_custom_command(
    OUTPUT ${font_folder}/LICENSE.${package}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/${package}/copyright
            ${font_folder}/LICENSE.${package}
    DEPENDS /usr/share/doc/${package}/copyright)
  list(APPEND font_outputs ${font_folder}/LICENSE.${package})
endforeach()

add_custom_target(font_files DEPENDS ${font_outputs})
add_dependencies(program_data font_files)
install(FILES ${font_outputs} DESTINATION lib/xtra/font)
