# The libraries that the program calls. tools/packages.txt names the packages that bring them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_mixer REQUIRED IMPORTED_TARGET SDL2_mixer>=2.6)
pkg_check_modules(FreeType REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(Secret REQUIRED IMPORTED_TARGET libsecret-1)
# Only to bring the sub-windows up behind the main window, which SDL cannot without the focus.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# The C++ build of Lua raises errors as exceptions, so that they run destructors.
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4-c++)
