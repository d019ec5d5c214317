/*
 * Converts between local save files and the keyed byte entries of the cloud copy; sending and
 * fetching them is left to the caller. Upload and download both name slots through
 * getCloudSaveKey, so a slot keeps one key in both directions. For a download, cloudDownloadKeys
 * gives the keys to fetch, and applyCloudDownload takes the fetched bytes together with the same
 * cloud summaries, which supply the saved times.
 */
#include "app/extras/CloudSaveTransfer.h"

#include <memory>

#include "core/files/FileAccess.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SealedData.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"

namespace {

const char* const kCommonKey = "key.common";
const char* const kTransferMetaKey = "key.meta";

}  // namespace

bool buildCloudUploadQueue(const SlotSummary (&local)[kSlotSummaryCount], std::vector<CloudEntry>& queue) {
    queue.clear();
    const std::string document = slotSummariesToJson(local);
    std::vector<uint8_t> sealed;
    // Sealing comes before any file is read, so a failure returns while the queue is still empty.
    if (!sealData(reinterpret_cast<const uint8_t*>(document.data()), document.size(), sealed)) return false;
    for (int slot = 0; slot < kSlotSummaryCount; ++slot) {
        CloudEntry entry{getCloudSaveKey(slot), {}};
        // The stored bytes are sent unchanged. A slot whose read gives any other result is left
        // out and does not stop the upload.
        if (readWritableFile(getSaveFileName(slot), entry.data) == WritableRead::Read) {
            queue.push_back(std::move(entry));
        }
    }
    CloudEntry common{kCommonKey, {}};
    if (readWritableFile(getCommonFileName(), common.data) == WritableRead::Read) queue.push_back(std::move(common));
    // The summary goes last: when entries are sent in queue order, it arrives only after the files
    // it describes.
    queue.push_back(CloudEntry{kTransferMetaKey, std::move(sealed)});
    return true;
}

std::vector<std::string> cloudDownloadKeys(const SlotSummary (&cloud)[kSlotSummaryCount]) {
    std::vector<std::string> keys;
    for (int slot = 0; slot < kSlotSummaryCount; ++slot) {
        // A savedTime of 0 means an empty slot. With saves in slots 0 and 20 only, the list has
        // three keys: those two and the common one.
        if (cloud[slot].savedTime != 0) keys.push_back(getCloudSaveKey(slot));
    }
    keys.emplace_back(kCommonKey);
    return keys;
}

bool isUsableCloudSaveEntry(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> body;
    if (!openSealedData(bytes.data(), bytes.size(), body)) return false;
    auto record = std::make_unique<SaveData>();
    // parseSaveData reports success as 0, so any other value rejects the entry.
    if (parseSaveData(body.data(), body.size(), *record) != 0) return false;
    return checkSaveDataRanges(*record, gameWork != nullptr ? &gameWork->commonData : nullptr);
}

bool isUsableCloudCommonEntry(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 2) return false;
    // The version is stored low byte first in front of the sealed body: bytes 0x34 0x12 read as
    // 0x1234. The size test above keeps both reads and the subtraction of 2 in range.
    const int version = bytes[0] | (bytes[1] << 8);
    if (version != ConfigData::kVersion) return false;
    std::vector<uint8_t> body;
    return openSealedData(bytes.data() + 2, bytes.size() - 2, body);
}

CloudDownloadResult applyCloudDownload(const std::map<std::string, std::vector<uint8_t>>& entries,
                                       const SlotSummary (&cloud)[kSlotSummaryCount]) {
    // Every key other than the common one is judged as a save record. The loop must finish before
    // the first write or delete below, or a refusal could leave the local saves half replaced.
    for (const auto& [key, bytes] : entries) {
        const bool usable = key == kCommonKey ? isUsableCloudCommonEntry(bytes) : isUsableCloudSaveEntry(bytes);
        if (!usable) return CloudDownloadResult::Refused;
    }
    bool failed = false;
    nsSaveLoadUtils::SaveMetaDataManager meta;
    // Loading the stored times first lets a slot whose write fails go back into the file with the
    // time it had.
    meta.load();
    for (int slot = 0; slot < kSlotSummaryCount; ++slot) {
        auto it = entries.find(getCloudSaveKey(slot));
        // A missing entry is taken as an empty cloud slot, so entries must hold everything
        // cloudDownloadKeys asked for. A slot left out by mistake would lose its local file.
        if (it == entries.end()) {
            deleteSaveFile(slot);
            meta.savedTime[slot] = 0;
        } else if (writeFileToWritablePath(getSaveFileName(slot), it->second.data(), it->second.size())) {
            meta.savedTime[slot] = cloud[slot].savedTime;
        } else {
            failed = true;  // the slot keeps its file and its time
        }
    }
    // Failures are only noted, so one bad write does not keep the remaining files from being
    // written.
    if (!meta.save()) failed = true;
    auto common = entries.find(kCommonKey);
    if (common != entries.end() &&
        !writeFileToWritablePath(getCommonFileName(), common->second.data(), common->second.size())) {
        failed = true;
    }
    return failed ? CloudDownloadResult::WriteFailed : CloudDownloadResult::Written;
}
