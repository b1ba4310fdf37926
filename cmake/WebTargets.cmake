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

# The music, encoded again for the page at a lower Vorbis quality (mono at 22.05 kHz): the tracks
# are most of the download otherwise and compress no further. The desktop keeps its own files.
set(KESTRAVA_WEB_MUSIC_QUALITY -1 CACHE STRING "Vorbis quality (-1 to 10) of the web build's music")
set(KESTRAVA_WEB_MUSIC_RATE 22050 CACHE STRING "Sample rate of the web build's music")
find_program(SOX sox PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB web_music_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/Music/*.ogg)
set(web_music)
foreach(track ${web_music_sources})
  get_filename_component(name ${track} NAME)
  set(out ${web_data}/Music/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_data}/Music
    COMMAND ${SOX} ${track} -C ${KESTRAVA_WEB_MUSIC_QUALITY} -c 1 -r ${KESTRAVA_WEB_MUSIC_RATE} ${out}
    DEPENDS ${track}
    COMMENT "Encoding ${name} for the web")
  list(APPEND web_music ${out})
endforeach()
add_custom_target(kestrava_web_music DEPENDS ${web_music})

file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(web_page_dir ${CMAKE_SOURCE_DIR}/web)

# The content in two packages: what the first level needs comes with the game (kestrava.data); the
# music and the other levels follow once it runs (kestrava-content-rest.data, loaded by its script
# from web/pre.js), so the first level is playable after a smaller download.
set(web_levels ${CMAKE_SOURCE_DIR}/content/Scenes/Levels)
set(web_first_level ${web_levels}/L_1.json)
set(web_rest ${CMAKE_BINARY_DIR}/kestrava-content-rest.data)
set(web_rest_name kestrava-content-rest.data)
# Files of the first package that level 1 does not need at once: the end-of-level and blow-up
# sounds, the traffic loop, the other loading pictures, the menus' scenes, the leaderboard and the
# power button (the game waits for them should they not have come yet).
set(web_later
  Sound/2D/coin.ogg Sound/2D/victory.ogg Sound/2D/defeat.ogg Sound/2D/level_cleared.ogg Sound/2D/star.ogg
  Sound/Ambience/traffic.ogg Sound/Explosions/car_explode.ogg Sound/Explosions/tank_explode.ogg
  Sprites/Loading/loading_2.png Sprites/Loading/loading_3.png
  Scenes/LevelSelect.json Scenes/ArcadeSelect.json Scenes/CharacterSelect.json
  prefabs/UI/HighscoresScreen.json prefabs/UI/PowerButton.json)
# The power button's pictures: no level places the button.
file(GLOB web_power_sprites RELATIVE ${CMAKE_SOURCE_DIR}/content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/Sprites/Power/*.png)
list(APPEND web_later ${web_power_sprites})
set(web_later_excludes)
set(web_later_preloads)
set(web_later_files)
foreach(file ${web_later})
  list(APPEND web_later_excludes "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/${file}")
  list(APPEND web_later_preloads ${CMAKE_SOURCE_DIR}/content/${file}@/content/${file})
  list(APPEND web_later_files ${CMAKE_SOURCE_DIR}/content/${file})
endforeach()
file(GLOB web_level_files CONFIGURE_DEPENDS ${web_levels}/*.json)
add_custom_command(OUTPUT ${web_rest} ${CMAKE_BINARY_DIR}/kestrava-content-rest.js
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${web_rest_name}
    --preload ${web_levels}@/content/Scenes/Levels ${web_data}/Music@/content/Music ${web_later_preloads}
    --exclude ${web_first_level} --js-output=kestrava-content-rest.js
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${web_level_files} ${web_music} ${web_later_files}
  COMMENT "Packing the content that follows the first level")
add_custom_target(kestrava_web_rest DEPENDS ${web_rest})

set_target_properties(kestrava PROPERTIES SUFFIX ".html")
add_dependencies(kestrava kestrava_web_font kestrava_web_music kestrava_web_rest)
target_link_options(kestrava PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_kestrava_state,_kestrava_ui_tree,_kestrava_content_arrived
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,FS_createPath,FS_createDataFile,addRunDependency,removeRunDependency
  -lopenal
  "SHELL:--shell-file ${web_page_dir}/shell.html"
  "SHELL:--pre-js ${web_page_dir}/save-store.js"
  "SHELL:--pre-js ${web_page_dir}/turn-channel.js"
  "SHELL:--pre-js ${web_page_dir}/pre.js"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/Music"
  "SHELL:--exclude-file ${web_levels}"
  ${web_later_excludes}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${web_first_level}@/content/Scenes/Levels/L_1.json"
  "SHELL:--preload-file ${web_data}/Fonts@/content/Fonts"
  -sMINIFY_HTML=0)
set_property(TARGET kestrava APPEND PROPERTY LINK_DEPENDS
  ${web_page_dir}/shell.html ${web_page_dir}/save-store.js ${web_page_dir}/turn-channel.js ${web_page_dir}/pre.js ${web_font} ${web_music} ${web_content})

foreach(tool kestrava-autoplay kestrava-save)
  target_link_options(${tool} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endforeach()

# The installable, offline page: its manifest and icons beside it, and a service worker stamped
# with the build's version (web/stamp-offline.mjs).
find_program(KESTRAVA_NODE node REQUIRED)
add_custom_command(TARGET kestrava POST_BUILD
  COMMAND ${KESTRAVA_NODE} ${web_page_dir}/stamp-offline.mjs ${CMAKE_BINARY_DIR}
  COMMENT "Stamping the service worker with the build's version")
set_property(TARGET kestrava APPEND PROPERTY LINK_DEPENDS
  ${web_page_dir}/manifest.webmanifest ${web_page_dir}/service-worker.js ${web_page_dir}/stamp-offline.mjs)
