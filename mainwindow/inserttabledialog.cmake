# The insert-table dialog.
target_sources(zarvela_mainwindow PRIVATE ${CMAKE_CURRENT_LIST_DIR}/inserttabledialog.cpp ${CMAKE_CURRENT_LIST_DIR}/inserttabledialog.h)
