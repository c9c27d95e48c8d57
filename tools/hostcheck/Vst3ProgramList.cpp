/*
 * Reaches the VST3 component under a JUCE plug-in instance through JUCE's extensions visitor and
 * queries it for its unit-information interface. It collects the program names of every program
 * list it reports, in list order. It returns an empty array when there is no VST3 component or no
 * such interface.
 */
#include "Vst3ProgramList.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

namespace
{
struct ComponentFinder : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

    Steinberg::Vst::IComponent* component = nullptr;
};
} // namespace

juce::StringArray vst3ProgramListNames (juce::AudioPluginInstance& instance)
{
    using namespace Steinberg;

    juce::StringArray names;
    ComponentFinder finder;
    instance.getExtensions (finder);
    auto* component = finder.component;
    Vst::IUnitInfo* unitInfo = nullptr;

    if (component == nullptr || component->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&unitInfo)) != kResultOk)
        return names;

    for (int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
    {
        Vst::ProgramListInfo info {};

        if (unitInfo->getProgramListInfo (list, info) != kResultOk)
            continue;

        for (int32 program = 0; program < info.programCount; ++program)
        {
            Vst::String128 name {};

            if (unitInfo->getProgramName (info.id, program, name) == kResultOk)
                names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
        }
    }

    // A successful queryInterface adds a reference, which this call balances.
    unitInfo->release();
    return names;
}
