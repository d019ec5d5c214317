#include "engine/base/Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using cocos2d::Data;

TEST(DataTest, CopyMoveAndTakeBuffer) {
    const unsigned char bytes[] = {1, 2, 3, 4};
    Data a;
    EXPECT_TRUE(a.isNull());
    a.copy(bytes, 4);
    ASSERT_EQ(a.getSize(), 4);
    Data b = a;  // deep copy
    ASSERT_NE(a.getBytes(), b.getBytes());
    EXPECT_EQ(0, std::memcmp(b.getBytes(), bytes, 4));
    Data c = std::move(b);
    EXPECT_TRUE(b.isNull());
    ssize_t size = 0;
    unsigned char* taken = c.takeBuffer(&size);
    EXPECT_EQ(size, 4);
    EXPECT_TRUE(c.isNull());
    EXPECT_EQ(taken[3], 4);
    std::free(taken);
    a.clear();
    EXPECT_TRUE(a.isNull());
}

TEST(DataTest, FastSetBorrowedBufferIsNotFreed) {
    // The caller keeps ownership by emptying the Data before destruction;
    // ASan reports a bad free if fastSet(nullptr, 0) freed the stack buffer.
    unsigned char stackBuffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    {
        Data d;
        d.fastSet(stackBuffer, sizeof stackBuffer);
        EXPECT_EQ(d.getBytes(), stackBuffer);
        EXPECT_EQ(d.getSize(), 8);
        d.fastSet(nullptr, 0);
        EXPECT_TRUE(d.isNull());
    }
    EXPECT_EQ(stackBuffer[0], 9);
}
