# The HTML source view's editor: line numbers, colours, find bar, exact text in and out.
target_sources(zarvela_controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/sourceeditor.cpp ${CMAKE_CURRENT_LIST_DIR}/sourceeditor.h
    ${CMAKE_CURRENT_LIST_DIR}/sourcefindbar.cpp ${CMAKE_CURRENT_LIST_DIR}/sourcefindbar.h
    ${CMAKE_CURRENT_LIST_DIR}/sourcelines.cpp ${CMAKE_CURRENT_LIST_DIR}/sourcelines.h
    ${CMAKE_CURRENT_LIST_DIR}/htmlhighlighter.cpp ${CMAKE_CURRENT_LIST_DIR}/htmlhighlighter.h
    ${CMAKE_CURRENT_LIST_DIR}/htmllexer.cpp ${CMAKE_CURRENT_LIST_DIR}/htmllexer.h
)
