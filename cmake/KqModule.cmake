# kq_module(NAME <target> DIRS <source folders>... TESTS <test folders>... [DEPS <targets>...])
#
# One library per folder of the layer diagram. Sources are picked up by glob so that a new class is
# one new pair of files; the tests of the same folder become one GoogleTest binary registered with
# CTest. A folder with no .cpp yet becomes an INTERFACE library (headers only).
function(kq_module)
    cmake_parse_arguments(M "" "NAME" "DIRS;TESTS;DEPS" ${ARGN})
    set(sources)
    foreach(dir ${M_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${M_NAME} ${KQ_LIBRARY_TYPE} ${sources})
        target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
    else()
        add_library(${M_NAME} INTERFACE)
        target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    endif()
    if(KQ_BUILD_TESTS AND M_TESTS)
        set(tests)
        foreach(dir ${M_TESTS})
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
            list(APPEND tests ${found})
        endforeach()
        if(tests)
            add_executable(${M_NAME}_tests ${tests})
            target_include_directories(${M_NAME}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
            target_link_libraries(${M_NAME}_tests PRIVATE ${M_NAME} GTest::gtest GTest::gtest_main GTest::gmock)
            target_compile_definitions(${M_NAME}_tests PRIVATE
                KQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KQ_BINARY_DIR="${CMAKE_BINARY_DIR}")
            kq_precompile(${M_NAME}_tests TESTS)
            gtest_discover_tests(${M_NAME}_tests DISCOVERY_TIMEOUT 60
                PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
        endif()
    endif()
endfunction()

# kq_precompile(<target> [TESTS]): the heavy headers almost every file of the target includes,
# parsed once per target instead of once per file (most of a cold build's time went there).
function(kq_precompile target)
    set(headers <string> <vector> <memory> <functional> <map> <optional> <nlohmann/json.hpp>)
    if(ARGN STREQUAL "TESTS")
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
