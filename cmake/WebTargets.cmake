# The web build's outputs: the phone page (kestrava.html with .js, .wasm and .data), and the
# autoplayer and the save tool for node (kestrava-autoplay.js, kestrava-save.js), which read and
# write files through node's own file system, as the native ones do, so their output can be
# compared with the native tools'.

# The font, cut down to the characters a Latin-script interface uses: most of the download otherwise.
set(KESTRAVA_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "Font the canvas draws with")
set(KESTRAVA_FONT_GLYPHS "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+20AC,U+2190-2193,U+2605-2606"
  CACHE STRING "Characters kept in the web build's font")
find_program(PYFTSUBSET pyftsubset PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_data ${CMAKE_BINARY_DIR}/web-data)
set(web_font ${web_data}/Fonts/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_data}/Fonts
  COMMAND ${PYFTSUBSET} ${KESTRAVA_FONT_SOURCE} --unicodes=${KESTRAVA_FONT_GLYPHS} --layout-features=kern
    --no-hinting --desubroutinize --output-file=${web_font}
  DEPENDS ${KESTRAVA_FONT_SOURCE}
  COMMENT "Cutting the font down to the characters the interface uses")
add_custom_target(kestrava_web_font DEPENDS ${web_font})

file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(web_page_dir ${CMAKE_SOURCE_DIR}/web)

set_target_properties(kestrava PROPERTIES SUFFIX ".html")
add_dependencies(kestrava kestrava_web_font)
target_link_options(kestrava PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_kestrava_state
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS
  -lidbfs.js -lopenal
  "SHELL:--shell-file ${web_page_dir}/shell.html"
  "SHELL:--pre-js ${web_page_dir}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${web_data}/Fonts@/content/Fonts"
  -sMINIFY_HTML=0)
set_property(TARGET kestrava APPEND PROPERTY LINK_DEPENDS
  ${web_page_dir}/shell.html ${web_page_dir}/pre.js ${web_font} ${web_content})

foreach(tool kestrava-autoplay kestrava-save)
  target_link_options(${tool} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endforeach()
