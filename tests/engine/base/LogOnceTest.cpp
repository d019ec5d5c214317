#include "engine/base/LogOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace logoncetest {

using cocos2d::LogOnceRecord;

constexpr const char* kFullNote = "log: 4096 distinct lines written; new lines are not written from here on\n";

// Occurrences of text in out.
size_t countOf(const std::string& out, const std::string& text) {
    size_t count = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + text.size())) ++count;
    return count;
}

std::string numbered(const char* what, size_t n) { return std::string(what) + " " + std::to_string(n); }

TEST(LogOnceTest, ALineIsWrittenTheFirstTimeOnly) {
    LogOnceRecord record;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(record.write("field: no picture a.png"));
    EXPECT_FALSE(record.write("field: no picture a.png"));
    EXPECT_TRUE(record.write("field: no picture b.png"));
    EXPECT_FALSE(record.write("field: no picture a.png"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "field: no picture a.png\nfield: no picture b.png\n");
}

// A name read from a damaged file reaches the terminal escaped, once.
TEST(LogOnceTest, ALineIsWrittenEscaped) {
    LogOnceRecord record;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(record.write("field: no picture \x1B[2J\xFF.png"));
    EXPECT_FALSE(record.write("field: no picture \x1B[2J\xFF.png"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "field: no picture \\x1B[2J\\xFF.png\n");
}

// A line given with its newline is still one line with one newline.
TEST(LogOnceTest, ALineEndingInANewlineIsOneLine) {
    LogOnceRecord record;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(record.write("field: no picture a.png\n"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "field: no picture a.png\n");
}

// A run that keeps making new lines fills the record: one note says so, and
// from then on no line is written, whether new, repeated or one written
// before; the record stops growing.
TEST(LogOnceTest, AFullRecordWritesOneNoteAndNoNewLineAgain) {
    LogOnceRecord record;
    testing::internal::CaptureStderr();
    size_t written = 0;
    for (size_t i = 0; i < LogOnceRecord::kMaxLines; ++i) written += record.write(numbered("damaged file", i));
    const std::string filling = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, LogOnceRecord::kMaxLines);
    EXPECT_EQ(countOf(filling, "damaged file"), LogOnceRecord::kMaxLines);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(record.write("sound: no bank SE_010.sab"));
    EXPECT_FALSE(record.write("sound: no bank SE_010.sab"));
    EXPECT_FALSE(record.write(numbered("damaged file", 0)));
    for (size_t i = 0; i < 3 * LogOnceRecord::kMaxLines; ++i) {
        EXPECT_FALSE(record.write(numbered("later file", i % 100)));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kFullNote);
}

// Threads writing past the limit together: exactly the limit's lines are
// written, and the note once.
TEST(LogOnceTest, ThreadsFillingTheRecordTogetherGetOneNote) {
    constexpr size_t kThreads = 4;
    constexpr size_t kLinesEach = LogOnceRecord::kMaxLines / 2;
    LogOnceRecord record;
    std::atomic<size_t> written{0};
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&record, &written, t] {
            for (size_t i = 0; i < kLinesEach; ++i) {
                if (record.write(numbered("thread", t * kLinesEach + i))) written.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.load(), LogOnceRecord::kMaxLines);
    EXPECT_EQ(countOf(out, "thread "), LogOnceRecord::kMaxLines);
    EXPECT_EQ(countOf(out, kFullNote), 1u);
}

}  // namespace logoncetest
