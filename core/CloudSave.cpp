/*
 * Hands out one shared save back end, built on first use.
 */
#include "core/CloudSave.h"

CloudSave* getCloudSave() {
    static InvaildCloudSave* backEnd = new InvaildCloudSave();  // never destroyed
    return backEnd;
}
