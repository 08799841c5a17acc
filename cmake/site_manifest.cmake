# Writes the page's file list with a hash and the size of each file
# (files.json): the loading screen's bar counts the bytes against it, and
# the service worker compares it with the one it keeps to fetch only what
# changed. Run with -DSITE=<the site folder> -DOUT=<the list> and
# -DFILES=<the site's files, full paths joined by |>.
string(REPLACE "|" ";" paths "${FILES}")
set(files)
foreach(p ${paths})
  file(RELATIVE_PATH f ${SITE} ${p})
  list(APPEND files ${f})
endforeach()
list(SORT files)
set(body "")
foreach(f ${files})
  if(f STREQUAL "files.json" OR f STREQUAL "sw.js")
    continue()  # the list itself, and the worker the browser updates on its own
  endif()
  file(SHA256 ${SITE}/${f} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  file(SIZE ${SITE}/${f} size)
  if(NOT body STREQUAL "")
    string(APPEND body ",\n")
  endif()
  string(APPEND body "  \"${f}\": [\"${hash}\", ${size}]")
endforeach()
file(WRITE ${OUT}.tmp "{\n${body}\n}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
