# The window test needs an X display: run it once more under a virtual one
# (an Xvfb of its own that answers before the test starts: tools/xscreen.py).
find_program(XVFB Xvfb)
find_package(Python3 COMPONENTS Interpreter)
if(XVFB AND Python3_Interpreter_FOUND AND TARGET test_render)
  set(XSCREEN ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/xscreen.py)
  add_test(NAME render.window_under_xvfb
           COMMAND ${XSCREEN} $<TARGET_FILE:test_render> --gtest_filter=SdlWindowOnDisplay.*)
  set_tests_properties(render.window_under_xvfb PROPERTIES TIMEOUT 120 LABELS "window;fast"
                       FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  # The same on the GL path (a virtual display alone would take the
  # software renderer).
  # The kept pictures' test runs on its own: with the others in one run,
  # LeakSanitizer's tracer crashed (signal 11, in reading the main thread)
  # at the run's exit, after every test had passed.
  add_test(NAME render.window_under_xvfb_gl
           COMMAND ${XSCREEN} $<TARGET_FILE:test_render>
                   --gtest_filter=SdlWindowOnDisplay.*:-*FromPicturesKeptAtTheirDrawnSize)
  set_tests_properties(render.window_under_xvfb_gl PROPERTIES TIMEOUT 120 LABELS "window;fast"
                       ENVIRONMENT SDL_RENDER_DRIVER=opengl
                       FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  add_test(NAME render.window_kept_pictures_gl
           COMMAND ${XSCREEN} $<TARGET_FILE:test_render>
                   --gtest_filter=SdlWindowOnDisplay.TheFirstFramesImagesComeFromPicturesKeptAtTheirDrawnSize)
  set_tests_properties(render.window_kept_pictures_gl PROPERTIES TIMEOUT 120 LABELS "window;fast"
                       ENVIRONMENT SDL_RENDER_DRIVER=opengl
                       FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endif()

# The tests that start an X server each for a window of the whole game take
# turns (each window loads a whole game; side by side they slowed a loaded
# machine past the tests' waits).
foreach(t render.window_under_xvfb render.window_under_xvfb_gl render.window_kept_pictures_gl py_window_driver_e2e_test py_window_tall_e2e_test
        py_one_owner_e2e_test.test_a_starts_b_starts py_display_loss_e2e_test)
  if(TEST ${t})
    set_tests_properties(${t} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endforeach()

# Levels played with the mouse in real windows (each on an X server of its own).
foreach(m test_level_44_dragged_along_its_plan_wins_ten_times_in_ten test_touches_during_the_drive_leave_the_level_winnable
          test_a_ball_drawn_again_out_of_turn_and_a_tap_on_a_spot_leave_the_turn)
  if(TEST py_window_play_test.${m})
    set_tests_properties(py_window_play_test.${m} PROPERTIES LABELS "window;e2e" TIMEOUT 900)
  endif()
endforeach()

# The package test builds Release (reusing build-release/) and the .deb:
# it may take minutes on a cold cache, so it starts first and gets its time.
if(TEST py_deb_package_test)
  set_tests_properties(py_deb_package_test PROPERTIES TIMEOUT 1800 COST 10000 SKIP_RETURN_CODE 77
                       LABELS package)
endif()

# The browser build: built once, then played under node and in chromium.
include(${CMAKE_CURRENT_SOURCE_DIR}/web/web.cmake)

# Shims the end-to-end tests load with LD_PRELOAD (tests/shims/): faults the
# system would otherwise have to be coaxed into. Built without sanitizers:
# they sit in front of the sanitizer's own interceptors.
add_library(tintrail_interrupted_writes MODULE ${CMAKE_CURRENT_SOURCE_DIR}/shims/interrupted_writes.cc)
target_compile_options(tintrail_interrupted_writes PRIVATE -fno-sanitize=all)
target_link_options(tintrail_interrupted_writes PRIVATE -fno-sanitize=all)
target_link_libraries(tintrail_interrupted_writes PRIVATE ${CMAKE_DL_LIBS})
if(TEST py_unsaved_e2e_test)
  set_property(TEST py_unsaved_e2e_test APPEND PROPERTY ENVIRONMENT
               "TINTRAIL_INTERRUPT_SHIM=$<TARGET_FILE:tintrail_interrupted_writes>")
endif()
