# Copies the walk's pictures the README shows from the build's screens folder into docs/screens.
# The walk numbers its pictures in step order, so they are found by the rest of their names.
# Run with -DSCREENS=<the build's screens folder> -DDOCS=<docs/screens>.
set(pictures "browser-window=main-window-browser" "multiple-tag-tool=multiple-tag-tool"
             "options-with-music-folder=options-window")
foreach(picture IN LISTS pictures)
  string(REPLACE "=" ";" names "${picture}")
  list(GET names 0 walk_name)
  list(GET names 1 docs_name)
  file(GLOB found "${SCREENS}/e2e-[0-9][0-9]-${walk_name}.png")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the walk's picture *-${walk_name}.png is not in ${SCREENS}: run the walk first")
  endif()
  file(COPY_FILE "${found}" "${DOCS}/${docs_name}.png" ONLY_IF_DIFFERENT)
endforeach()
