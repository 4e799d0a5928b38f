# The program finds its data beside itself. The build folder gets a copy, so that running the
# program never writes into the checkout, and the install step lays out the same files.

file(GLOB_RECURSE library_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} lib/*)
file(GLOB top_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} *.ini.default *-Guide.txt)

foreach(file IN LISTS library_files top_files)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${PROJECT_BINARY_DIR}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/${file}
    COMMENT "Copying ${file}")
  list(APPEND copied_files ${PROJECT_BINARY_DIR}/${file})
endforeach()
add_custom_target(program_data DEPENDS ${copied_files})
add_dependencies(cavrune program_data)

install(TARGETS cavrune DESTINATION .)
install(FILES ${top_files} DESTINATION .)
install(DIRECTORY lib DESTINATION .)
