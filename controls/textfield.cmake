# The bordered single-line text field.
target_sources(zarvela_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR}/textfield.cpp ${CMAKE_CURRENT_LIST_DIR}/textfield.h)
