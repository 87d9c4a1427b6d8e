#The toolbar's picture buttons, their shared frames and the hover poll they share.
target_sources(zarvela_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               buttonframes.cpp ${CMAKE_CURRENT_LIST_DIR} /
               buttonframes.h ${CMAKE_CURRENT_LIST_DIR} /
               toolbarbutton.cpp ${CMAKE_CURRENT_LIST_DIR} /
               toolbarbutton.h ${CMAKE_CURRENT_LIST_DIR} /
               toolbarhover.cpp ${CMAKE_CURRENT_LIST_DIR} / toolbarhover.h)
    target_link_libraries(zarvela_controls PUBLIC zarvela_resources)
