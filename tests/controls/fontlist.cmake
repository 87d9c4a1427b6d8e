zarvela_add_test(NAME tst_fontlist SOURCES tst_fontlist.cpp LIBS zarvela_controls)
