# Run as a script (cmake -P): makes the user manual with pandoc from its
# chapters, the pictures and the reference document, its contents (chapters
# and their sections) right after the title. The contents' page numbers are
# those of the manual printed by the office suite: a first print finds the
# page of every heading, then the manual is made again with them. Without
# the office suite (soffice) or the PDF reader (pdftotext) the contents have
# no page numbers.
# Arguments: -DPANDOC, -DSOFFICE, -DPDFTOTEXT (the programs; the last two may
# be empty), -DCHAPTERS (the chapters' folder), -DIMAGES (the folder holding
# images/), -DREFERENCE (the reference document), -DOUTPUT, -DWORK (scratch).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB chapters "${CHAPTERS}/[0-9][0-9]-*.md")
list(SORT chapters)

# The headings of chapters (level 1) and sections (level 2), in order,
# outside code blocks.
set(titles)
set(levels)
foreach(chapter IN LISTS chapters)
  file(STRINGS "${chapter}" lines ENCODING UTF-8)
  set(code FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^```")
      if(code)
        set(code FALSE)
      else()
        set(code TRUE)
      endif()
    elseif(NOT code AND line MATCHES "^(##?) (.+)$")
      string(LENGTH "${CMAKE_MATCH_1}" level)
      list(APPEND titles "${CMAKE_MATCH_2}")
      list(APPEND levels ${level})
    endif()
  endforeach()
endforeach()
list(LENGTH titles count)
math(EXPR last "${count} - 1")

# The contents as a table without heading: the title (a section's indented),
# its page. A separator longer than a line makes pandoc keep its widths.
function(write_contents file pages)
  string(REPEAT "-" 80 dashes)
  set(text "# Содержание\n\n|   |   |\n|:${dashes}|-----:|\n")
  foreach(i RANGE ${last})
    list(GET titles ${i} title)
    list(GET levels ${i} level)
    list(GET pages ${i} page)
    if(level EQUAL 1)
      set(title "**${title}**")
    else()
      set(title "      ${title}")
    endif()
    string(APPEND text "| ${title} | ${page} |\n")
  endforeach()
  file(WRITE "${file}" "${text}\n")
endfunction()

function(make_manual pages output)
  write_contents("${WORK}/00-contents.md" "${pages}")
  execute_process(
    COMMAND "${PANDOC}" --from markdown --to docx "--resource-path=${IMAGES}" "--reference-doc=${REFERENCE}"
            --metadata lang=ru-RU -o "${output}" "${WORK}/00-contents.md" ${chapters}
    WORKING_DIRECTORY "${CHAPTERS}"
    RESULT_VARIABLE failed
    ERROR_VARIABLE errors)
  if(failed OR errors MATCHES "Could not")
    message(FATAL_ERROR "pandoc did not make the manual: ${errors}")
  endif()
endfunction()

# The page each heading begins on in the PDF's text (pages parted by form
# feeds): a chapter is the first line of its page, a section follows its
# chapter.
function(heading_pages pdf_text result)
  # Brackets and semicolons would part the list of pages elsewhere.
  string(REGEX REPLACE "[][;]" " " text "${pdf_text}")
  string(ASCII 12 form_feed)
  string(REPLACE "${form_feed}" ";" page_texts "${text}")
  list(LENGTH page_texts page_count)
  math(EXPR page_last "${page_count} - 1")
  set(found)
  # The contents come before the first chapter: chapters are looked for
  # after the page that holds its heading «Содержание».
  set(page 1)
  foreach(p RANGE ${page_last})
    list(GET page_texts ${p} page_text)
    if(page_text MATCHES "^[ \n]*Содержание")
      math(EXPR page "${p} + 1")
      break()
    endif()
  endforeach()
  foreach(i RANGE ${last})
    list(GET titles ${i} title)
    list(GET levels ${i} level)
    string(REGEX REPLACE "[][;`*]" " " title "${title}")
    string(REGEX REPLACE " +" " " title "${title}")
    string(STRIP "${title}" title)
    # A short title stands alone on its line; a long one may go on to the
    # next.
    string(LENGTH "${title}" length)
    if(length GREATER 80)
      string(SUBSTRING "${title}" 0 60 line)
    else()
      set(line "${title}\n")
    endif()
    set(at "")
    foreach(p RANGE ${page} ${page_last})
      list(GET page_texts ${p} page_text)
      string(STRIP "${page_text}" page_text)
      string(REGEX REPLACE " +" " " page_text "\n${page_text}\n")
      if(level EQUAL 1)
        string(FIND "${page_text}" "\n${line}" where)
        set(found_here FALSE)
        if(where EQUAL 0)
          set(found_here TRUE)
        endif()
      else()
        string(FIND "${page_text}" "\n${line}" where)
        set(found_here FALSE)
        if(where GREATER_EQUAL 0)
          set(found_here TRUE)
        endif()
      endif()
      if(found_here)
        set(at ${p})
        break()
      endif()
    endforeach()
    if(at STREQUAL "")
      message(FATAL_ERROR "the printed manual has no heading «${title}»")
    endif()
    set(page ${at})
    math(EXPR number "${at} + 1")
    list(APPEND found ${number})
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(blank)
foreach(i RANGE ${last})
  list(APPEND blank "88")
endforeach()
if(NOT SOFFICE OR NOT PDFTOTEXT)
  string(REPLACE "88" " " blank "${blank}")
  make_manual("${blank}" "${OUTPUT}")
  return()
endif()

make_manual("${blank}" "${WORK}/first.docx")
execute_process(
  COMMAND "${SOFFICE}" --headless --norestore "-env:UserInstallation=file://${WORK}/profile" --convert-to pdf
          --outdir "${WORK}" "${WORK}/first.docx"
  RESULT_VARIABLE failed
  OUTPUT_QUIET ERROR_QUIET)
if(failed OR NOT EXISTS "${WORK}/first.pdf")
  message(FATAL_ERROR "the office suite did not print the manual")
endif()
execute_process(COMMAND "${PDFTOTEXT}" "${WORK}/first.pdf" - OUTPUT_VARIABLE printed RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the printed manual could not be read")
endif()
heading_pages("${printed}" pages)
make_manual("${pages}" "${OUTPUT}")
