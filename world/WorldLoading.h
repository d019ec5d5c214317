// Loading a world: its header, the id, sound-id and event tables and the
// world's event script, each read from its file into the image.
#pragma once

#include <cstdint>
#include <string>

class WorldImpl;

namespace worldload {

void loadWorld(WorldImpl& w);
void selectWorldHeader(WorldImpl& w);
uint32_t worldHeaderByte(const WorldImpl& w, uint32_t offset);
// The whole file at offset, cut to the room bytes of its area (and to the
// image), the rest of the area cleared; false when the file is found
// nowhere.
bool loadFileIntoImage(WorldImpl& w, uint32_t offset, uint32_t room, const std::string& path);
bool readIdFile(WorldImpl& w, int id);
bool readSeIdFile(WorldImpl& w, int id);
bool readEventTableFile(WorldImpl& w, int id);
bool readEventScriptFile(WorldImpl& w, int id);
void loadIdTable(WorldImpl& w);
void loadSeIdTable(WorldImpl& w);
void loadEventTable(WorldImpl& w);
void loadWorldEventScript(WorldImpl& w);
void unpackEventTable(WorldImpl& w);

}  // namespace worldload
