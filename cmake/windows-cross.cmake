# The Windows cross build (preset windows-mingw): MinGW-w64
# (mingw-w64-x86_64.cmake), and, when the cache variable QEN_WINDOWS_QT names
# a Qt for Windows that scripts/windows-qt.sh built, that Qt, whose own
# toolchain file puts it on the find root and then loads ours.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QEN_WINDOWS_QT)
if(QEN_WINDOWS_QT)
  if(NOT EXISTS "${QEN_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "QEN_WINDOWS_QT (${QEN_WINDOWS_QT}) holds no Qt for Windows: "
                        "run scripts/windows-qt.sh and give it the path it prints last")
  endif()
  set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
  include("${QEN_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
else()
  include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
endif()
