# Sourced by the browser build's scripts with WEB_BUILD set to the build
# folder: the environment Debian's Emscripten needs, worked out once.

# Emscripten's tools are Python scripts started through `python3`; a Python
# version manager's shim on PATH would run a whole shell script per compiler
# call, so the system's own interpreter is named.
export EMSDK_PYTHON=/usr/bin/python3
# The optimiser's JavaScript passes need acorn, which Debian installs here.
export NODE_PATH=/usr/share/nodejs
export GLOMB_EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# CMake reads the toolchain file again for every configure check, and
# Emscripten's asks the compiler for its versions and `em-config` for its
# cache folder each time: hundreds of Python starts for one library. The
# answers are asked once here; cmake/web/toolchain.cmake reads the versions,
# and a small `em-config` first on PATH answers the one question it is asked.
GLOMB_EMCC_CLANG_VERSION=$(emcc -v 2>&1 | sed -n 's/.*clang version \([0-9.]*\).*/\1/p' | head -1)
GLOMB_EMSCRIPTEN_VERSION=$(emcc -v 2>&1 | sed -n 's/^emcc (.*) \([0-9.]*\).*/\1/p' | head -1)
export GLOMB_EMCC_CLANG_VERSION GLOMB_EMSCRIPTEN_VERSION
mkdir -p "$WEB_BUILD/bin"
cat >"$WEB_BUILD/bin/em-config" <<SHIM
#!/bin/sh
if [ "\$*" = CACHE ]; then echo '$(em-config CACHE)'; exit 0; fi
exec $(command -v em-config) "\$@"
SHIM
chmod +x "$WEB_BUILD/bin/em-config"
export PATH="$WEB_BUILD/bin:$PATH"
