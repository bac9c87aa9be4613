# The browser build, tested: built once (a fixture), then the node build
# plays levels and headless chromium plays the page. Skipped (exit 77, with
# the reason) where emscripten, chromium or npm cannot be had.
set(web_run ${CMAKE_CURRENT_LIST_DIR}/run.sh)
add_test(NAME web.build COMMAND ${web_run} build)
add_test(NAME web.node_autoplay COMMAND ${web_run} node)
add_test(NAME web.browser COMMAND ${web_run} browser)
add_test(NAME web.app COMMAND ${web_run} app)
add_test(NAME web.generated COMMAND ${web_run} generated)
set_tests_properties(web.build web.node_autoplay web.browser web.app web.generated PROPERTIES LABELS web)
set_tests_properties(web.build PROPERTIES FIXTURES_SETUP web_page TIMEOUT 1800 SKIP_RETURN_CODE 77)
set_tests_properties(web.node_autoplay web.browser web.app web.generated PROPERTIES FIXTURES_REQUIRED web_page SKIP_RETURN_CODE 77)
set_tests_properties(web.node_autoplay PROPERTIES TIMEOUT 300)
set_tests_properties(web.browser web.app web.generated PROPERTIES TIMEOUT 300 RESOURCE_LOCK web_port)
# The browser test plays six levels and four tabs: about four minutes.
set_tests_properties(web.browser PROPERTIES TIMEOUT 600)

# The level generator alone under node: the same level files as this build.
add_test(NAME web.generator_node COMMAND ${CMAKE_CURRENT_LIST_DIR}/generator_node.sh $<TARGET_FILE:tintrail-generator-digests>)
set_tests_properties(web.generator_node PROPERTIES LABELS web TIMEOUT 900 SKIP_RETURN_CODE 77)
