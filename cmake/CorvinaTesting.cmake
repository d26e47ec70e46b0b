# SPDX-License-Identifier: GPL-3.0-or-later
# corvina_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [GUI])
#
# One QtTest executable per unit, registered with CTest. Every test runs on
# Qt's offscreen platform with a private HOME and XDG folders, so neither the
# user's settings nor the desktop folder of the machine are touched.
function(corvina_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE corvina_options corvina_test_support Qt6::Test ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${name})
    set(test_home "${CMAKE_CURRENT_BINARY_DIR}/${name}.home")
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_CONFIG_HOME=${test_home}/config;XDG_DATA_HOME=${test_home}/data;CORVINA_SOURCE_DIR=${PROJECT_SOURCE_DIR};CORVINA_SHARED_TESTDATA=${PROJECT_SOURCE_DIR}/../shared/testdata"
        TIMEOUT 600)
    if(ARG_GUI)
        set_tests_properties(${name} PROPERTIES LABELS gui)
    endif()
endfunction()

# corvina_add_tests_in_folder(LIBRARIES <targets...> [GUI])
#
# Every test_*.cpp of the calling folder becomes one test executable of the
# same name, linked with the given libraries.
function(corvina_add_tests_in_folder)
    cmake_parse_arguments(ARG "GUI" "" "LIBRARIES" ${ARGN})
    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp")
    foreach(source ${test_sources})
        get_filename_component(name "${source}" NAME_WE)
        if(ARG_GUI)
            corvina_add_test(${name} SOURCES "${source}" LIBRARIES ${ARG_LIBRARIES} GUI)
        else()
            corvina_add_test(${name} SOURCES "${source}" LIBRARIES ${ARG_LIBRARIES})
        endif()
    endforeach()
endfunction()
