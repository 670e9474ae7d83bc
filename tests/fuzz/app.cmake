kq_fuzz_target(script ${CMAKE_CURRENT_SOURCE_DIR}/ScriptParserFuzz.cpp app_lib)
kq_fuzz_target(command_line ${CMAKE_CURRENT_SOURCE_DIR}/CommandLineFuzz.cpp app_lib)
