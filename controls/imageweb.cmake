# The picture viewer: a browser view showing one picture, and its downloads.
target_sources(zarvela_controls PRIVATE imageweb.cpp imageweb.h)
target_link_libraries(zarvela_controls PUBLIC Qt6::Network)
