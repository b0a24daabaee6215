# Test media for the video relay, encoded at build time by FFmpeg's command-line tool: a 2 s,
# 320x240, 25 frame/s test pattern as an H.264 elementary stream (MPEG-4 part 2 when the
# installed FFmpeg has no H.264 encoder), and one frame of it as a JPEG picture.
find_program(CORVANE_FFMPEG ffmpeg)
set(_media ${CMAKE_BINARY_DIR}/media)
set(CORVANE_RELAY_FRAMES 50 CACHE INTERNAL "frames in the relay clip")
if(CORVANE_FFMPEG)
  execute_process(COMMAND ${CORVANE_FFMPEG} -hide_banner -encoders OUTPUT_VARIABLE _encoders ERROR_QUIET)
  if(_encoders MATCHES "libx264")
    set(_codec -c:v libx264 -preset veryfast -bsf:v h264_mp4toannexb -f h264)
    set(CORVANE_RELAY_CODEC h264 CACHE INTERNAL "codec of the relay clip")
    set(_clip ${_media}/relay_clip.h264)
  else()
    set(_codec -c:v mpeg4 -f m4v)
    set(CORVANE_RELAY_CODEC mpeg4 CACHE INTERNAL "codec of the relay clip")
    set(_clip ${_media}/relay_clip.m4v)
  endif()
  set(CORVANE_RELAY_CLIP ${_clip} CACHE INTERNAL "the relay's live-stream clip")
  set(CORVANE_RELAY_JPEG ${_media}/relay_snapshot.jpg CACHE INTERNAL "the relay's snapshot picture")
  add_custom_command(
    OUTPUT ${_clip} ${_media}/relay_snapshot.jpg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_media}
    COMMAND ${CORVANE_FFMPEG} -nostdin -v error -y -f lavfi -i testsrc=duration=2:size=320x240:rate=25
            -pix_fmt yuv420p ${_codec} ${_clip}
    COMMAND ${CORVANE_FFMPEG} -nostdin -v error -y -f lavfi -i testsrc=size=320x240:rate=25 -frames:v 1
            ${_media}/relay_snapshot.jpg
    COMMENT "Encoding the relay's test media")
  add_custom_target(relay_media ALL DEPENDS ${_clip} ${_media}/relay_snapshot.jpg)
else()
  message(WARNING "ffmpeg not found: the relay's media tests are skipped")
  add_custom_target(relay_media)
  set(CORVANE_RELAY_CODEC none CACHE INTERNAL "")
  set(CORVANE_RELAY_CLIP ${_media}/relay_clip.missing CACHE INTERNAL "")
  set(CORVANE_RELAY_JPEG ${_media}/relay_snapshot.missing CACHE INTERNAL "")
endif()
