# Installs the built game into a prefix of its own and starts the installed
# program headless from another folder, as a player or a packager would: the
# game must find its assets from where it was installed, never from the build
# or source tree. Then the same program without its assets must say so.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DBIN_DIR=bin -DDATA_DIR=share -P install_test.cmake

foreach(v BUILD_DIR WORK_DIR BIN_DIR DATA_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "install_test.cmake needs -D${v}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()

foreach(f ${BIN_DIR}/corsair-cove
          ${DATA_DIR}/corsair-cove/assets/scene.json
          ${DATA_DIR}/applications/corsair-cove.desktop
          ${DATA_DIR}/icons/hicolor/scalable/apps/corsair-cove.svg)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()

file(READ ${prefix}/${DATA_DIR}/applications/corsair-cove.desktop entry)
foreach(line "Exec=corsair-cove" "Icon=corsair-cove" "Type=Application")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry has no \"${line}\"")
  endif()
endforeach()

set(game ${prefix}/${BIN_DIR}/corsair-cove)
execute_process(COMMAND ${game} --headless --minutes 0.1 --memory WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed to run from ${elsewhere} (${rc}):\n${out}${err}")
endif()
string(FIND "${out}" "level" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game's headless run printed no table:\n${out}${err}")
endif()
file(GLOB left ${elsewhere}/*)
if(left)
  message(FATAL_ERROR "a run with --memory left files in the folder it ran from: ${left}")
endif()

# Without its assets the installed game stops with a message naming where it looked.
file(RENAME ${prefix}/${DATA_DIR}/corsair-cove/assets ${prefix}/${DATA_DIR}/corsair-cove/moved)
execute_process(COMMAND ${game} --headless --minutes 0.1 --memory WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
string(FIND "${err}" "scene file is missing" at)
if(rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the installed game without its assets answered (${rc}):\n${out}${err}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
