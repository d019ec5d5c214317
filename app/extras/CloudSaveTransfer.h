// The file side of the cloud-save screen's transfers: which entries an
// upload sends, which a download asks for, and how a finished download
// replaces the local saves.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/save/SlotSummary.h"

struct CloudEntry {
    std::string key;
    std::vector<uint8_t> data;
};

// The entries of an upload, in order: every slot file that exists (as stored
// on disk) under its slot's key, then "common.bin" under "key.common" when
// it exists, then the sealed summary document of local under "key.meta".
// False (queue empty) when the document cannot be sealed.
bool buildCloudUploadQueue(const SlotSummary (&local)[kSlotSummaryCount], std::vector<CloudEntry>& queue);
// The keys of a download, in order: the keys of the cloud slots that hold a
// save, then "key.common".
std::vector<std::string> cloudDownloadKeys(const SlotSummary (&cloud)[kSlotSummaryCount]);

// A downloaded slot entry the game can load: a sealed save record whose
// values are in range.
bool isUsableCloudSaveEntry(const std::vector<uint8_t>& bytes);
// A downloaded settings file the game can load: the current version and a
// body that opens.
bool isUsableCloudCommonEntry(const std::vector<uint8_t>& bytes);

enum class CloudDownloadResult {
    Written,      // the local saves now equal the cloud copy
    Refused,      // an entry was unusable: nothing was written or deleted
    WriteFailed,  // some file could not be written: that file kept its old contents
};

// Replaces the local saves with the downloaded entries: every entry is
// checked first, and one that would not load refuses the whole download.
// Then each slot with an entry is written (atomically) and stamped with the
// cloud's time in "meta.bin"; a slot file the cloud copy lacks is deleted; a
// slot whose write fails keeps its file and its time. "common.bin" is
// written last when it was downloaded.
CloudDownloadResult applyCloudDownload(const std::map<std::string, std::vector<uint8_t>>& entries,
                                       const SlotSummary (&cloud)[kSlotSummaryCount]);
