# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Windows x86_64 from Debian's mingw-w64 with the posix thread model, which std::thread and
# std::mutex need; used to build Qt for Windows and the program against it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ptZiel x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ptZiel}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ptZiel}-g++-posix)
set(CMAKE_RC_COMPILER ${ptZiel}-windres)
set(CMAKE_AR ${ptZiel}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ptZiel}-gcc-ranlib-posix CACHE FILEPATH "")

# The Windows Qt lives outside the system's root; its folder comes from windows.sh, and is kept
# in the cache so that a rebuild started by ninja finds it again.
if(DEFINED ENV{PT_QT_WINDOWS})
  set(PT_QT_WINDOWS "$ENV{PT_QT_WINDOWS}" CACHE PATH "Qt built for Windows")
endif()
set(CMAKE_FIND_ROOT_PATH ${PT_QT_WINDOWS} /usr/${ptZiel})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
