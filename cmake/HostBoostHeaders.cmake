# Boost is header-only here, so a cross build can use the build machine's
# copy. The target compiler sees it through a folder that holds nothing but a
# link to it: adding the host's /usr/include itself would put the host's C
# library headers in front of the target's.
set(KETTLEWISE_HOST_BOOST_DIR /usr/include/boost
    CACHE PATH "The build machine's Boost headers, used by cross builds")

set(hostBoostFolder ${CMAKE_BINARY_DIR}/host-boost)
file(MAKE_DIRECTORY ${hostBoostFolder})
file(CREATE_LINK ${KETTLEWISE_HOST_BOOST_DIR} ${hostBoostFolder}/boost SYMBOLIC)

# The host's BoostConfig.cmake would describe the host's /usr/include.
set(Boost_NO_BOOST_CMAKE ON)
set(Boost_INCLUDE_DIR ${hostBoostFolder})
