target_sources(zarvela_controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/flatbutton.cpp ${CMAKE_CURRENT_LIST_DIR}/flatbutton.h
    ${CMAKE_CURRENT_LIST_DIR}/dialoglook.cpp ${CMAKE_CURRENT_LIST_DIR}/dialoglook.h)
