# SPDX-License-Identifier: GPL-3.0-or-later
# One INTERFACE target that every library, program and test links: language
# standard, warnings and the Qt defines that make each byte/text conversion
# name its encoding.
add_library(corvina_options INTERFACE)
add_library(Corvina::options ALIAS corvina_options)

target_compile_features(corvina_options INTERFACE cxx_std_20)

target_compile_definitions(corvina_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER
    QT_NO_KEYWORDS
    CORVINA_VERSION_STRING="${PROJECT_VERSION}")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(corvina_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
        -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
    if(CORVINA_WERROR)
        target_compile_options(corvina_options INTERFACE -Werror)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 reports buffer overflows inside the inlined copies of Qt's
        # string builder at -O2 that cannot happen; the sanitizer build
        # checks real overflows instead.
        target_compile_options(corvina_options INTERFACE
            -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds -Wno-restrict)
    endif()
    if(CORVINA_SANITIZE)
        target_compile_options(corvina_options INTERFACE
            -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(corvina_options INTERFACE -fsanitize=address,undefined)
    endif()
elseif(MSVC)
    target_compile_options(corvina_options INTERFACE /W4 /utf-8 /permissive-)
    if(CORVINA_WERROR)
        target_compile_options(corvina_options INTERFACE /WX)
    endif()
endif()
