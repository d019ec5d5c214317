#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The interface of a cloud storage service for the save slots, the settings
// file and the save-slot index. Requests start at once and end later; the
// caller polls getRequestStatus: 2 pending, 1 finished with data, -4
// finished and the entry does not exist, anything else a failure.
class CloudSave {
public:
    virtual ~CloudSave() = default;
    virtual void requestSignIn() = 0;
    virtual bool isSignedIn() = 0;
    virtual void requestLoad(const std::string& entry) = 0;
    virtual void requestSave(const std::string& entry, const void* data, size_t size) = 0;
    // Called right after requestSave.
    virtual void commit() = 0;
    virtual int getRequestStatus() = 0;
    // Hands over the downloaded bytes.
    virtual void getLoadedData(const uint8_t*& data, size_t& size) = 0;
};

// The only implementation: no service. Never signed in; every request ends
// at once with status -1; no data.
class InvaildCloudSave : public CloudSave {
public:
    void requestSignIn() override {}
    bool isSignedIn() override { return false; }
    void requestLoad(const std::string&) override {}
    void requestSave(const std::string&, const void*, size_t) override {}
    void commit() override {}
    int getRequestStatus() override { return -1; }
    void getLoadedData(const uint8_t*&, size_t& size) override { size = 0; }
};

// The process-wide back end: null until its first use through getCloudSave,
// which makes it an InvaildCloudSave; kept for the whole run.
extern CloudSave* cloudSaveInstance;
CloudSave* getCloudSave();
