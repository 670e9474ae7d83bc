# The engine's file readers: scene and template files (checked against the engine's and the game's
# component types, so the game library is linked whole), level bundles, the preferences file, the
# analytics upload queue, and the text layout every shown text goes through.
kq_fuzz_target(scene_file ${CMAKE_CURRENT_SOURCE_DIR}/SceneFileFuzz.cpp ${KQ_WHOLE_GAME})
kq_fuzz_target(bundle ${CMAKE_CURRENT_SOURCE_DIR}/BundleFuzz.cpp ${KQ_WHOLE_GAME})
kq_fuzz_target(prefs_file ${CMAKE_CURRENT_SOURCE_DIR}/PrefsFileFuzz.cpp engine_platform)
kq_fuzz_target(analytics_queue ${CMAKE_CURRENT_SOURCE_DIR}/AnalyticsQueueFuzz.cpp engine_platform)
kq_fuzz_target(text_layout ${CMAKE_CURRENT_SOURCE_DIR}/TextLayoutFuzz.cpp engine_render)
