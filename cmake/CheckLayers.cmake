# Fails when a source file includes a folder of src/ above its own layer.
#
# Layers, from the bottom up: clock/ (plain C++, no Qt) and platform/, then formats/ (the
# stored lines and typed entries: clock/ and QtCore's value types only), then stores/ (the
# owners of the stored files, over formats/ and platform/), then ui/, then one
# folder per feature, then app/ and main.cpp. A folder includes itself and the layers below
# it; a feature never includes app/ or another feature.
#
# ERFA sits behind one door: erfa.h and erfam.h may be included only by the sky arithmetic's
# source files (clock/Sky*.cpp), never by a header, never by any other folder, app/ and
# main.cpp included.
#
# An include is judged by the file it reaches, however it is spelt: in angle brackets or in
# quotes, with blanks or comments around the name or after the "#", through "./" and "../",
# and from any subfolder. A quoted name is looked up beside the including file and in src/,
# as the compiler looks it up, and refused when either place breaks the rule. An include whose
# name is not written out (one made by a macro) is refused, since no rule can be checked on it.
#
# KELVORA_LAYERS_REFUSE_FILES_IN_FEATURES (on unless set OFF): the feature folders may not
# include platform/Files.h either; they reach the stored files through their owners in
# stores/, and a file the user chose through platform/UserFiles.h.
#
# Run as: cmake -DSOURCE_DIR=<src> [-DKELVORA_LAYERS_REFUSE_FILES_IN_FEATURES=OFF] -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT DEFINED KELVORA_LAYERS_REFUSE_FILES_IN_FEATURES)
    set(KELVORA_LAYERS_REFUSE_FILES_IN_FEATURES ON)
endif()

set(bottom clock platform)
set(below_features clock platform formats stores ui)
set(allowed_clock clock)
set(allowed_platform platform)
set(allowed_formats formats clock)
set(allowed_stores stores formats ${bottom})
set(allowed_ui ui formats stores ${bottom})
# The Qt headers formats/ may include: QtCore's value types, nothing of QtGui or QtWidgets.
set(formats_qt_headers QByteArray QByteArrayView QChar QLatin1String QList QString QStringDecoder
    QStringList QStringView QtGlobal)

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(layer_folders)
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
        list(APPEND layer_folders ${folder})
    endif()
endforeach()

# The path below src/ that name reaches when looked up in the folder base (absolute); empty
# where it lies outside src/.
function(reached_path out base name)
    if(IS_ABSOLUTE "${name}")
        set(path "${name}")
    else()
        set(path "${base}/${name}")
    endif()
    cmake_path(NORMAL_PATH path)
    cmake_path(IS_PREFIX SOURCE_DIR "${path}" NORMALIZE inside)
    set(relative "")
    if(inside)
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${path}")
    endif()
    set(${out} "${relative}" PARENT_SCOPE)
endfunction()

set(failures)
set(files_in_features)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.hh ${SOURCE_DIR}/*.inl
    ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.cc ${SOURCE_DIR}/*.cxx)
foreach(file IN LISTS files)
    # "%:" is the digraph of "#"; #include_next and #import reach a file as #include does.
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*(#|%:)" ENCODING UTF-8)
    get_filename_component(file_dir "${SOURCE_DIR}/${file}" DIRECTORY)
    string(REGEX MATCH "^[^/]+" folder "${file}")

    set(layered ON)
    set(is_feature OFF)
    if(folder STREQUAL file OR folder STREQUAL "app")
        set(layered OFF)  # main.cpp and app/ may include every layer
    elseif(DEFINED allowed_${folder})
        set(allowed ${allowed_${folder}})
    else()
        set(allowed ${folder} ${below_features})  # a feature folder
        set(is_feature ON)
    endif()

    foreach(line IN LISTS lines)
        # Comments may stand between the "#", the word and the name.
        string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " directive "${line}")
        if(NOT directive MATCHES "^[ \t]*(#|%:)[ \t]*(include_next|include|import)([^A-Za-z0-9_].*)?$")
            continue()
        endif()
        string(STRIP "${CMAKE_MATCH_3}" operand)
        string(STRIP "${line}" shown)
        if(operand MATCHES "^<[ \t]*([^>]*[^> \t])[ \t]*>")
            set(quoted OFF)
        elseif(operand MATCHES "^\"[ \t]*([^\"]*[^\" \t])[ \t]*\"")
            set(quoted ON)
        else()
            list(APPEND failures "${file}: an include must name its file in quotes or angle brackets: ${shown}")
            continue()
        endif()
        set(name "${CMAKE_MATCH_1}")
        set(written "${name}")
        cmake_path(NORMAL_PATH written)

        get_filename_component(leaf "${written}" NAME)
        if(leaf MATCHES "^(erfa|erfam)\\.h$" AND NOT file MATCHES "^clock/Sky[^/]*\\.cpp$")
            list(APPEND failures "${file}: only the sky arithmetic (clock/Sky*.cpp) may include ERFA: ${shown}")
        endif()
        if(folder STREQUAL "clock" AND written MATCHES "^Q")
            list(APPEND failures "${file}: clock/ is plain C++ and may not include Qt: ${shown}")
        endif()
        if(folder STREQUAL "formats" AND written MATCHES "^Q")
            if(NOT written IN_LIST formats_qt_headers AND NOT written MATCHES "^QtCore/")
                list(APPEND failures "${file}: formats/ holds QtCore's value types only and may not include ${shown}")
            endif()
        endif()

        # The files of src/ the name can reach: beside the including file for quotes, and in
        # src/ itself, the one include directory of the layers.
        set(reached)
        if(quoted)
            reached_path(beside "${file_dir}" "${name}")
            list(APPEND reached "${beside}")
        endif()
        reached_path(from_top "${SOURCE_DIR}" "${name}")
        list(APPEND reached "${from_top}")
        list(REMOVE_ITEM reached "")
        list(REMOVE_DUPLICATES reached)
        foreach(path IN LISTS reached)
            if(NOT path MATCHES "^([^/]+)/")
                continue()
            endif()
            set(target ${CMAKE_MATCH_1})
            if(layered AND target IN_LIST layer_folders AND NOT target IN_LIST allowed)
                list(APPEND failures "${file}: ${folder}/ may not include ${target}/: ${shown}")
            endif()
            if(KELVORA_LAYERS_REFUSE_FILES_IN_FEATURES AND is_feature AND path STREQUAL "platform/Files.h")
                list(APPEND files_in_features "${file}: ${shown}")
            endif()
        endforeach()
    endforeach()
endforeach()

set(message "")
if(failures)
    list(REMOVE_DUPLICATES failures)
    list(JOIN failures "\n  " lines)
    string(APPEND message "Includes that break the layers:\n  ${lines}\n")
endif()
if(files_in_features)
    list(REMOVE_DUPLICATES files_in_features)
    list(JOIN files_in_features "\n  " lines)
    string(APPEND message "Features that include platform/Files.h (KELVORA_LAYERS_REFUSE_FILES_IN_FEATURES):\n  ${lines}\n")
endif()
if(message)
    message(FATAL_ERROR "${message}")
endif()
