#pragma once

#include "tests/support/ScratchFolder.h"

class OstrelResource;

namespace testsupport {

// A scratch folder as the only search path and the writable folder, with the
// file layer's process-wide state (resource archive, language) saved and put
// back afterwards. The archive starts absent and the language English.
class FileLayerSandbox {
public:
    FileLayerSandbox();
    ~FileLayerSandbox();
    FileLayerSandbox(const FileLayerSandbox&) = delete;
    FileLayerSandbox& operator=(const FileLayerSandbox&) = delete;

    ScratchFolder folder;

private:
    OstrelResource* savedArchive_;
    int savedLanguage_;
};

}  // namespace testsupport
