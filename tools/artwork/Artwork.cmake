# The artwork generator: a console program that renders the front panel's pictures. The assets
# folder builds and runs it before the plug-in's images are embedded, so it is defined with the
# plug-in, not with the tools that only the tests need.
add_executable (FyrelArtwork)
fyrel_add_sources (FyrelArtwork
    "${CMAKE_CURRENT_LIST_DIR}/ArtworkMain.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/ButtonArt.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/Catalogue.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/CoalArt.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/KnobArt.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/PngEncoder.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/Raster.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/Shading.cpp")
target_include_directories (FyrelArtwork PRIVATE "${PROJECT_SOURCE_DIR}")
target_compile_definitions (FyrelArtwork PRIVATE
    JUCE_STANDALONE_APPLICATION=1
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)
# Debian's JUCE decodes and encodes PNG with the system's libpng, which its plug-in and app
# targets link on their own; a plain executable asks for it.
target_link_libraries (FyrelArtwork PRIVATE
    juce::juce_graphics
    juce::juce_recommended_config_flags
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

# The generator runs at every artwork change during the build, so it is optimised even in a
# debug build.
target_compile_options (FyrelArtwork PRIVATE -O2)
