// The music bank writers of the program itself (tools/demodata), named here
// for the sound tests: meter records, sections holding layers and meters,
// music records with sections and modes, and music banks.
#pragma once

#include "tests/support/SoundFixtureBytes.h"
#include "tools/demodata/sound/MusicBankWriter.h"

namespace soundfixture {

using soundwriter::AutomationSpec;
using soundwriter::EndMethodSpec;
using soundwriter::LayerSpec;
using soundwriter::MarkerPointSpec;
using soundwriter::MeterRecord;
using soundwriter::MeterSpec;
using soundwriter::ModeSpec;
using soundwriter::MusicBankOf;
using soundwriter::MusicWithSections;
using soundwriter::MusicWithSectionsSpec;
using soundwriter::MusicZeroOneSpec;
using soundwriter::SectionRecord;
using soundwriter::SectionSpec;
using soundwriter::StartMethodSpec;

}  // namespace soundfixture
