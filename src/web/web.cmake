# The browser build: the game, the scene, the draw list and the driver compiled
# to one wasm32-wasi reactor, with the page's platform of src/web/. Included
# by the top CMakeLists when the wasm32-wasi toolchain file sets COVE_WEB.
set(COVE_SITE_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Where the page is put together")

# nlohmann-json is header-only: Debian's copy, without the host's other headers.
set(cove_web_include ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${cove_web_include})
file(CREATE_LINK /usr/include/nlohmann ${cove_web_include}/nlohmann SYMBOLIC)

set(web_patterns engine/*.cpp engine/platform/json_lines_analytics.cpp engine/platform/file_notifications.cpp
    engine/platform/web_preferences.cpp scene/*.cpp scene/bindings/*.cpp render/draw_list.cpp render/draw_resolver.cpp render/text_layout.cpp render/sprite_atlas.cpp
    app/game_session.cpp app/driver.cpp app/save_warning.cpp app/unknown_save_keys.cpp web/*.cpp)
foreach(d ${COVE_GAME_DIRS})
  list(APPEND web_patterns ${d}/*.cpp)
endforeach()
set(web_srcs)
foreach(pattern ${web_patterns})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${pattern})
  list(APPEND web_srcs ${found})
endforeach()

add_executable(corsair-cove-web ${web_srcs})
set_target_properties(corsair-cove-web PROPERTIES OUTPUT_NAME corsair-cove)
target_include_directories(corsair-cove-web PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(corsair-cove-web SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/src/web/shim ${cove_web_include})
target_compile_options(corsair-cove-web PRIVATE -O2)
target_compile_definitions(corsair-cove-web PRIVATE JSON_HAS_FILESYSTEM=0 JSON_HAS_EXPERIMENTAL_FILESYSTEM=0)
# The page restores the stack pointer after a call it ended (a throw), and
# allocates the strings it hands in.
target_link_options(corsair-cove-web PRIVATE -Wl,--export=__stack_pointer -Wl,--export=malloc -Wl,--export=free
                    -Wl,--strip-debug)

# The site: the page, its script and service worker, the fonts, the art and
# the game's scene, beside the wasm.
set(web_static index.html cove.js sw.js manifest.webmanifest)
set(site_files)
foreach(f ${web_static})
  add_custom_command(OUTPUT ${COVE_SITE_DIR}/${f}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/src/web/site/${f} ${COVE_SITE_DIR}/${f}
                     DEPENDS ${CMAKE_SOURCE_DIR}/src/web/site/${f})
  list(APPEND site_files ${COVE_SITE_DIR}/${f})
endforeach()
# The fonts cut to the letters the game writes (printable ASCII, Latin-1
# and the few typographic marks its texts use) and sent as WOFF2: a twentieth
# of the whole fonts. Their shapes, hinting and kerning are the whole fonts'
# own, so the page sets text as the window does.
set(font_letters "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+2192,U+2212")
# Debian's Python, which has Debian's fontTools, whatever python3 comes first on the PATH.
find_program(COVE_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(font DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${COVE_SITE_DIR}/fonts/${font}.woff2
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${COVE_SITE_DIR}/fonts
                     COMMAND ${COVE_FONT_PYTHON} -m fontTools.subset /usr/share/fonts/truetype/dejavu/${font}.ttf
                             --unicodes=${font_letters} --layout-features=* --flavor=woff2
                             --output-file=${COVE_SITE_DIR}/fonts/${font}.woff2
                     DEPENDS /usr/share/fonts/truetype/dejavu/${font}.ttf
                     COMMENT "Cutting ${font} to the game's letters")
  list(APPEND site_files ${COVE_SITE_DIR}/fonts/${font}.woff2)
endforeach()
add_custom_command(OUTPUT ${COVE_SITE_DIR}/assets/scene.json
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/scene.json
                           ${COVE_SITE_DIR}/assets/scene.json
                   DEPENDS ${CMAKE_SOURCE_DIR}/assets/scene.json)
add_custom_command(OUTPUT ${COVE_SITE_DIR}/icon.svg
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/packaging/corsair-cove.svg
                           ${COVE_SITE_DIR}/icon.svg
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/corsair-cove.svg)
list(APPEND site_files ${COVE_SITE_DIR}/assets/scene.json ${COVE_SITE_DIR}/icon.svg)
# The sprite sheets laid out as the native build lays them, sent as their SVG
# layouts: the browser draws the vectors itself (a fiftieth of the PNGs'
# bytes) and cuts its sprites from them by the same index.
include(${CMAKE_SOURCE_DIR}/cmake/sprite_sheets.cmake)
cove_sprite_sheets(${CMAKE_BINARY_DIR}/sprites sheet_outputs KEEP_SVG)
foreach(sheet ${sheet_outputs})
  get_filename_component(sheet_name ${sheet} NAME)
  if(sheet_name MATCHES "\\.png$")
    continue()
  endif()
  add_custom_command(OUTPUT ${COVE_SITE_DIR}/assets/sprites/${sheet_name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sheet} ${COVE_SITE_DIR}/assets/sprites/${sheet_name}
                     DEPENDS ${sheet})
  list(APPEND site_files ${COVE_SITE_DIR}/assets/sprites/${sheet_name})
endforeach()
# The home screen's icons as PNG, which every launcher takes (the SVG is
# kept for those that draw vectors): 192 and 512 px, and a maskable one whose
# sea reaches the edges for launchers that cut their own shape.
foreach(icon "icon-192.png|corsair-cove.svg|192" "icon-512.png|corsair-cove.svg|512"
             "icon-maskable-512.png|corsair-cove-maskable.svg|512")
  string(REPLACE "|" ";" icon "${icon}")
  list(GET icon 0 icon_file)
  list(GET icon 1 icon_source)
  list(GET icon 2 icon_size)
  add_custom_command(OUTPUT ${COVE_SITE_DIR}/${icon_file}
                     COMMAND ${RSVG_CONVERT} -w ${icon_size} -h ${icon_size} ${CMAKE_SOURCE_DIR}/packaging/${icon_source}
                             -o ${COVE_SITE_DIR}/${icon_file}
                     DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${icon_source}
                     VERBATIM)
  list(APPEND site_files ${COVE_SITE_DIR}/${icon_file})
endforeach()
# binaryen's optimiser for size, where it is installed: a sixth less to
# download, compressed, and under half the bytes to compile.
find_program(COVE_WASM_OPT wasm-opt)
if(COVE_WASM_OPT)
  add_custom_command(OUTPUT ${COVE_SITE_DIR}/corsair-cove.wasm
                     COMMAND ${COVE_WASM_OPT} -Oz $<TARGET_FILE:corsair-cove-web> -o ${COVE_SITE_DIR}/corsair-cove.wasm
                     DEPENDS corsair-cove-web
                     COMMENT "Optimising the game's WebAssembly for size")
else()
  message(STATUS "wasm-opt not found (Debian's binaryen): the site gets the wasm as clang builds it")
  add_custom_command(OUTPUT ${COVE_SITE_DIR}/corsair-cove.wasm
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:corsair-cove-web>
                             ${COVE_SITE_DIR}/corsair-cove.wasm
                     DEPENDS corsair-cove-web)
endif()
list(APPEND site_files ${COVE_SITE_DIR}/corsair-cove.wasm)
# The list of every file with its hash, for the service worker's updates.
# Only the files this build writes: a folder built before may still hold
# files an older build wrote (sheets as PNG, whole fonts), which no page of
# this one asks for and the worker must not fetch.
string(REPLACE ";" "|" site_list "${site_files}")
add_custom_command(OUTPUT ${COVE_SITE_DIR}/files.json
                   COMMAND ${CMAKE_COMMAND} -DSITE=${COVE_SITE_DIR} -DOUT=${COVE_SITE_DIR}/files.json
                           "-DFILES=${site_list}" -P ${CMAKE_SOURCE_DIR}/cmake/site_manifest.cmake
                   DEPENDS ${site_files} ${CMAKE_SOURCE_DIR}/cmake/site_manifest.cmake
                   VERBATIM)
add_custom_target(site ALL DEPENDS ${site_files} ${COVE_SITE_DIR}/files.json)
