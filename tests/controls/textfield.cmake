zarvela_add_test(NAME tst_textfield SOURCES tst_textfield.cpp LIBS zarvela_controls)
