# The README of the Windows archive: README.md without what is said of
# building on Linux (the first screen's build commands, the samples'
# making, installing, the Debian package, building the web page and the
# .exe, development), and with the tool named
# as it is called there. Each cut runs from a line that begins with its
# first words to the line before the one that begins with its last; a cut
# whose lines are not found leaves the text as it is.
function(listomat_windows_readme source target)
  file(READ ${source} text)
  set(cuts
    "Prerequisites (Debian)|Listomat is free software"
    "Install (the tool into|## Back to a program file"
    "Build it on Debian|Copy the archive"
    "## In a browser|## On Windows"
    "## Development|")
  foreach(cut ${cuts})
    string(REPLACE "|" ";" ends "${cut}")
    list(GET ends 0 from)
    list(LENGTH ends count)
    string(FIND "${text}" "${from}" start)
    if(start LESS 0)
      continue()
    endif()
    string(LENGTH "${text}" length)
    set(stop ${length})
    if(count GREATER 1)
      list(GET ends 1 to)
      if(NOT to STREQUAL "")
        string(SUBSTRING "${text}" ${start} -1 rest)
        string(FIND "${rest}" "\n${to}" at)
        if(at LESS 0)
          continue()
        endif()
        math(EXPR stop "${start} + ${at} + 1")
      endif()
    endif()
    string(SUBSTRING "${text}" 0 ${start} before)
    string(SUBSTRING "${text}" ${stop} -1 after)
    set(text "${before}${after}")
  endforeach()
  string(REPLACE " They are\nwritten by `build/tests/make_examples examples` from `tests/support/samples.cc`." ""
         text "${text}")
  string(REPLACE "./build/listomat " "listomat " text "${text}")
  file(WRITE ${target} "${text}")
endfunction()
