# The sprite sheets: every family of SVG sources under assets/art/ drawn by
# rsvg-convert at design scale (the 1125 x 2436 canvas, so sharp on a
# full-size screen; the drawers filter them down), with their index. The
# step stops the build, naming the sprite, when the scene names one that no
# source provides. The native build and the browser build both draw them
# this way, so the two show the same pictures.
#
# cove_sprite_sheets(DIR OUTPUTS [KEEP_SVG]): draws the sheets into DIR and
# sets OUTPUTS to the index and the PNGs; with KEEP_SVG the sheets' SVG
# layouts stay beside them and are among the OUTPUTS (the browser draws those).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: it draws the game's sprite sheets. Run scripts/install-deps.sh "
                      "(it installs librsvg2-bin).")
endif()

function(cove_sprite_sheets dir outputs)
  cmake_parse_arguments(sheets "KEEP_SVG" "" "" ${ARGN})
  set(keep)
  file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
  file(GLOB art_families LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/assets/art ${CMAKE_SOURCE_DIR}/assets/art/*)
  set(out ${dir}/sprites.txt)
  foreach(family ${art_families})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/assets/art/${family})
      list(APPEND out ${dir}/${family}.png)
      if(sheets_KEEP_SVG)
        list(APPEND out ${dir}/${family}.svg)
        set(keep --keep-svg)
      endif()
    endif()
  endforeach()
  add_custom_command(OUTPUT ${out}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/build_sheets.py
                             ${CMAKE_SOURCE_DIR}/assets/art ${CMAKE_SOURCE_DIR}/assets/scene.json ${dir}
                             ${RSVG_CONVERT} ${keep}
                     DEPENDS ${art_sources} ${CMAKE_SOURCE_DIR}/scripts/build_sheets.py
                             ${CMAKE_SOURCE_DIR}/assets/scene.json
                     COMMENT "Drawing the sprite sheets"
                     VERBATIM)
  set(${outputs} ${out} PARENT_SCOPE)
endfunction()
