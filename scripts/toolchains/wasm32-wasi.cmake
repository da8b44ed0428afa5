# SPDX-License-Identifier: MIT
# WebAssembly for the page, with Debian's Clang and its wasm32-wasi libraries: wasi-libc,
# libc++ and compiler-rt (packages wasi-libc, libc++-dev-wasm32, libclang-rt-dev-wasm32, lld,
# and llvm for its archiver).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Binutils' archiver cannot index WebAssembly objects, and wasm-ld needs the index: LLVM's can.
find_program(CMAKE_AR llvm-ar REQUIRED)
find_program(CMAKE_RANLIB llvm-ranlib REQUIRED)

# The module never throws: without exceptions, libc++ stops at an impossible allocation instead.
# It searches with 128-bit SIMD, which every engine since 2023 runs (Chrome 91, Firefox 89,
# Safari 16.4).
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -msimd128")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
