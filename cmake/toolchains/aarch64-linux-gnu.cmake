# 64-bit Arm Linux: long double is a 128-bit IEEE quad.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-qemu.cmake)
