# The artwork generator: a console program that renders the front panel's pictures. The assets
# folder builds and runs it before the plug-in's images are embedded, so it is defined with the
# plug-in, not with the tools that only the tests need.
add_executable (FyrelArtwork)

set (artworkSources ArtworkMain.cpp ButtonArt.cpp Catalogue.cpp CoalArt.cpp KnobArt.cpp LogoArt.cpp PngEncoder.cpp Raster.cpp Shading.cpp)
list (TRANSFORM artworkSources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
target_sources (FyrelArtwork PRIVATE ${artworkSources})

# Our strict warnings, without the coverage hooks that the fuzz build gives the rest of our code
# (fyrel_add_sources would add them): no fuzzer reaches the generator, and they would make the
# rendering five times slower.
set_source_files_properties (${artworkSources} TARGET_DIRECTORY FyrelArtwork
    PROPERTIES COMPILE_OPTIONS "${fyrelWarningFlags}")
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

# Nor does it carry the fuzz build's sanitizers: it is a build tool, and its pictures are checked
# by the widget tests.
if (FYREL_FUZZ)
    target_compile_options (FyrelArtwork PRIVATE -fno-sanitize=all)
endif()
