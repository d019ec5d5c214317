// The targeting routines: the automatic target, the stand-in for an absent
// target, the reference units of an area action, the single techs of the
// battle tech list, and the two resets of the party's status bytes.
#pragma once

class SceneBattle;

namespace bflow {

void pickAutoTarget(SceneBattle& b);
void substituteAbsentTarget(SceneBattle& b);
void loadComboPartnerUnits(SceneBattle& b);
void storeActionEventArgs(SceneBattle& b);
void buildSingleTechList(SceneBattle& b, int slot);
void clearPartyStatuses(SceneBattle& b);
void clearPartyStatusByte(SceneBattle& b);

}  // namespace bflow
