# Where an installed Tintrail keeps its files, relative to the install prefix
# (/usr for the Debian package, /usr/local for a plain `cmake --install`).
# Debian puts games in /usr/games and their data in /usr/share/games/<name>.
set(TINTRAIL_INSTALL_BINDIR "games" CACHE STRING "Install folder of the program, below the prefix")
set(TINTRAIL_INSTALL_CONTENTDIR "share/games/tintrail" CACHE STRING
    "Install folder of the game's content (scenes.json, levels, sprites, sounds), below the prefix")

# The program finds its installed content from its own location, so the
# installed tree can be moved (or unpacked anywhere) as a whole.
file(RELATIVE_PATH TINTRAIL_CONTENT_FROM_PROGRAM
     "/prefix/${TINTRAIL_INSTALL_BINDIR}" "/prefix/${TINTRAIL_INSTALL_CONTENTDIR}")
