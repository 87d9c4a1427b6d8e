zarvela_add_test(NAME tst_imageweb SOURCES tst_imageweb.cpp ../engine/enginetest.h
                 LIBS zarvela_controls ENGINE)
