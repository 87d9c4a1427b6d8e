# The font name list: its entries, their pictures and the box whose list drops down.
target_sources(zarvela_controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fontlist.cpp ${CMAKE_CURRENT_LIST_DIR}/fontlist.h
    ${CMAKE_CURRENT_LIST_DIR}/fontlistmodel.cpp ${CMAKE_CURRENT_LIST_DIR}/fontlistmodel.h
    ${CMAKE_CURRENT_LIST_DIR}/fontpicture.cpp ${CMAKE_CURRENT_LIST_DIR}/fontpicture.h)
