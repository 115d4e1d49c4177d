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
# Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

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

set(failures)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "[<\"/](erfa|erfam)\\.h[>\"]" AND NOT file MATCHES "^clock/Sky[^/]*\\.cpp$")
            list(APPEND failures "${file}: only the sky arithmetic (clock/Sky*.cpp) may include ERFA: ${line}")
        endif()
    endforeach()

    string(REGEX MATCH "^[^/]+" folder "${file}")
    if(folder STREQUAL file OR folder STREQUAL "app")
        continue()  # main.cpp and app/ may include every layer
    endif()
    if(DEFINED allowed_${folder})
        set(allowed ${allowed_${folder}})
    else()
        set(allowed ${folder} ${below_features})  # a feature folder
    endif()

    foreach(line IN LISTS includes)
        if(folder STREQUAL "clock" AND line MATCHES "<Q")
            list(APPEND failures "${file}: clock/ is plain C++ and may not include Qt: ${line}")
        endif()
        if(folder STREQUAL "formats" AND line MATCHES "<(Q[^>]*)>")
            set(header ${CMAKE_MATCH_1})
            if(NOT header IN_LIST formats_qt_headers AND NOT header MATCHES "^QtCore/")
                list(APPEND failures "${file}: formats/ holds QtCore's value types only and may not include ${line}")
            endif()
        endif()
        if(line MATCHES "\"([^/\"]+)/")
            set(target ${CMAKE_MATCH_1})
            if(target IN_LIST layer_folders AND NOT target IN_LIST allowed)
                list(APPEND failures "${file}: ${folder}/ may not include ${target}/: ${line}")
            endif()
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " message)
    message(FATAL_ERROR "Includes that break the layers:\n  ${message}")
endif()
