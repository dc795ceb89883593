# The layers of src/, bottom to top: a file includes its own folder and the
# folders below it, never one above.  instrument, survey and output stand
# side by side; they may include one another, but never in a circle.
# Those three do the pure work: they take values and return values, so they
# include neither platform nor archive, and no file of theirs reaches a
# disk, a clock or the console (no <filesystem>, <fstream>, <iostream>,
# <cstdio> or <ctime>, no clock's now(), no std::cout or printf).  A clock
# they need is given to them.
#
#   cmake -DSORGENTI=<src folder> -P strati.cmake
#
# Fails with one line per include that points up, per circle, and per line
# of instrument, survey or output that reaches below its values.

cmake_minimum_required(VERSION 3.25)

get_filename_component(SORGENTI "${SORGENTI}" ABSOLUTE)

set(STRATI base platform formats archive "instrument survey output" app)

set(PURE instrument survey output)
set(SOTTO_PURE platform archive)  # below them, yet out of their reach
set(VIETATE_PURE
    "#[ \t]*include[ \t]*<(filesystem|fstream|iostream|cstdio|stdio\\.h|ctime|time\\.h)>"
    "[a-z_]+_clock::now|std::time[ \t]*\\(|localtime|gmtime"
    "std::(cout|cin|cerr|clog)[^a-z_]|fmt::print|(^|[^a-z_])printf[ \t]*\\(|getchar|(^|[^a-z_])puts[ \t]*\\(")

set(livello 0)
foreach(strato IN LISTS STRATI)
  string(REPLACE " " ";" cartelle "${strato}")
  foreach(cartella IN LISTS cartelle)
    set(LIVELLO_${cartella} ${livello})
  endforeach()
  math(EXPR livello "${livello} + 1")
endforeach()

file(GLOB_RECURSE file_sorgenti RELATIVE ${SORGENTI}
     ${SORGENTI}/*.h ${SORGENTI}/*.cpp)
list(SORT file_sorgenti)

set(errori)
set(archi)  # folder -> folder among the side-by-side subsystems
foreach(f IN LISTS file_sorgenti)
  string(REGEX MATCH "^[^/]+" da "${f}")
  if(NOT DEFINED LIVELLO_${da})
    list(APPEND errori "${f}: folder ${da} is in no layer")
    continue()
  endif()
  if(da IN_LIST PURE)
    foreach(vietata IN LISTS VIETATE_PURE)
      # The first line that matches is named, by what matched.
      file(STRINGS ${SORGENTI}/${f} trovate REGEX "${vietata}" LIMIT_COUNT 1)
      if(trovate)
        string(REGEX MATCH "${vietata}" pezzo "${trovate}")
        string(STRIP "${pezzo}" pezzo)
        list(APPEND errori "${f} has \"${pezzo}\": ${da} reaches no disk, clock or console")
      endif()
    endforeach()
  endif()
  file(STRINGS ${SORGENTI}/${f} inclusioni REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(riga IN LISTS inclusioni)
    string(REGEX MATCH "\"([^\"]+)\"" _ "${riga}")
    set(incluso "${CMAKE_MATCH_1}")
    if(NOT incluso MATCHES "/")
      continue()  # a file of its own folder
    endif()
    string(REGEX MATCH "^[^/]+" a "${incluso}")
    if(a STREQUAL da OR NOT DEFINED LIVELLO_${a})
      continue()  # its own folder, or not ours (a library's header)
    endif()
    if(da IN_LIST PURE AND a IN_LIST SOTTO_PURE)
      list(APPEND errori "${f} includes ${incluso}: ${da} takes values and returns values, it includes no ${a}")
    elseif(LIVELLO_${a} GREATER LIVELLO_${da})
      list(APPEND errori "${f} includes ${incluso}: ${a} is above ${da}")
    elseif(LIVELLO_${a} EQUAL LIVELLO_${da})
      list(APPEND archi "${da}>${a}")
      set(ESEMPIO_${da}_${a} "${f} includes ${incluso}")
    endif()
  endforeach()
endforeach()

# A circle among the side-by-side folders: some folder reaches itself.
list(REMOVE_DUPLICATES archi)
list(GET STRATI 4 affiancate)
string(REPLACE " " ";" affiancate "${affiancate}")
foreach(partenza IN LISTS affiancate)
  set(raggiunte)
  set(da_visitare ${partenza})
  while(da_visitare)
    list(POP_FRONT da_visitare nodo)
    foreach(arco IN LISTS archi)
      if(arco MATCHES "^${nodo}>(.+)$")
        set(prossimo "${CMAKE_MATCH_1}")
        if(NOT prossimo IN_LIST raggiunte)
          list(APPEND raggiunte ${prossimo})
          list(APPEND da_visitare ${prossimo})
        endif()
      endif()
    endforeach()
  endwhile()
  if(partenza IN_LIST raggiunte)
    set(giro)
    foreach(arco IN LISTS archi)
      if(arco MATCHES "^${partenza}>(.+)$")
        list(APPEND giro "${ESEMPIO_${partenza}_${CMAKE_MATCH_1}}")
      endif()
    endforeach()
    list(JOIN giro "; " giro)
    list(APPEND errori "${partenza} reaches itself through the folders it includes (${giro})")
  endif()
endforeach()

if(errori)
  list(JOIN errori "\n" testo)
  message(FATAL_ERROR "Includes against the layers of src/:\n${testo}")
endif()
list(LENGTH file_sorgenti n)
list(JOIN PURE ", " pure)
message(STATUS "${n} files of src/ include only downward; ${pure} reach no disk, clock or console")
