# IBM Z Linux: big-endian, so every assumption about byte order shows.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-qemu.cmake)
