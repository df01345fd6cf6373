# The user manual the help menu's «Руководство пользователя» (F1) opens:
# docs/manual/NN-*.md made by pandoc into "<title> <major>.<minor>.docx" in
# the program folder, on A4 pages with its contents after the title. The
# name is the one the program looks for (Commun::ProgramTitleMajorMinor; a
# test compares). Its pictures are made by the build from the windows as
# built (scripts/manual-screenshots.sh) in manual/images.
set(TOVRIN_PROGRAM_TITLE "Товрин")
set(minor "${PROJECT_VERSION_MINOR}")
string(LENGTH "${minor}" length)
if(length LESS 2)
  set(minor "0${minor}")
endif()
set(TOVRIN_MANUAL_FILE "${TOVRIN_PROGRAM_TITLE} ${PROJECT_VERSION_MAJOR}.${minor}.docx")
set(TOVRIN_MANUAL_PATH "${CMAKE_BINARY_DIR}/${TOVRIN_MANUAL_FILE}")
# The pictures and, beside each, the texts it shows.
set(TOVRIN_MANUAL_IMAGES "${CMAKE_BINARY_DIR}/manual/images")

find_program(PANDOC pandoc)
if(NOT PANDOC)
  message(WARNING "pandoc not found (scripts/install-deps.sh installs it): the user manual is not built")
  return()
endif()
# The contents' page numbers come from the manual as the office suite prints it.
find_program(SOFFICE soffice)
find_program(PDFTOTEXT pdftotext)
set(manual_dir ${CMAKE_SOURCE_DIR}/docs/manual)
file(GLOB manual_chapters CONFIGURE_DEPENDS ${manual_dir}/[0-9][0-9]-*.md)
list(SORT manual_chapters)

set(manual_reference "${CMAKE_BINARY_DIR}/manual/reference.docx")
add_custom_command(
  OUTPUT ${manual_reference}
  COMMAND ${CMAKE_COMMAND} -DPANDOC=${PANDOC} -DOUTPUT=${manual_reference}
          -DWORK=${CMAKE_BINARY_DIR}/manual/reference -P ${CMAKE_SOURCE_DIR}/cmake/ManualReference.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/ManualReference.cmake
  COMMENT "The user manual's page"
  VERBATIM)

# What the demo the pictures are taken on is made of.
file(GLOB_RECURSE manual_demo CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(manual_images_made "${CMAKE_BINARY_DIR}/manual/images.made")
add_custom_command(
  OUTPUT ${manual_images_made}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/manual-screenshots.sh ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${manual_images_made}
  DEPENDS tovrin tovrin-manual-shots tovrin-host ${CMAKE_SOURCE_DIR}/scripts/manual-screenshots.sh
          ${CMAKE_SOURCE_DIR}/scripts/demo.sh ${manual_demo}
  COMMENT "The user manual's pictures"
  VERBATIM)

add_custom_command(
  OUTPUT ${TOVRIN_MANUAL_PATH}
  COMMAND
    ${CMAKE_COMMAND} -DPANDOC=${PANDOC} -DSOFFICE=$<$<BOOL:${SOFFICE}>:${SOFFICE}>
    -DPDFTOTEXT=$<$<BOOL:${PDFTOTEXT}>:${PDFTOTEXT}> -DCHAPTERS=${manual_dir} -DIMAGES=${CMAKE_BINARY_DIR}/manual
    -DREFERENCE=${manual_reference} -DOUTPUT=${TOVRIN_MANUAL_PATH} -DWORK=${CMAKE_BINARY_DIR}/manual/build -P
    ${CMAKE_SOURCE_DIR}/cmake/ManualBuild.cmake
  DEPENDS ${manual_chapters} ${manual_images_made} ${manual_reference} ${CMAKE_SOURCE_DIR}/cmake/ManualBuild.cmake
  COMMENT "The user manual ${TOVRIN_MANUAL_FILE}"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${TOVRIN_MANUAL_PATH})
