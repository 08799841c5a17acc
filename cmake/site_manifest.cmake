# Writes the page's file list with a hash of each file (files.json), which
# the service worker compares with the one it keeps to fetch only what
# changed. Run with -DSITE=<the site folder> -DOUT=<the list>.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(body "")
foreach(f ${files})
  if(f STREQUAL "files.json" OR f STREQUAL "sw.js")
    continue()  # the list itself, and the worker the browser updates on its own
  endif()
  file(SHA256 ${SITE}/${f} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  if(NOT body STREQUAL "")
    string(APPEND body ",\n")
  endif()
  string(APPEND body "  \"${f}\": \"${hash}\"")
endforeach()
file(WRITE ${OUT}.tmp "{\n${body}\n}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
