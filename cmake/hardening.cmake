# A Release build is what players install: fortified C library calls and
# relocations resolved and made read-only at start (PIE and the stack
# protector are on by default in Debian's compiler). Sanitizer builds keep
# their own instrumentation instead. The browser build has no ELF to harden
# (and emscripten's C library no stack-protector guard); the browser's own
# sandbox and wasm's bounds-checked memory stand in.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TINTRAIL_SANITIZE AND NOT EMSCRIPTEN)
  add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
