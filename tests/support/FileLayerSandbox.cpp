/*
 * Replaces the file layer's globals for one object's lifetime.
 */
#include "tests/support/FileLayerSandbox.h"

#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"

namespace testsupport {

FileLayerSandbox::FileLayerSandbox() : savedArchive_(resourceArchive), savedLanguage_(languageIndex) {
    folder.useAsSearchPath();
    resourceArchive = nullptr;
    languageIndex = 1;
}

// This body runs before the folder member is destroyed, so the globals are restored first.
FileLayerSandbox::~FileLayerSandbox() {
    resourceArchive = savedArchive_;
    languageIndex = savedLanguage_;
}

}  // namespace testsupport
