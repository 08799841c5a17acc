# The browser build: clang 16 for wasm32-wasi (a reactor: the page calls in,
# nothing runs on its own), with Debian's wasi-libc and libc++ for wasm32.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_EXECUTABLE_SUFFIX ".wasm")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(COVE_WEB ON CACHE BOOL "The browser build" FORCE)

set(COVE_WASM_LIBCXX /usr/lib/llvm-16/include/wasm32-wasi/c++/v1)
set(COVE_WASM_LIBDIR /usr/lib/llvm-16/lib/wasm32-wasi)
# C++ exceptions: clang 16 has no exception runtime for wasm32-wasi. With
# -fexceptions and no wasm EH, the backend turns every try into a plain call,
# so code that throws compiles unchanged; the page's own __cxa_throw hands the
# message to the JS side, which ends the call in progress (src/web/).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -isystem ${COVE_WASM_LIBCXX}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor -L${COVE_WASM_LIBDIR}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
