// Programs built from shader files found through the search paths: a
// missing file is named in the log the first time it is asked for, and
// not again however many users build the program after it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"
#include "tests/support/LogLines.h"

using namespace cocos2d;

namespace {

class GLProgramFilesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({dir_.path()});
        std::ofstream(dir_.path() + "plain.vsh") << "void main() { gl_Position = a_position; }\n";
        std::ofstream(dir_.path() + "plain.fsh") << "void main() { gl_FragColor = vec4(1.0); }\n";
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(saved_);
        EngineTest::TearDown();
    }

private:
    enginetest::TempDir dir_;
    std::vector<std::string> saved_;
};

TEST_F(GLProgramFilesTest, AMissingShaderFileIsNamedOnceWhoeverAsks) {
    testing::internal::CaptureStderr();
    for (int user = 0; user < 3; ++user) {
        EXPECT_EQ(GLProgram::createWithFilenames("missing.vsh", "plain.fsh"), nullptr);
        EXPECT_EQ(GLProgram::createWithFilenames("plain.vsh", "missing.fsh"), nullptr);
    }
    EXPECT_NE(GLProgram::createWithFilenames("plain.vsh", "plain.fsh"), nullptr);
    const std::vector<std::string> lines = testsupport::logLines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(lines, (std::vector<std::string>{"GLProgram: cannot read shader file missing.vsh",
                                                "GLProgram: cannot read shader file missing.fsh"}));
}

}  // namespace
