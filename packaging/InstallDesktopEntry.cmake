# Runs at install time (cmake --install): writes the desktop entry with the full path of the
# installed executable and links bin/kelvora to it; for a system install the entry starts
# "kelvora" from the PATH and bin/kelvora is the executable itself. Expects system_install,
# app_id, program_dir and entry_in.

if(system_install)
    set(KELVORA_EXEC "kelvora")
    set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${app_id}.desktop")
    message(STATUS "Installing: ${entry}")
    configure_file("${entry_in}" "${entry}" @ONLY)
    return()
endif()

if(IS_ABSOLUTE "${program_dir}")
    set(executable "${program_dir}/kelvora")
else()
    set(executable "${CMAKE_INSTALL_PREFIX}/${program_dir}/kelvora")
endif()

# Exec takes a plain path as it is; any other is quoted, with the characters the desktop
# entry format reserves inside quotes escaped (and the backslash doubled once more, as every
# string value of the file is unescaped once before Exec is split).
if(executable MATCHES "^[A-Za-z0-9/._+-]+$")
    set(KELVORA_EXEC "${executable}")
else()
    string(REPLACE "\\" "\\\\\\\\" quoted "${executable}")
    string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\\\`" quoted "${quoted}")
    string(REPLACE "$" "\\\\$" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    set(KELVORA_EXEC "\"${quoted}\"")
endif()

set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${app_id}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${entry_in}" "${entry}" @ONLY)

set(link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/kelvora")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
file(REMOVE "${link}")
# Relative where the program directory lies under the prefix, so the link also holds in a
# staging directory (DESTDIR) and after the prefix is moved.
if(IS_ABSOLUTE "${program_dir}")
    set(target "${executable}")
else()
    set(target "../${program_dir}/kelvora")
endif()
message(STATUS "Installing: ${link} -> ${target}")
file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
