# Gathers what the installer and the zip hold into one folder: the game, the MinGW runtime
# libraries it was linked against (none, when it is linked statically) and the licence; and
# writes the NSIS include that installs and removes exactly those files.
#   cmake -DEXE=... -DLICENSE=... -DSTAGE=... -DFILES=... -DOBJDUMP=... -DCXX=... -P stage.cmake
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${EXE} DESTINATION ${STAGE})
configure_file(${LICENSE} ${STAGE}/LICENSE.txt COPYONLY)

# Windows' own libraries are on every machine; the compiler's are not.
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: lib[^\n]*\\.dll" imports "${headers}")
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    execute_process(COMMAND ${CXX} -print-file-name=${dll} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        message(FATAL_ERROR "${dll}, which the game needs, is not where the compiler keeps it")
    endif()
    file(COPY ${found} DESTINATION ${STAGE})
endforeach()

file(GLOB staged RELATIVE ${STAGE} ${STAGE}/*)
list(SORT staged)
set(install "!macro KLURVA_INSTALL_FILES\n")
set(uninstall "!macro KLURVA_UNINSTALL_FILES\n")
foreach(name IN LISTS staged)
    string(APPEND install "    File \"${STAGE}/${name}\"\n")
    string(APPEND uninstall "    Delete \"$INSTDIR\\${name}\"\n")
endforeach()
string(APPEND install "!macroend\n")
string(APPEND uninstall "!macroend\n")
file(WRITE ${FILES} "${install}${uninstall}")
