# The Windows installer and the portable zip, beside each other in the build folder:
#   klurva-<version>-setup.exe   (NSIS, in Swedish)
#   klurva-<version>-portable.zip (the same files in a folder Klurva)
# Included by the top folder, since packaging/windows is the Windows program's own folder.
find_program(KLURVA_MAKENSIS makensis REQUIRED)
find_program(KLURVA_ZIP zip REQUIRED)

if(NOT KLURVA_PUBLISHER)
    set(KLURVA_PUBLISHER "Klurvas utvecklare")
endif()
set(stage_root ${CMAKE_BINARY_DIR}/packaging/windows-installer/stage)
set(stage ${stage_root}/Klurva)
set(files_nsh ${CMAKE_BINARY_DIR}/packaging/windows-installer/klurva-files.nsh)
set(setup ${CMAKE_BINARY_DIR}/klurva-${PROJECT_VERSION}-setup.exe)
set(portable ${CMAKE_BINARY_DIR}/klurva-${PROJECT_VERSION}-portable.zip)

add_custom_command(OUTPUT ${files_nsh}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:klurva> -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
            -DSTAGE=${stage} -DFILES=${files_nsh} -DOBJDUMP=${CMAKE_OBJDUMP}
            -DCXX=${CMAKE_CXX_COMPILER} -P ${CMAKE_CURRENT_LIST_DIR}/stage.cmake
    DEPENDS klurva ${CMAKE_CURRENT_LIST_DIR}/stage.cmake ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Gathering the files of the Windows installer"
    VERBATIM)
add_custom_command(OUTPUT ${setup}
    COMMAND ${KLURVA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} "-DPUBLISHER=${KLURVA_PUBLISHER}"
            -DFILES=${files_nsh}
            -DOUTFILE=${setup} ${CMAKE_CURRENT_LIST_DIR}/klurva.nsi
    DEPENDS ${files_nsh} ${CMAKE_CURRENT_LIST_DIR}/klurva.nsi
    COMMENT "Building klurva-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
add_custom_command(OUTPUT ${portable}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${portable}
    COMMAND ${KLURVA_ZIP} -q -r -X ${portable} Klurva
    DEPENDS ${files_nsh}
    WORKING_DIRECTORY ${stage_root}
    COMMENT "Packing klurva-${PROJECT_VERSION}-portable.zip"
    VERBATIM)
# Part of every Windows build: the installer is what a Windows build is for.
add_custom_target(klurva_installer ALL DEPENDS ${setup} ${portable})
