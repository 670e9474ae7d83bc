# The game's readers of stored and downloaded text. Linked with the game library whole, like every
# game executable, so that components register their types.
kq_fuzz_target(sheet_document ${CMAKE_CURRENT_SOURCE_DIR}/SheetDocumentFuzz.cpp ${KQ_WHOLE_GAME})
kq_fuzz_target(saved_record ${CMAKE_CURRENT_SOURCE_DIR}/SavedRecordFuzz.cpp ${KQ_WHOLE_GAME})
kq_fuzz_target(stored_prefs ${CMAKE_CURRENT_SOURCE_DIR}/StoredPrefsFuzz.cpp ${KQ_WHOLE_GAME})
