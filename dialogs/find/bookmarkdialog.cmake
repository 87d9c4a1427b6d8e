# The bookmark dialog; the library of the find, replace and bookmark dialogs.
add_library(zarvela_dialogs_find STATIC ${CMAKE_CURRENT_LIST_DIR}/bookmarkdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/bookmarkdialog.h)
target_include_directories(zarvela_dialogs_find PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zarvela_dialogs_find PUBLIC zarvela_controls)
