# Copies the generated Artifact.dat and Images/ from SRC to DEST (the
# program's folder); missing pieces are skipped.
if(EXISTS "${SRC}/Artifact.dat")
  file(COPY "${SRC}/Artifact.dat" DESTINATION "${DEST}")
endif()
if(IS_DIRECTORY "${SRC}/Images")
  file(COPY "${SRC}/Images" DESTINATION "${DEST}")
endif()
