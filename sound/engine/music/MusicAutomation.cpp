// Volume automation of a music section: a list of points, each fading the
// section's volume to a value over a time from its sample on. A section
// start sets the fade its start lies in, a loop pass restarts it, and each
// update takes the next point once the position reaches it.
#include "sound/engine/music/MusicAutomation.h"

#include "sound/engine/music/Music.h"

#include <cstdint>

namespace TAVO::Sd::Magi {
namespace mautomation {

int AutomationIndexIn(const Music& m, int sectionIndex, int64_t sample) {
    const MabFile::Section section = m.data_.GetSection(sectionIndex);
    int index = -1;
    for (int i = 0; i < section.GetVolumeAutomationCount(); ++i) {
        if (static_cast<int64_t>(section.GetVolumeAutomation(i).GetSample()) < sample) {
            index = i;
        }
    }
    return index;
}

void StartAutomation(Music& m, int32_t startSample) {
    StartAutomationOf(m, m.currentSection_, startSample, &m.automation_, &m.automationIndex_);
}

void StartAutomationOf(Music& m, int sectionIndex, int32_t startSample, CurvedDynamicValue<4>* fade, int* index) {
    const MabFile::Section section = m.data_.GetSection(sectionIndex);
    *index = AutomationIndexIn(m, sectionIndex, startSample);
    if (*index < 0 || m.sampleRate_ <= 0) {
        fade->Reset(1.0f);
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(*index);
    const float from = *index > 0 ? section.GetVolumeAutomation(*index - 1).GetVolume() : 1.0f;
    fade->Reset(from);
    fade->curveView = ConfigFile::Curve();
    fade->DynamicValue<4>::SetTarget(point.GetVolume(), point.GetFadeTime(), point.GetCurve(), false);
    // The start lies inside the point's fade: it has run that far already.
    fade->Advance(static_cast<float>(startSample - static_cast<int64_t>(point.GetSample())) /
                  static_cast<float>(m.sampleRate_));
}

void RestartAutomationAt(Music& m, int sectionIndex, int64_t sample, CurvedDynamicValue<4>* fade, int* index) {
    const MabFile::Section section = m.data_.GetSection(sectionIndex);
    *index = AutomationIndexIn(m, sectionIndex, sample);
    if (*index < 0 || m.sampleRate_ <= 0) {
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(*index);
    const float into = static_cast<float>(sample - static_cast<int64_t>(point.GetSample())) /
                       static_cast<float>(m.sampleRate_);
    const float left = point.GetFadeTime() - into;
    fade->curveView = ConfigFile::Curve();
    fade->DynamicValue<4>::SetTarget(point.GetVolume(), left > 0.0f ? left : 0.0f, point.GetCurve(), false);
}

void StepAutomation(Music& m, int sectionIndex, int64_t sample, CurvedDynamicValue<4>* fade, int* index) {
    const MabFile::Section section = m.data_.GetSection(sectionIndex);
    const int next = *index + 1;
    if (next >= section.GetVolumeAutomationCount()) {
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(next);
    if (sample < static_cast<int64_t>(point.GetSample())) {
        return;
    }
    fade->curveView = ConfigFile::Curve();
    fade->DynamicValue<4>::SetTarget(point.GetVolume(), point.GetFadeTime(), point.GetCurve(), false);
    *index = next;
}

void UpdateAutomation(Music& m) {
    StepAutomation(m, m.currentSection_, m.currentSample_, &m.automation_, &m.automationIndex_);
    if (m.transitionState_ == 6 || m.transitionState_ == 7) {
        const int section = m.transitionState_ == 7 ? m.previousSection_ : m.nextSection_;
        StepAutomation(m, section, m.transitionCurrentSample_, &m.nextAutomation_, &m.nextAutomationIndex_);
    }
}

}  // namespace mautomation

}  // namespace TAVO::Sd::Magi
