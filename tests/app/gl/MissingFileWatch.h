// Watches the log of a program a display test starts for lines naming a
// file the data lacks (MissingFileLog.h): while the watch lives the
// program's stderr goes to a file (and on to the test's own output when the
// watch ends), and expectNone() fails the test on any such line. A run
// meant to look for files the data lacks (DemoLaunch::missingFilesExpected)
// is not watched.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/MissingFileLog.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/ScratchFolder.h"

namespace apptest {

class MissingFileWatch {
public:
    // Watches unless the set-up in use expects missing files (or there is
    // none).
    MissingFileWatch() {
        const DemoLaunch* launch = DemoLaunch::current();
        if (launch == nullptr || launch->missingFilesExpected) return;
        folder_ = std::make_unique<testsupport::ScratchFolder>();
        capture_ = std::make_unique<StderrCapture>(folder_->path() + "log.txt");
    }

    // Ends the watch and fails the test on every line that names a file the
    // data lacks.
    void expectNone() {
        if (capture_ == nullptr) return;
        capture_->restore();
        EXPECT_EQ(missingFileLines(capture_->lines()), "") << "the program asked for files the demo data lacks";
        capture_.reset();
    }

private:
    std::unique_ptr<testsupport::ScratchFolder> folder_;
    std::unique_ptr<StderrCapture> capture_;
};

}  // namespace apptest
