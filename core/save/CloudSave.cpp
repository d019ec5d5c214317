/*
 * Creates the process-wide back end on first use and returns it thereafter.
 */
#include "core/save/CloudSave.h"

CloudSave* cloudSaveInstance = nullptr;

CloudSave* getCloudSave() {
    if (cloudSaveInstance == nullptr) cloudSaveInstance = new InvaildCloudSave();  // never destroyed
    return cloudSaveInstance;
}
