# The user manual the help menu's «Руководство пользователя» (F1) opens:
# docs/manual/NN-*.md and their pictures in docs/manual/images made by pandoc
# into "<title> <major>.<minor>.docx" in the program folder. The name is the
# one the program looks for (Commun::ProgramTitleMajorMinor; a test compares).
set(TOVRIN_PROGRAM_TITLE "Товрин")
set(minor "${PROJECT_VERSION_MINOR}")
string(LENGTH "${minor}" length)
if(length LESS 2)
  set(minor "0${minor}")
endif()
set(TOVRIN_MANUAL_FILE "${TOVRIN_PROGRAM_TITLE} ${PROJECT_VERSION_MAJOR}.${minor}.docx")
set(TOVRIN_MANUAL_PATH "${CMAKE_BINARY_DIR}/${TOVRIN_MANUAL_FILE}")

find_program(PANDOC pandoc)
if(NOT PANDOC)
  message(WARNING "pandoc not found (scripts/install-deps.sh installs it): the user manual is not built")
  return()
endif()
set(manual_dir ${CMAKE_SOURCE_DIR}/docs/manual)
file(GLOB manual_chapters CONFIGURE_DEPENDS ${manual_dir}/[0-9][0-9]-*.md)
list(SORT manual_chapters)
file(GLOB manual_images CONFIGURE_DEPENDS ${manual_dir}/images/*.png)
add_custom_command(OUTPUT ${TOVRIN_MANUAL_PATH}
                   COMMAND ${PANDOC} --from markdown --to docx --resource-path=${manual_dir}
                           --metadata lang=ru-RU -o ${TOVRIN_MANUAL_PATH} ${manual_chapters}
                   DEPENDS ${manual_chapters} ${manual_images}
                   WORKING_DIRECTORY ${manual_dir}
                   COMMENT "The user manual ${TOVRIN_MANUAL_FILE}"
                   VERBATIM)
add_custom_target(manual ALL DEPENDS ${TOVRIN_MANUAL_PATH})
