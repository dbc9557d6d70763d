# Packs the Windows programs (cmake -P, from the windows_package target):
#
#   STAGE    the folder the package's files are gathered in (made afresh)
#   VORNA, TARNHOLD   the programs; ASSETS the build's assets folder
#   STRIP    the MinGW strip; MAKENSIS makensis, or empty for no installer
#   NSI      the installer's script; ICON the installer's icon
#   ZIP, SETUP   the portable zip and the installer to make
#   VERSION  the version
#
# The stage, and the zip, hold one folder "Qen Utilities" with vorna.exe and
# tarnhold.exe (stripped), Artifact.dat and Images\ (the shipped catalogue
# and pictures), and README.txt.
set(root "${STAGE}/Qen Utilities")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${root}/Images")

foreach(program VORNA TARNHOLD)
  get_filename_component(name "${${program}}" NAME)
  execute_process(COMMAND "${STRIP}" -o "${root}/${name}" "${${program}}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${${program}}")
  endif()
endforeach()
file(COPY "${ASSETS}/Artifact.dat" DESTINATION "${root}")
file(GLOB images RELATIVE "${ASSETS}/Images" "${ASSETS}/Images/*")
foreach(image IN LISTS images)
  file(COPY "${ASSETS}/Images/${image}" DESTINATION "${root}/Images")
endforeach()
string(CONCAT readme
  "Qen Utilities ${VERSION}\r\n"
  "\r\n"
  "VORNA (vorna.exe) arranges the artifacts of Quendral into hands and binds\r\n"
  "its keys. Tarnhold (tarnhold.exe) sets up and starts Arena and Citadel\r\n"
  "servers. Both need nothing else installed.\r\n"
  "\r\n"
  "Run from a folder you can write (this one, unpacked anywhere), the\r\n"
  "programs keep their settings, the catalogue and VORNA's backups here.\r\n"
  "Installed where you cannot write (Program Files), they keep them in\r\n"
  "%APPDATA%\\vorna and %APPDATA%\\tarnhold, copied there from this folder\r\n"
  "on first start.\r\n")
file(WRITE "${root}/README.txt" "${readme}")

# The installer's lists: one File line per shipped file, one Delete line per
# file and one RMDir line per folder (deepest first), so that uninstalling
# removes exactly what was installed.
file(GLOB_RECURSE shipped RELATIVE "${root}" "${root}/*")
list(SORT shipped)
set(install_lines "")
set(remove_lines "")
set(folders "")
foreach(file IN LISTS shipped)
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" winfile "${file}")
  string(REPLACE "/" "\\" winfolder "${folder}")
  if(folder STREQUAL "")
    string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
  else()
    string(APPEND install_lines "SetOutPath \"$INSTDIR\\${winfolder}\"\n")
    list(APPEND folders "${winfolder}")
  endif()
  string(APPEND install_lines "File \"${root}/${file}\"\n")
  string(APPEND remove_lines "Delete \"$INSTDIR\\${winfile}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(APPEND remove_lines "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
file(WRITE "${STAGE}/files.nsh" "${install_lines}")
file(WRITE "${STAGE}/unfiles.nsh" "${remove_lines}")

file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip -- "Qen Utilities"
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not make ${ZIP}")
endif()

if(MAKENSIS)
  file(REMOVE "${SETUP}")
  execute_process(COMMAND "${MAKENSIS}" -V2 -DVERSION=${VERSION} "-DSTAGE=${STAGE}" "-DICON=${ICON}"
                          "-DOUTFILE=${SETUP}" "${NSI}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "makensis could not make ${SETUP}")
  endif()
endif()
