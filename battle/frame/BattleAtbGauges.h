// The time gauges and the ready queue's acting member, the usability of the
// visible techs, and the help line's tech, item, name and hit-point texts.
#pragma once

class SceneBattle;

namespace bframe {

void updateAtbGauges(SceneBattle& b);
void refreshActingMember(SceneBattle& b);
void markSelectableTechs(SceneBattle& b);
void markUsableTechs(SceneBattle& b);
void updateTechHelp(SceneBattle& b);
void updateItemHelp(SceneBattle& b);
bool takeMessageSlot(SceneBattle& b, int id);
void postMemberHpMessage(SceneBattle& b, int id, int member);
void postTextMessage(SceneBattle& b, int id, int textId);
void nextReadyUnit(SceneBattle& b);

}  // namespace bframe
