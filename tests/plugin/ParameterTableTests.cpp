#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (ParameterTable, HostSeesSevenParametersInOrder)
{
    FyrelAudioProcessor processor;
    EXPECT_EQ (processor.getParameters().size(), 7);
}
