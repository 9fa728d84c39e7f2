# The tool linked whole starts with its start-up code together: the link
# map must show the functions every run executes inside .text.start. When
# this fails, app/start_order.ld no longer matches the code: rerun
# bench/start_order.py.
file(READ ${MAP} map)
string(FIND "${map}" "\n.text.start " from)
string(FIND "${map}" "\n.text " to)
if(from LESS 0 OR to LESS from)
  message(FATAL_ERROR "no .text.start before .text in ${MAP}")
endif()
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${map}" ${from} ${length} start)
foreach(function main __libc_start_main _Z11RunListomat _Z11ListProgram _ZN9CLineWalk10DecodeLine)
  string(FIND "${start}" "${function}" found)
  if(found LESS 0)
    message(FATAL_ERROR "${function} is not in .text.start")
  endif()
endforeach()
