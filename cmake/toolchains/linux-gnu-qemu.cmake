# Debian's cross compiler for Linux on CMAKE_SYSTEM_PROCESSOR, its sysroot of
# target libraries, and qemu-user to run what it builds. Included by the
# toolchain file of each processor.
set(CMAKE_SYSTEM_NAME Linux)
set(kettlewiseTriple ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(kettlewiseSysroot /usr/${kettlewiseTriple})

set(CMAKE_C_COMPILER ${kettlewiseTriple}-gcc)
set(CMAKE_CXX_COMPILER ${kettlewiseTriple}-g++)

set(CMAKE_FIND_ROOT_PATH ${kettlewiseSysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KETTLEWISE_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR} REQUIRED)
# -L: the target's dynamic loader and shared libraries come from the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR ${KETTLEWISE_QEMU} -L ${kettlewiseSysroot})
