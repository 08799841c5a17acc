# The page's file list names only the files the build says are the site's:
# a file an older build left in the folder is not fetched by the worker, and
# a listed file carries its size and hash. Run with -DSCRIPT=<site_manifest.cmake> -DWORK=<scratch>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/site/assets)
file(WRITE ${WORK}/site/cove.js "let a = 1;\n")
file(WRITE ${WORK}/site/assets/scene.json "{}\n")
file(WRITE ${WORK}/site/assets/old-sheet.png "left by an older build")
execute_process(COMMAND ${CMAKE_COMMAND} -DSITE=${WORK}/site -DOUT=${WORK}/site/files.json
                        "-DFILES=${WORK}/site/cove.js|${WORK}/site/assets/scene.json" -P ${SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the manifest script failed: ${rc}")
endif()
file(READ ${WORK}/site/files.json list)
file(SHA256 ${WORK}/site/cove.js hash)
string(SUBSTRING ${hash} 0 16 hash)
foreach(want "\"cove.js\": [\"${hash}\", 11]" "\"assets/scene.json\": [")
  string(FIND "${list}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "files.json lacks ${want}:\n${list}")
  endif()
endforeach()
string(FIND "${list}" "old-sheet.png" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "files.json names a file the build did not write:\n${list}")
endif()
