# Runs the profile conformance driver on a script in a fresh folder and
# compares its output with the expected output byte for byte.
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
# EMULATOR: the command that runs the driver in a cross build, its words
# separated by "|" (empty for a native build).
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${DRIVER}" "${SCRIPT}"
                WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE actual
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qen-profile-script failed (${rc})")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  file(WRITE "${WORKDIR}/actual.txt" "${actual}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; see ${WORKDIR}/actual.txt")
endif()
