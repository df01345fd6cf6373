# Run as a script (cmake -P): makes the reference document pandoc takes the
# user manual's page from: pandoc's own reference.docx on A4 paper, margins
# 20 mm (10 mm on the right), the page number at the foot of every page,
# each chapter (heading 1) on a new page.
# Arguments: -DPANDOC=<pandoc> -DOUTPUT=<file.docx> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PANDOC}" --print-default-data-file reference.docx OUTPUT_FILE "${WORK}/default.docx"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pandoc gave no reference.docx")
endif()
set(tree "${WORK}/tree")
file(ARCHIVE_EXTRACT INPUT "${WORK}/default.docx" DESTINATION "${tree}")

set(w "http://schemas.openxmlformats.org/wordprocessingml/2006/main")
set(r "http://schemas.openxmlformats.org/officeDocument/2006/relationships")
# A4 in twentieths of a point: 210 x 297 mm; 20 mm = 1134, 10 mm = 567.
set(section
    "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"567\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr>"
)
file(READ "${tree}/word/document.xml" document)
string(FIND "${document}" "<w:sectPr />" at)
if(at LESS 0)
  message(FATAL_ERROR "pandoc's reference.docx has a page set-up of its own")
endif()
string(REPLACE "<w:sectPr />" "${section}" document "${document}")
file(WRITE "${tree}/word/document.xml" "${document}")

file(
  WRITE "${tree}/word/footer1.xml"
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<w:ftr xmlns:w=\"${w}\" xmlns:r=\"${r}\"><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:ftr>\n"
)
file(READ "${tree}/word/_rels/document.xml.rels" rels)
string(
  REPLACE "</Relationships>"
          "<Relationship Type=\"${r}/footer\" Id=\"rIdFooter\" Target=\"footer1.xml\" /></Relationships>" rels
          "${rels}")
file(WRITE "${tree}/word/_rels/document.xml.rels" "${rels}")
file(READ "${tree}/[Content_Types].xml" types)
string(
  REPLACE
    "</Types>"
    "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\" /></Types>"
    types
    "${types}")
file(WRITE "${tree}/[Content_Types].xml" "${types}")

file(READ "${tree}/word/styles.xml" styles)
string(FIND "${styles}" "w:styleId=\"Heading1\"" heading)
if(heading LESS 0)
  message(FATAL_ERROR "pandoc's reference.docx has no heading 1 style")
endif()
string(SUBSTRING "${styles}" ${heading} -1 rest)
string(FIND "${rest}" "<w:pPr>" at)
math(EXPR at "${heading} + ${at} + 7")
string(SUBSTRING "${styles}" 0 ${at} head)
string(SUBSTRING "${styles}" ${at} -1 tail)
set(styles "${head}<w:pageBreakBefore />${tail}")
file(WRITE "${tree}/word/styles.xml" "${styles}")

file(GLOB_RECURSE parts RELATIVE "${tree}" "${tree}/*")
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUTPUT}" --format=zip -- ${parts} WORKING_DIRECTORY "${tree}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the reference document ${OUTPUT} was not written")
endif()
